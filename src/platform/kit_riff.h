// The chunks of a RIFF file (a WAV sound, an RMID track), walked the one way the kit's loaders
// read them. Nothing outside src/platform/ includes this, except the kit's own tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kit {

// A RIFF length or field: little-endian.
inline uint32_t ReadRiffU32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// One chunk header of the walk.
struct RiffChunk {
  const unsigned char* id = nullptr; // its four characters
  size_t at = 0;                     // the header's offset in the file
  size_t body = 0;                   // the body's offset (at + 8)
  size_t length = 0;                 // the body's length, cut to the file's end
  uint32_t stated = 0;               // the length its header states
  bool overran = false;              // the stated length runs past the file's end
};

inline bool IsRiffChunk(const RiffChunk& chunk, const char (&id)[5]) {
  return std::memcmp(chunk.id, id, 4) == 0;
}

// The chunk whose 8-byte header `header` (a copy, or the file's own bytes) lies at `at` of a file
// of `fileSize` bytes (at + 8 <= fileSize): its body padded to an even length, a length that runs
// past the file's end cut to it and flagged. Gives the offset of the next header.
inline size_t RiffChunkAt(const unsigned char* header, size_t at, size_t fileSize, RiffChunk* chunk) {
  chunk->id = header;
  chunk->at = at;
  chunk->body = at + 8;
  chunk->stated = ReadRiffU32(header + 4);
  chunk->overran = chunk->stated > fileSize - chunk->body;
  chunk->length = chunk->overran ? fileSize - chunk->body : size_t(chunk->stated);
  return chunk->body + chunk->length + (chunk->length & 1);
}

// Walks the chunk headers that follow the 12 bytes of the RIFF header, among the first
// `available` bytes of a file of `fileSize` bytes (available <= fileSize), at most `chunkLimit`
// of them. The RIFF header's own length is not trusted (writers get it wrong): the chunks run to
// the end of the file. Each chunk's body is padded to an even length. A chunk whose length runs
// past the file's end is cut to it and flagged; nothing can follow it, so it ends the walk.
//
//   RiffWalk walk(data, got, length);
//   for (RiffChunk chunk; walk.Next(&chunk);) ...
struct RiffWalk {
  const unsigned char* data;
  size_t available, fileSize, chunkLimit;
  size_t offset = 12;
  size_t walked = 0; // chunk headers walked so far

  RiffWalk(const unsigned char* data, size_t available, size_t fileSize,
           size_t chunkLimit = SIZE_MAX)
      : data(data), available(available), fileSize(fileSize), chunkLimit(chunkLimit) {}

  // The next chunk; false once no further header lies among the available bytes, or chunkLimit
  // headers were walked.
  bool Next(RiffChunk* chunk) {
    if (walked >= chunkLimit || available < 8 || offset > available - 8) return false;
    ++walked;
    offset = RiffChunkAt(data + offset, offset, fileSize, chunk);
    return true;
  }
};

} // namespace kit
