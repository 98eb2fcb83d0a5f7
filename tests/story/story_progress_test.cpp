// The story progress: each episode's scenes play once, in order, outside replay playbacks.
#include "state/campaign_state.h"
#include "story/story_progress.h"
#include "story_fixture.h"

namespace {

class StoryProgress : public story_test::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // Each test starts with every episode's progress at 0; an episode then moves 0 → 1 → 2 → 3 as
    // its opening, pre-boss and closing scenes play.
    for (int& p : g_StoryProgress) p = 0;
  }
};

// Plays the moment with the skip key held, so a scene that plays ends by itself.
int PlayWithSkipHeld(int stageId, int moment) {
  story_test::ScriptKeys({{story_test::kSkipKey, 0, 1, 1000}});
  // Resetting the scene id lets each step tell a played scene (which leaves SCENE_OVER) from a
  // refused one (which leaves 0).
  g_SceneId = 0;
  return PlayEpisodeScene(stageId, moment);
}

TEST_F(StoryProgress, AnEpisodeMovesOneStepPerMomentAndPlaysItsScene) {
  struct Step {
    int moment, played, progress;
  };
  // Out-of-order moments are refused; each step plays once.
  const Step steps[] = {{SCENE_PRE_BOSS, 0, 0}, {SCENE_CLOSING, 0, 0}, {SCENE_OPENING, 1, 1},
                        {SCENE_OPENING, 0, 1},  {SCENE_CLOSING, 0, 1}, {SCENE_PRE_BOSS, 1, 2},
                        {SCENE_PRE_BOSS, 0, 2}, {SCENE_CLOSING, 1, 3}, {SCENE_OPENING, 0, 3},
                        {SCENE_CLOSING, 0, 3}};
  // Worked trace: at progress 0 only the opening is accepted (0 → 1), then only pre-boss (1 → 2),
  // then only closing (2 → 3). Repeats and early moments leave progress unchanged.
  for (const Step& s : steps) {
    const int played = PlayWithSkipHeld(0, s.moment);
    EXPECT_EQ(played, s.played) << "moment " << s.moment;
    EXPECT_EQ(g_StoryProgress[0], s.progress) << "moment " << s.moment;
    EXPECT_EQ(g_SceneId, s.played ? SCENE_OVER : 0) << "moment " << s.moment;
  }
  // Playing episode 1 must never move another episode's progress.
  for (int e = 1; e < 10; ++e) EXPECT_EQ(g_StoryProgress[e], 0) << "episode " << e + 1;
}

TEST_F(StoryProgress, TheSceneOfAStageAndMomentIsThreeTimesTheStagePlusTheMoment) {
  EXPECT_EQ(EpisodeSceneId(0, SCENE_OPENING), 1);
  // With stage 2, 9 = 3·2 + 3; together with 1 = 3·0 + 1 and 29 = 3·9 + 2, this fixes opening,
  // pre-boss and closing as moments 1, 2 and 3.
  EXPECT_EQ(EpisodeSceneId(2, SCENE_CLOSING), 9);
  EXPECT_EQ(EpisodeSceneId(9, SCENE_PRE_BOSS), 29);
  EXPECT_EQ(EpisodeSceneId(9, SCENE_CLOSING), 30);
}

TEST_F(StoryProgress, ReplaysAndStagesWithoutScenesChangeNothing) {
  g_ReplayPlayback = 1;
  EXPECT_EQ(PlayWithSkipHeld(0, SCENE_OPENING), 0);
  EXPECT_EQ(g_StoryProgress[0], 0);
  g_StoryProgress[3] = 1;
  // Progress 1 makes pre-boss the due step, yet replay playback still refuses it.
  EXPECT_EQ(PlayWithSkipHeld(3, SCENE_PRE_BOSS), 0);
  EXPECT_EQ(g_StoryProgress[3], 1);
  g_ReplayPlayback = 0;
  // These ids are expected to have no episode scene, so none is due or played.
  for (int stage : {-1, 10, 19, 20, 41}) {
    EXPECT_EQ(EpisodeSceneDue(stage, SCENE_OPENING), 0) << "stage id " << stage;
    EXPECT_EQ(PlayWithSkipHeld(stage, SCENE_OPENING), 0) << "stage id " << stage;
  }
  EXPECT_EQ(g_SceneId, 0);
  for (int e = 0; e < 10; ++e) EXPECT_EQ(g_StoryProgress[e], e == 3 ? 1 : 0);
}

} // namespace
