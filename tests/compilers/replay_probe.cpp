// replay_probe: records a whole battle of one of the first three stages, or plays such a
// recording back, so that two builds of the game (two compilers) can be held against each other.
// The recordings the two builds make must be the same bytes, and each must play the other's back
// to the recorded end.
//   replay_probe record STAGE FILE     records the battle of stage 1, 2 or 3 into FILE: its seed,
//                                      the frames run, the end state, the frames shown and the
//                                      input words
//   replay_probe play STAGE FILE OUT   plays FILE back, expecting the battle to end on its
//                                      recorded frame and state, and writes what the playback
//                                      showed into OUT
//   replay_probe compiler              names the compiler that built it
// It runs in its build folder, whose data folder it loads. tests/compilers/cross_build.py
// drives two builds' probes.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/timeline_battle.h"
#include "state/asset_tables.h"
#include "state/replay_state.h"

namespace {

constexpr int kLimit = 12000;
constexpr int kSeeds[3] = {1201, 1202, 1203};
constexpr int kPictureEvery = 50; // frames between two looks at the back buffer

int g_Stage = 0; // stage id 0..2
std::string g_File, g_Out;

struct Outcome {
  int frames = 0, endFrame = 0;
  uint64_t state = 0, pictures = 0;
};

std::string Hex(uint64_t v) {
  char s[17];
  std::snprintf(s, sizeof s, "%016" PRIx64, v);
  return s;
}

void MixPicture(uint64_t* h) {
  for (uint32_t pixel : kit::g_BackBuffer) loop_test::Mix(h, pixel);
}

class Probe : public loop_test::BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    static const bool loaded = (LoadAssetTables(), true); // the frames show the real pictures
    (void)loaded;
  }

  // One battle of the stage from its seed with the strong loadout: recorded while the ship
  // sweeps the field firing all three weapons, or played back from g_ReplayInput.
  static Outcome Battle(int stage, bool record) {
    g_StageId = stage;
    g_StoryProgress[stage] = 3;
    for (int& k : g_KillCounts) k = 0;
    loop_test::StrongLoadout(600);
    g_ReplayRecording = record ? 1 : 0;
    g_ReplayPlayback = record ? 0 : 1;
    SeedRandom(kSeeds[stage]);
    InitBattle();
    if (record) loop_test::ScriptKeys(timeline_battle::SweepingSortie(kLimit));
    Outcome out;
    while (out.frames < kLimit) {
      ++out.frames;
      const int ended = RunBattleFrame();
      if (out.frames % kPictureEvery == 0) MixPicture(&out.pictures);
      if (ended == 1) break;
    }
    kit::ClearActiveInputScript();
    MixPicture(&out.pictures);
    out.endFrame = g_BattleFrame;
    out.state = loop_test::BattleStateHash();
    g_ReplayRecording = 0;
    g_ReplayPlayback = 0;
    return out;
  }

  static std::string Line(int stage, const Outcome& o) {
    return "stage " + std::to_string(stage + 1) + " seed " + std::to_string(kSeeds[stage]) +
           " frames " + std::to_string(o.frames) + " end " + std::to_string(o.endFrame) +
           " state " + Hex(o.state) + " pictures " + Hex(o.pictures) + "\n";
  }
};

TEST_F(Probe, Record) {
  const Outcome o = Battle(g_Stage, true);
  EXPECT_LT(o.frames, kLimit) << "the battle ended";
  EXPECT_GT(g_ClearTimer, 0) << "by the clear";
  std::ostringstream file;
  file << Line(g_Stage, o) << "words " << o.endFrame + 1 << "\n";
  for (int f = 0; f <= o.endFrame; ++f) file << g_ReplayInput[f] << "\n";
  std::ofstream(g_File, std::ios::binary) << file.str();
}

TEST_F(Probe, Play) {
  std::ifstream in(g_File, std::ios::binary);
  std::string recorded, word;
  int count = 0;
  ASSERT_TRUE(std::getline(in, recorded) && in >> word >> count) << g_File;
  ASSERT_TRUE(word == "words" && count > 0 && count <= REPLAY_MAX_FRAMES) << g_File;
  for (int f = 0; f < count; ++f) ASSERT_TRUE(in >> g_ReplayInput[f]) << g_File;
  const Outcome o = Battle(g_Stage, false);
  // The same seed, frames, end frame and state; the pictures may differ from the recording's
  // (a playback shows its own marks), so OUT keeps them for the other build's playback.
  const std::string line = Line(g_Stage, o);
  EXPECT_EQ(line.substr(0, line.find(" pictures")), recorded.substr(0, recorded.find(" pictures")))
      << "the playback ends where its recording ended";
  std::ofstream(g_Out, std::ios::binary) << line;
}

const char* CompilerName() {
#if defined(__clang__)
  return "clang " __clang_version__;
#elif defined(__GNUC__)
  return "gcc " __VERSION__;
#else
  return "unknown";
#endif
}

} // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "compiler" && argc == 2) {
    std::printf("%s\n", CompilerName());
    return 0;
  }
  const int stage = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "record" && argc == 4 && stage >= 1 && stage <= 3) {
    g_File = argv[3];
    GTEST_FLAG_SET(filter, "Probe.Record");
  } else if (mode == "play" && argc == 5 && stage >= 1 && stage <= 3) {
    g_File = argv[3];
    g_Out = argv[4];
    GTEST_FLAG_SET(filter, "Probe.Play");
  } else {
    std::fprintf(stderr,
                 "usage: replay_probe record STAGE FILE | play STAGE FILE OUT | compiler\n");
    return 2;
  }
  g_Stage = stage - 1;
  return RUN_ALL_TESTS();
}
