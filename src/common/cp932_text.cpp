/*
 * Cuts CP932 byte strings only between characters: the lead-byte test sizes each character and the
 * bounded copy keeps the fitting prefix.
 */
#include "common/cp932_text.h"

#include <cstring>

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int Cp932FittingPrefix(const char* text, int length, int room) {
  int used = 0;
  while (used < length) {
    const int step = IsCp932LeadByte(static_cast<unsigned char>(text[used])) ? 2 : 1;
    // With "A", 0x82, 0xA0 and room 2, the two-byte step needs 3 bytes, so 1 is returned.
    if (used + step > length || used + step > room) break;
    used += step;
  }
  return used;
}

void CopyTextBounded(char* target, int capacity, const char* source, int length) {
  if (capacity <= 0) return;
  int available = 0;
  while (available < length && source[available] != '\0') ++available;
  const int used = Cp932FittingPrefix(source, available, capacity - 1);
  std::memmove(target, source, static_cast<size_t>(used));
  target[used] = '\0';
}
