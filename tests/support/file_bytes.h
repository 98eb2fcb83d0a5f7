// Bytes of the file formats the kit's loaders read, written field by field for tests: RIFF's
// little-endian numbers, tags and chunks, and MIDI's variable-length numbers and events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test_support {

using Bytes = std::vector<unsigned char>;

inline void PutU16(Bytes* b, int v) {
  b->push_back(uint8_t(v & 255));
  b->push_back(uint8_t((v >> 8) & 255));
}

inline void PutU32(Bytes* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(uint8_t((v >> (8 * i)) & 255));
}

inline void PutTag(Bytes* b, const char* tag) { b->insert(b->end(), tag, tag + 4); }

// A RIFF chunk: its tag, its length and its body, padded to an even length.
inline void PutChunk(Bytes* b, const char* tag, const Bytes& body) {
  PutTag(b, tag);
  PutU32(b, uint32_t(body.size()));
  b->insert(b->end(), body.begin(), body.end());
  if (body.size() % 2 != 0) b->push_back(0);
}

// A MIDI variable-length number, seven bits a byte, the highest first.
inline void PutVarLen(Bytes* b, uint64_t v) {
  uint8_t stack[10];
  int n = 0;
  do {
    stack[n++] = uint8_t(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n-- > 0) b->push_back(uint8_t(stack[n] | (n > 0 ? 0x80 : 0)));
}

// A MIDI event: its delta time, then its bytes as they stand.
inline void PutEvent(Bytes* track, uint32_t delta, std::initializer_list<uint8_t> bytes) {
  PutVarLen(track, delta);
  track->insert(track->end(), bytes);
}

} // namespace test_support
