// The state a menu-screen test starts from: the player's values put back to one known start
// and a new game, no game key latched, sound effects off, the help lines shown and the white
// panel.
#pragma once

#include "persistence/persistence_fixture.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/settings_record.h"

namespace test_support {

inline void StartMenuTestFromNewGame() {
  persistence_test::RestoreStartValues();
  SetNewGameValues();
  for (int& latch : g_MenuButtonLatch) latch = 0;
  g_SettingSoundEffects = 2;
  g_SettingHideHelp = 0;
  g_SettingFrameColor = 0;
}

} // namespace test_support
