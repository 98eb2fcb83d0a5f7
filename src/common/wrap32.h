// 32-bit wrapping arithmetic: the sums and products that the game's rules let run past the
// range of an int on purpose (the growing speeds and distances of the accumulating bullets,
// the score figures a long run can push over the top). They wrap as two's complement, the same
// on every machine and in every build; any other overflow is a fault, and the sanitizer build
// (built without -fwrapv) reports it.
#pragma once

#include <cstdint>

inline int WrapAdd(int a, int b) { return int(uint32_t(a) + uint32_t(b)); }
inline int WrapSub(int a, int b) { return int(uint32_t(a) - uint32_t(b)); }
inline int WrapMul(int a, int b) { return int(uint32_t(a) * uint32_t(b)); }
