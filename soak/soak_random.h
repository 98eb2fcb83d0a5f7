// The soak's own random numbers (splitmix64), apart from the game's generator so that choosing
// inputs and loadouts never moves the battle's draws.
#pragma once

#include <cstdint>

namespace soak {

class Random {
public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A whole number in lo..hi (lo <= hi).
  int Between(int lo, int hi) {
    return lo + int(Next() % uint64_t(int64_t(hi) - lo + 1));
  }
  // True once in n draws on average.
  bool OneIn(int n) { return Next() % uint64_t(n) == 0; }

private:
  uint64_t state_;
};

// A seed of its own for each (base, a, b): the battles of one soak draw apart.
inline uint64_t DeriveSeed(uint64_t base, uint64_t a, uint64_t b) {
  Random r(base ^ (a * 0x100000001b3ull) ^ (b << 32));
  r.Next();
  return r.Next();
}

} // namespace soak
