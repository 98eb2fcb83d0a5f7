// The kit's random numbers: MT19937 with the 1998 seeding. A draw in 0..n is the high 32 bits
// of the 32-bit output times n + 1, so every draw consumes exactly one output word.
#include <cstdint>

#include "kit.h"

namespace {

constexpr int kStateWords = 624;
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kDefaultSeed = 4357u;

struct RandomState {
  uint32_t words[kStateWords];
  int next = kStateWords + 1; // kStateWords + 1: never seeded
};
RandomState g_Random;

// Each state word takes the high half of x and the high half of 69069 * x + 1.
void SeedWords(uint32_t seed) {
  for (int i = 0; i < kStateWords; ++i) {
    uint32_t word = seed & 0xFFFF0000u;
    seed = 69069u * seed + 1u;
    word |= (seed & 0xFFFF0000u) >> 16;
    seed = 69069u * seed + 1u;
    g_Random.words[i] = word;
  }
  g_Random.next = kStateWords;
}

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far) {
  uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
  return far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

uint32_t NextOutput() {
  if (g_Random.next >= kStateWords) {
    if (g_Random.next == kStateWords + 1) SeedWords(kDefaultSeed);
    uint32_t* mt = g_Random.words;
    int k = 0;
    for (; k < kStateWords - kShift; ++k) mt[k] = Twist(mt[k], mt[k + 1], mt[k + kShift]);
    for (; k < kStateWords - 1; ++k)
      mt[k] = Twist(mt[k], mt[k + 1], mt[k + kShift - kStateWords]);
    mt[kStateWords - 1] = Twist(mt[kStateWords - 1], mt[0], mt[kShift - 1]);
    g_Random.next = 0;
  }
  uint32_t y = g_Random.words[g_Random.next++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

} // namespace

int SeedRandom(int seed) {
  SeedWords(uint32_t(seed));
  return 0;
}

int RandomUpTo(int max) {
  const int64_t span = int64_t(max) + 1;
  return int((int64_t(NextOutput()) * span) >> 32);
}

namespace kit {
// The raw 32-bit output, for the kit's own tests.
uint32_t RandomRawOutput() { return NextOutput(); }
} // namespace kit
