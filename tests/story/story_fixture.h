// What the story tests share: the headless kit started once, the colours and default font the
// scenes draw with, and scripted keys for the frames a scene is about to run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_input.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"
#include "state/startup_config.h"
#include "state/work_registers.h"
#include "story/scene_player.h"
#include "support/script_keys.h"

namespace story_test {

constexpr int kAdvanceKey = KEY_Z;
constexpr int kSkipKey = KEY_C;
constexpr int kAdvancePad = 16;
constexpr int kSkipPad = 128;

inline void StartKitOnce() {
  static bool started = false;
  if (started) return;
  setenv("POKERONE_HEADLESS", "1", 0);
  ASSERT_EQ(InitializeKit(), 0);
  SetDefaultFontSize(20);
  SetDefaultFontThickness(5);
  SetDefaultFontType(3);
  g_ColorWhite = MakeColor(255, 255, 255);
  g_ColorBlack = MakeColor(0, 0, 0);
  started = true;
}

using test_support::Hold;
using test_support::ScriptKeys;

class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartKitOnce();
    g_KeyBindings[0] = kAdvanceKey, g_PadBindings[0] = kAdvancePad;
    g_KeyBindings[3] = kSkipKey, g_PadBindings[3] = kSkipPad;
    g_ReplayPlayback = 0;
  }
  void TearDown() override { kit::ClearActiveInputScript(); }
};

// Runs scene `sceneId` frame by frame with the given keys until it ends (or `limit` frames)
// and returns the page after each frame: pages[f - 1] is the page after frame f.
inline std::vector<int> RunScene(int sceneId, const std::vector<Hold>& holds, int limit = 4000) {
  ScriptKeys(holds);
  g_SceneId = sceneId;
  StartStoryScene();
  std::vector<int> pages;
  while (static_cast<int>(pages.size()) < limit) {
    const int ended = StepStoryScene();
    pages.push_back(g_WorkIndex);
    if (ended) break;
  }
  kit::ClearActiveInputScript();
  return pages;
}

// Presses of the advance key on every other frame from `first`, `count` times.
inline std::vector<Hold> Taps(int key, int pad, int first, int count) {
  std::vector<Hold> holds;
  for (int i = 0; i < count; ++i) holds.push_back({key, pad, first + 2 * i, first + 2 * i});
  return holds;
}

} // namespace story_test
