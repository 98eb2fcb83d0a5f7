// The generated music as the game hears it: tracks of every use, loaded and played through the
// kit's synthesizer, make sound; a result jingle played once falls silent after its end; the
// battle tracks stay well within the synth's voices.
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
  // The synth is the music's own (its renderer thread may free it): every look goes through the
  // kit, which holds the renderer off meanwhile.
  const int bound = kit::GetMusicSynthStatus().polyphony;
  ASSERT_GT(bound, 0) << "no synth";
  kit::SetMusicPolyphony(256);
  for (int entry = 0; entry < kBattleTracks; ++entry) {
    SCOPED_TRACE(kMusicFileNames[entry]);
    const std::string path = std::string(u8"データ/ＢＧＭ/") + kMusicFileNames[entry] + ".mid";
    const int handle = LoadMusicMem(kit::Utf8ToCp932(path).c_str());
    ASSERT_NE(handle, -1);
    ASSERT_EQ(PlayMusicHandle(handle, 1), 0);
    ASSERT_EQ(kit::GetMusicSynthStatus().polyphony, 256) << "the track's synth keeps the bound";
    int peak = 0, blocks = 0;
    double sum = 0;
    for (;;) {
      kit::LockAudio(); // the dummy device's own callback must not mix at the same time
      const bool playing = kit::GetMusicSynthStatus().playing;
      if (playing) kit::MixAudio(block.data(), kit::kMixBlock);
      const int voices = kit::GetMusicSynthStatus().voices;
      kit::UnlockAudio();
      if (!playing) break;
      peak = std::max(peak, voices);
      sum += voices;
      ++blocks;
    }
    StopMusicHandle(handle);
    ASSERT_GT(blocks, 0);
    EXPECT_LE(peak, 48);
    EXPECT_LE(sum / blocks, 18.0);
  }
  kit::SetMusicPolyphony(0);
  EXPECT_EQ(kit::GetMusicSynthStatus().polyphony, bound);
}

} // namespace
