// The heading check of the routines that turn by a fixed step each frame: the step is a
// single-precision constant, so from any start the heading after each frame is the float sum of
// the start and the steps so far.
#pragma once

#include "state/battle_state.h"

namespace test_support {

// How many of the 360 whole-degree-unit start angles drift from the float sum within `frames`
// frames: for each start, place(start) sets up an object heading that way, then frame() runs one
// frame and returns its heading, which must equal the start plus turn, added once per frame.
template <class Place, class Frame>
int StartAnglesThatDrift(float turn, int frames, Place place, Frame frame) {
  int drifted = 0;
  for (int n = 0; n < 360; ++n) {
    float expected = float(n * double(DEGREE_UNIT));
    place(expected);
    for (int f = 0; f < frames; ++f) {
      expected = expected + turn;
      if (frame() != expected) {
        ++drifted;
        break;
      }
    }
  }
  return drifted;
}

} // namespace test_support
