// Bytes of the file formats the kit's loaders read, written field by field for tests: RIFF's
// little-endian numbers, tags and chunks, and MIDI's variable-length numbers and events.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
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

// A w x h picture of one colour in a 24-bit BMP file, its rows bottom-up and padded to four bytes.
inline Bytes Bmp24(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const size_t rowBytes = (3 * size_t(w) + 3) / 4 * 4;
  Bytes file = {'B', 'M'};
  PutU32(&file, uint32_t(54 + rowBytes * size_t(h)));
  PutU32(&file, 0);
  PutU32(&file, 54);
  PutU32(&file, 40);
  PutU32(&file, uint32_t(w));
  PutU32(&file, uint32_t(h));
  PutU16(&file, 1);
  PutU16(&file, 24);
  for (int i = 0; i < 6; ++i) PutU32(&file, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) file.insert(file.end(), {b, g, r});
    file.resize(file.size() + rowBytes - 3 * size_t(w), 0);
  }
  return file;
}

// Writes the bytes as the whole file at `path`; false when they cannot all be written.
inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

} // namespace test_support
