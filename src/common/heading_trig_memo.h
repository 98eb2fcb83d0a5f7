// A memo of the cosines and sines of headings that repeat from frame to frame, for the shot and
// enemy routines that move along such headings.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// The cosine and sine of a heading, as std::cos and std::sin give them.
struct HeadingTrig {
  float cos, sin;
};

// A memo of headings' cosines and sines for the routines whose headings repeat: a heading fixed
// at fire or launch, or a path every volley walks through the same headings. The routine picks
// the entry by an index of its own (one past the end shares the last entry); an entry answers
// only for the very heading it was last filled from, compared bit for bit, and is refilled from
// std::cos and std::sin otherwise. So every index gives exactly the library's values (the
// functions are pure), and a well-chosen index only saves the calls. A cache, not battle state:
// it is never reset. A fresh entry holds +0, whose cosine is exactly 1 and sine exactly +0.
template <unsigned N>
class HeadingTrigMemo {
public:
  HeadingTrig Of(unsigned index, float heading) {
    Entry& e = entries_[index < N ? index : N - 1];
    std::uint32_t key;
    std::memcpy(&key, &heading, sizeof key);
    if (__builtin_expect(e.key != key, 0)) Refill(e, key, heading);
    return e.trig;
  }

private:
  struct Entry {
    std::uint32_t key = 0; // the bits of +0.0f
    HeadingTrig trig{1.0f, 0.0f};
  };
  // Out of line and cold: the routines' hits keep their registers.
  [[gnu::noinline, gnu::cold]] static void Refill(Entry& e, std::uint32_t key, float heading) {
    e.key = key;
    e.trig = HeadingTrig{std::cos(heading), std::sin(heading)};
  }
  Entry entries_[N];
};
