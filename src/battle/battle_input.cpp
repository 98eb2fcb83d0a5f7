#include "battle/battle_input.h"

#include "state/settings_record.h"

namespace {

constexpr int kStickOffset = 1000;

int ClampStick(int v) { return v < -1000 ? -1000 : v > 1000 ? 1000 : v; }

// The word from the flag bits (GameKeyBits' layout) and stick values already offset to 0..2000.
ReplayInputWord PackOffsetWord(ReplayInputWord flags, int stickX, int stickY) {
  ReplayInputWord word = flags;
  word += ReplayInputWord(ClampStick(stickX - kStickOffset) + kStickOffset) << 8;
  word += ReplayInputWord(ClampStick(stickY - kStickOffset) + kStickOffset) << 19;
  return word;
}

// The playback speed each flag asks for, by its bit. The keys are tested in bit order and the
// last one held wins: the highest bit set.
constexpr int kSpeedByFlag[8] = {4, 5, 6, 7, 12, 16, 8, 40};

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
  ReplayInputWord flags = 0;
  for (int k = 0; k < 4; ++k)
    if (keys[k]) flags |= ReplayInputWord(1) << k;
  for (int d = 0; d < 4; ++d)
    if (dirs[d]) flags |= ReplayInputWord(1) << (4 + d);
  return PackOffsetWord(flags, ClampStick(stickX) + kStickOffset,
                        ClampStick(stickY) + kStickOffset);
}

void UnpackReplayInputWord(ReplayInputWord word, int keys[4], int dirs[4], int* stickX,
                           int* stickY) {
  for (int k = 0; k < 4; ++k) keys[k] = int((word >> k) & 1);
  for (int d = 0; d < 4; ++d) dirs[d] = int((word >> (4 + d)) & 1);
  *stickX = StickXField(word) - kStickOffset;
  *stickY = StickYField(word) - kStickOffset;
}

// The flags and the stick are worked out in locals and stored once at the end: a replay check
// runs this on every frame.
void ApplyBattleInput(const DeviceInput& in) {
  ReplayInputWord flags = ReplayInputWord(GameKeyBits(in));
  int stickX = ClampStick(in.stickX) + kStickOffset;
  int stickY = ClampStick(in.stickY) + kStickOffset;

  // Playback speed, from the devices of this frame.
  if (g_BattleFrame > 10 && flags != 0) g_ReplaySpeed = kSpeedByFlag[31 - __builtin_clz(flags)];

  const bool wordFrame = WordIndexInRange(g_BattleFrame);
  if (g_ReplayPlayback == 1 && wordFrame) {
    const ReplayInputWord word = ReplayInputWord(g_ReplayInput[g_BattleFrame]);
    flags = word & 0xFF;
    if (g_SettingAnalogStick == 1) {
      stickX = StickXField(word);
      stickY = StickYField(word);
    }
  }
  if (g_ReplayRecording == 1 && wordFrame)
    g_ReplayInput[g_BattleFrame] = int(PackOffsetWord(flags, stickX, stickY));
  SetGameKeysFromBits(int(flags));
  g_StickX = stickX - kStickOffset;
  g_StickY = stickY - kStickOffset;

  UpdateIdleCounter((flags & 0xF0) != 0, &g_MoveHoldoff, &g_NoMoveFrames); // a direction
  UpdateIdleCounter((flags & 0x07) != 0, &g_FireHoldoff, &g_NoFireFrames); // keys 1-3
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
