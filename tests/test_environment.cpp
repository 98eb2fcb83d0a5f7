// Linked into every test program: runs the kit headless and tells the tests where the build and
// source folders are, unless the environment already says otherwise.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("POKERONE_HEADLESS", "1", 0);
    setenv("POKERONE_BUILD_DIR", POKERONE_TEST_BUILD_DIR, 0);
    setenv("POKERONE_SOURCE_DIR", POKERONE_TEST_SOURCE_DIR, 0);
  }
} g_testEnvironment;
} // namespace
