// Linked into every test program: runs the kit headless and tells the tests where the build and
// source folders are, unless the environment already says otherwise, and installs the hooks the
// game installs at start-up.
#include <cstdlib>

#include "shell/startup.h"

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("POKERONE_HEADLESS", "1", 0);
    setenv("POKERONE_BUILD_DIR", POKERONE_TEST_BUILD_DIR, 0);
    setenv("POKERONE_SOURCE_DIR", POKERONE_TEST_SOURCE_DIR, 0);
    InstallStartupHooks();
  }
} g_testEnvironment;
} // namespace
