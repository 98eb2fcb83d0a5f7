// Keys and pad buttons held over frame ranges, fed to the kit as an input script: a test of a
// loop that reads the devices drives it without a keyboard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "support/hold.h"

namespace test_support {

inline void ScriptKeys(const std::vector<Hold>& holds) {
  const long long base = kit::PresentedFrames();
  std::string text;
  for (const Hold& h : holds) {
    const std::string range =
        std::to_string(base + h.first) + "-" + std::to_string(base + h.last);
    if (h.key != 0) text += "frames " + range + " key " + std::to_string(h.key) + "\n";
    if (h.pad != 0) text += "frames " + range + " pad " + std::to_string(h.pad) + "\n";
  }
  kit::InputScript script;
  std::string error;
  ASSERT_TRUE(kit::ParseInputScript(text, &script, &error)) << error;
  kit::SetActiveInputScript(script);
}

} // namespace test_support
