// Byte-bounded CP932 texts: every cut falls on a character boundary.
#pragma once

#include <cstdint>

// Bytes 0x81-0x9F and 0xE0-0xFC start a two-byte character.
bool IsCp932LeadByte(unsigned char byte);
// Bytes of the longest prefix of text[0..length) that fits in `room` bytes without splitting a
// two-byte character (a lead byte whose second byte is missing is left out too).
int Cp932FittingPrefix(const char* text, int length, int room);
// Copies at most capacity - 1 bytes of `source` (ending at its terminator or at `length`),
// cut on a character boundary, and terminates the copy.
void CopyTextBounded(char* target, int capacity, const char* source, int length = INT32_MAX);
