// The lines the kit's loaders write on the standard error output for the files they cannot
// use, as the tests see them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace test_support {

// Runs `call` and returns what it wrote on the standard error output.
template <class Call>
std::string StderrOf(Call call) {
  testing::internal::CaptureStderr();
  call();
  return testing::internal::GetCapturedStderr();
}

// Whether `said` is the one line that names `path` as refused, its reason starting `reason`.
inline testing::AssertionResult NamesRefusedFile(const std::string& said, const std::string& path,
                                                 const std::string& reason) {
  const std::string line = "pokerone: cannot load " + path + ": " + reason;
  if (said.compare(0, line.size(), line) == 0 && std::count(said.begin(), said.end(), '\n') == 1)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected one line starting \"" << line << "\"; got: " << said;
}

} // namespace test_support
