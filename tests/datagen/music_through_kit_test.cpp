// The generated music as the game hears it: tracks of every use, loaded and played through the
// kit's synthesizer, make sound; a result jingle played once falls silent after its end; the
// battle tracks stay well within the synth's voices.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "asset_names.h"
#include "kit.h"
#include "kit_audio.h"
#include "kit_internal.h"

namespace {

// Root mean square of `seconds` of the kit's mix.
double MixedLevel(double seconds) {
  const int frames = int(seconds * kit::kMixRate);
  std::vector<int16_t> buffer(size_t(frames) * 2);
  kit::LockAudio(); // the dummy device's own callback must not mix at the same time
  kit::MixAudio(buffer.data(), frames);
  kit::UnlockAudio();
  double sum = 0;
  for (int16_t s : buffer) sum += double(s) * s;
  return std::sqrt(sum / double(buffer.size()));
}

class MusicThroughKit : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_EQ(InitializeKit(), 0); }
  static void TearDownTestSuite() { ShutdownKit(); }
};

TEST_F(MusicThroughKit, TracksOfEveryUseSound) {
  // A stage track, a boss track, menu tracks, the title, the ending and a jingle.
  for (int entry : {0, 17, 18, 37, 38, 100, 137, 138, 139, 140}) {
    const std::string path = std::string(u8"データ/ＢＧＭ/") + kMusicFileNames[entry] + ".mid";
    const int handle = LoadMusicMem(kit::Utf8ToCp932(path).c_str());
    ASSERT_NE(handle, -1) << path;
    ASSERT_EQ(PlayMusicHandle(handle, 3), 0);
    EXPECT_GT(MixedLevel(4.0), 300.0) << kMusicFileNames[entry] << " is silent";
    StopMusicHandle(handle);
  }
}

TEST_F(MusicThroughKit, AJinglePlayedOnceEnds) {
  const std::string path = std::string(u8"データ/ＢＧＭ/") + kMusicFileNames[140] + ".mid";
  const int handle = LoadMusicMem(kit::Utf8ToCp932(path).c_str());
  ASSERT_NE(handle, -1);
  ASSERT_EQ(PlayMusicHandle(handle, 1), 0);
  EXPECT_GT(MixedLevel(2.0), 300.0);
  MixedLevel(16.0); // past the end of any jingle and its release
  EXPECT_LT(MixedLevel(1.0), 20.0);
}

// Every battle track (stages and bosses, the densest music, played under the battle's sounds),
// played once through as the game plays it, asks the synth for far fewer voices than the
// game's bound of 64: a track that reaches it has notes cut, and every voice costs the audio
// callback time. The bound is lifted while they play, so that the count shows what each asks.
TEST_F(MusicThroughKit, BattleTracksStayWithinTheVoiceBudget) {
  constexpr int kBattleTracks = 38; // the stage and boss tracks open the list
  std::vector<int16_t> block(size_t(kit::kMixBlock) * kit::kMixChannels);
  for (int entry = 0; entry < kBattleTracks; ++entry) {
    SCOPED_TRACE(kMusicFileNames[entry]);
    const std::string path = std::string(u8"データ/ＢＧＭ/") + kMusicFileNames[entry] + ".mid";
    const int handle = LoadMusicMem(kit::Utf8ToCp932(path).c_str());
    ASSERT_NE(handle, -1);
    ASSERT_EQ(PlayMusicHandle(handle, 1), 0);
    fluid_synth_t* synth = kit::g_Music.synth; // the track's own synth, before it renders
    ASSERT_NE(synth, nullptr);
    const int bound = fluid_synth_get_polyphony(synth);
    fluid_synth_set_polyphony(synth, 256);
    int peak = 0, blocks = 0;
    double sum = 0;
    for (;;) {
      kit::LockAudio();
      const bool playing = fluid_player_get_status(kit::g_Music.player) == FLUID_PLAYER_PLAYING;
      if (playing) kit::MixAudio(block.data(), kit::kMixBlock);
      const int voices = fluid_synth_get_active_voice_count(synth);
      kit::UnlockAudio();
      if (!playing) break;
      peak = std::max(peak, voices);
      sum += voices;
      ++blocks;
    }
    StopMusicHandle(handle);
    fluid_synth_set_polyphony(synth, bound);
    ASSERT_GT(blocks, 0);
    EXPECT_LE(peak, 48);
    EXPECT_LE(sum / blocks, 18.0);
  }
}

} // namespace
