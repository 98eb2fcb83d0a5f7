// A key or pad buttons held over a range of frames: what the battle tests script and what the
// stage pilot steers with.
#pragma once

namespace test_support {

// Frames count from the next frame presented: frame 1 is the first frame after the call.
struct Hold {
  int key;  // key code, or 0 for none
  int pad;  // pad-1 bits, or 0
  int first, last;
};

} // namespace test_support
