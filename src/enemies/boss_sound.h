// The sounds of the late bosses: each plays unless sounds are off.
#pragma once

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/settings_record.h"

// One of the bosses' sound entries, played while g_SettingSoundEffects is below 2.
inline void PlayBossSound(int entry) {
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[entry], 1, 1);
}
