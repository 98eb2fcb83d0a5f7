#include "battle/battle_input.h"

#include "state/settings_record.h"

namespace {

constexpr int kStickOffset = 1000;

int ClampStick(int v) { return v < -1000 ? -1000 : v > 1000 ? 1000 : v; }

// The word from flags and stick values already offset to 0..2000.
ReplayInputWord PackOffsetWord(const int keys[4], const int dirs[4], int stickX, int stickY) {
  ReplayInputWord word = 0;
  for (int k = 0; k < 4; ++k)
    if (keys[k]) word |= ReplayInputWord(1) << k;
  for (int d = 0; d < 4; ++d)
    if (dirs[d]) word |= ReplayInputWord(1) << (4 + d);
  word += ReplayInputWord(ClampStick(stickX - kStickOffset) + kStickOffset) << 8;
  word += ReplayInputWord(ClampStick(stickY - kStickOffset) + kStickOffset) << 19;
  return word;
}

int StickXField(ReplayInputWord word) { return int((word >> 8) % 2048); }
int StickYField(ReplayInputWord word) { return int((word & ~REPLAY_SELF_DESTRUCT_BIT) >> 19); }

bool WordIndexInRange(int index) { return index >= 0 && index < REPLAY_MAX_FRAMES; }

// An idle counter that starts counting on the 10th frame after the last activity.
void UpdateIdleCounter(bool active, int* holdoff, int* idleFrames) {
  if (!active && *holdoff <= 0) *idleFrames += 1;
  if (active) *holdoff = 10;
  *holdoff -= 1;
}

} // namespace

ReplayInputWord PackReplayInputWord(const int keys[4], const int dirs[4], int stickX,
                                    int stickY) {
  return PackOffsetWord(keys, dirs, ClampStick(stickX) + kStickOffset,
                        ClampStick(stickY) + kStickOffset);
}

void UnpackReplayInputWord(ReplayInputWord word, int keys[4], int dirs[4], int* stickX,
                           int* stickY) {
  for (int k = 0; k < 4; ++k) keys[k] = int((word >> k) & 1);
  for (int d = 0; d < 4; ++d) dirs[d] = int((word >> (4 + d)) & 1);
  *stickX = StickXField(word) - kStickOffset;
  *stickY = StickYField(word) - kStickOffset;
}

void ApplyBattleInput(const DeviceInput& in) {
  SetGameKeysFromDevices(in);
  g_StickX = ClampStick(in.stickX) + kStickOffset;
  g_StickY = ClampStick(in.stickY) + kStickOffset;

  // Playback speed, from the devices of this frame; the last key tested wins.
  if (g_BattleFrame > 10) {
    if (g_Buttons[0]) g_ReplaySpeed = 4;
    if (g_Buttons[1]) g_ReplaySpeed = 5;
    if (g_Buttons[2]) g_ReplaySpeed = 6;
    if (g_Button4) g_ReplaySpeed = 7;
    if (g_DirUp) g_ReplaySpeed = 12;
    if (g_DirDown) g_ReplaySpeed = 16;
    if (g_DirLeft) g_ReplaySpeed = 8;
    if (g_DirRight) g_ReplaySpeed = 40;
  }

  const bool wordFrame = WordIndexInRange(g_BattleFrame);
  if (g_ReplayPlayback == 1 && wordFrame) {
    const ReplayInputWord word = ReplayInputWord(g_ReplayInput[g_BattleFrame]);
    g_Buttons[0] = int(word & 1);
    g_Buttons[1] = int((word >> 1) & 1);
    g_Buttons[2] = int((word >> 2) & 1);
    g_Button4 = int((word >> 3) & 1);
    g_DirUp = int((word >> 4) & 1);
    g_DirDown = int((word >> 5) & 1);
    g_DirLeft = int((word >> 6) & 1);
    g_DirRight = int((word >> 7) & 1);
    if (g_SettingAnalogStick == 1) {
      g_StickX = StickXField(word);
      g_StickY = StickYField(word);
    }
  }
  if (g_ReplayRecording == 1 && wordFrame) {
    const int keys[4] = {g_Buttons[0], g_Buttons[1], g_Buttons[2], g_Button4};
    const int dirs[4] = {g_DirUp, g_DirDown, g_DirLeft, g_DirRight};
    g_ReplayInput[g_BattleFrame] = int(PackOffsetWord(keys, dirs, g_StickX, g_StickY));
  }
  g_StickX -= kStickOffset;
  g_StickY -= kStickOffset;

  UpdateIdleCounter(g_DirUp || g_DirDown || g_DirLeft || g_DirRight, &g_MoveHoldoff,
                    &g_NoMoveFrames);
  UpdateIdleCounter(g_Buttons[0] || g_Buttons[1] || g_Buttons[2], &g_FireHoldoff,
                    &g_NoFireFrames);
}

int ReadBattleInput() {
  DeviceInput in;
  SampleDeviceInput(&in);
  ApplyBattleInput(in);
  return 0;
}

void RecordReplaySelfDestruct(int wordIndex) {
  if (g_ReplayRecording == 1 && WordIndexInRange(wordIndex))
    g_ReplayInput[wordIndex] = int(ReplayInputWord(g_ReplayInput[wordIndex]) |
                                   REPLAY_SELF_DESTRUCT_BIT);
}

int ReplaySelfDestructRequested(int wordIndex) {
  if (g_ReplayPlayback != 1 || !WordIndexInRange(wordIndex)) return 0;
  return (ReplayInputWord(g_ReplayInput[wordIndex]) & REPLAY_SELF_DESTRUCT_BIT) != 0;
}
