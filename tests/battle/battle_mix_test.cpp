// The sound of a dense stage-1 battle through the real mixer: the generated effects and the
// stage and boss music, rendered headless a battle frame at a time (735 frames of the 44,100 Hz
// mix per 60 Hz frame) while the ship fires all three weapons and sweeps the field.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "loop_fixture.h"
#include "platform/kit_audio.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;
using loop_test::ScriptKeys;

constexpr int kFramesPerBattleFrame = kit::kMixRate / 60;
constexpr size_t kSecond = size_t(kit::kMixRate) * kit::kMixChannels; // samples

struct Levels {
  double rms = 0;
  int peak = 0;
  long clipped = 0; // samples at full scale
};

Levels Measure(const std::vector<int16_t>& mix, size_t from, size_t to) {
  Levels l;
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    const int v = mix[i];
    sum += double(v) * v;
    l.peak = std::max(l.peak, std::abs(v));
    if (v == 32767 || v == -32768) ++l.clipped;
  }
  l.rms = std::sqrt(sum / double(to - from));
  return l;
}

class BattleMix : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    static const bool loaded = (LoadAssetTables(), true); // the generated data folder
    (void)loaded;
    // The test alone drives the mixer.
    if (kit::g_Audio.device != 0) SDL_PauseAudioDevice(kit::g_Audio.device, 1);
  }
  void TearDown() override {
    kit::g_SkipDrawing = false;
    kit::StopAllSounds();
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    if (kit::g_Audio.device != 0) SDL_PauseAudioDevice(kit::g_Audio.device, 0);
    BattleTest::TearDown();
  }

  // A new game's sortie into stage 1 with the given sound settings, for at most `frames`
  // frames or until the battle ends: the three fire keys held, the ship sweeping up and down.
  // Returns the mix; *limited gets the share of its frames the limiter turned down.
  std::vector<int16_t> Render(int frames, int soundEffects, int bgmOff, double* limited) {
    BattleTest::SetUp();
    kit::StopAllSounds();
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    kit::g_Audio.limiter = {};
    g_SettingSoundEffects = soundEffects;
    g_SettingBgmOff = bgmOff;
    InitBattle();
    std::vector<Hold> holds = {{KEY_1, 0, 1, frames}, {KEY_2, 0, 1, frames},
                               {KEY_3, 0, 1, frames}};
    for (int at = 1; at < frames; at += 240) {
      holds.push_back({KEY_UP, 0, at, at + 100});
      holds.push_back({KEY_DOWN, 0, at + 120, at + 220});
    }
    ScriptKeys(holds);
    kit::g_SkipDrawing = true; // only the sound is wanted
    std::vector<int16_t> mix;
    std::vector<int16_t> frame(size_t(kFramesPerBattleFrame) * kit::kMixChannels);
    for (int n = 0; n < frames && RunBattleFrame() == 0; ++n) {
      kit::MixAudio(frame.data(), kFramesPerBattleFrame);
      mix.insert(mix.end(), frame.begin(), frame.end());
    }
    kit::g_SkipDrawing = false;
    const double mixed = double(mix.size() / kit::kMixChannels);
    if (limited != nullptr) *limited = double(kit::g_Audio.limiter.reducedFrames) / mixed;
    return mix;
  }
};

// Heard three times: whole, effects alone and music alone (the sound settings do not change
// the battle). The whole mix never reaches full scale and the limiter acts only on the rare
// pile-up; in every second of the fight the music's level is within -9.5 dB (a third) and
// +3 dB of the effects' level.
TEST_F(BattleMix, AStage1BattleNeverClipsAndItsMusicStaysAudibleUnderTheEffects) {
  constexpr int kFrames = 60 * 100;
  double limited = 1.0;
  const std::vector<int16_t> whole = Render(kFrames, 0, 0, &limited);
  const std::vector<int16_t> effects = Render(kFrames, 0, 1, nullptr);
  const std::vector<int16_t> music = Render(kFrames, 2, 0, nullptr);
  ASSERT_EQ(effects.size(), whole.size());
  ASSERT_EQ(music.size(), whole.size());
  ASSERT_LT(whole.size(), kFrames * size_t(kFramesPerBattleFrame) * kit::kMixChannels)
      << "the boss was not beaten";
  ASSERT_GT(whole.size(), 60 * kSecond);

  const Levels all = Measure(whole, 0, whole.size());
  EXPECT_EQ(all.clipped, 0);
  EXPECT_LE(all.peak, int(kit::kLimiterCeiling));
  EXPECT_LT(limited, 0.01);
  int fighting = 0;
  double lowest = 1e9, highest = -1e9; // music against effects, dB
  for (size_t from = 0; from + kSecond <= whole.size(); from += kSecond) {
    const double e = Measure(effects, from, from + kSecond).rms;
    const double m = Measure(music, from, from + kSecond).rms;
    if (e < 1000) continue; // the fight is over
    ++fighting;
    const double db = 20 * std::log10(m / e);
    lowest = std::min(lowest, db);
    highest = std::max(highest, db);
    EXPECT_GE(db, -9.5) << "second " << from / kSecond << ": the effects drown the music";
    EXPECT_LE(db, 3.0) << "second " << from / kSecond << ": the music covers the effects";
  }
  EXPECT_GT(fighting, 60);
  const Levels effectsAll = Measure(effects, 0, effects.size());
  const Levels musicAll = Measure(music, 0, music.size());
  std::printf("stage 1: peak %d, %ld samples at full scale, limited %.2f %% of the time; RMS "
              "whole %.0f, effects %.0f, music %.0f; music %.1f to %.1f dB against the effects\n",
              all.peak, all.clipped, 100.0 * limited, all.rms, effectsAll.rms, musicAll.rms, lowest,
              highest);
}

} // namespace
