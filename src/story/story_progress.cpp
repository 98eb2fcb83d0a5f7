/*
 * Plays a stage's opening or closing story scene when no replay is playing and the stage's
 * progress is one below that moment, storing the moment first so it is no longer due.
 */
#include "story/story_progress.h"

#include "state/campaign_state.h"
#include "state/replay_state.h"
#include "story/scene_player.h"

int EpisodeSceneDue(int stageId, int moment) {
  if (stageId < 0 || stageId >= STORY_EPISODE_COUNT) return 0;
  if (moment < SCENE_OPENING || moment > SCENE_CLOSING) return 0;
  if (g_ReplayPlayback != 0) return 0;
  return g_StoryProgress[stageId] == moment - 1 ? 1 : 0;
}

int PlayEpisodeScene(int stageId, int moment) {
  if (EpisodeSceneDue(stageId, moment) == 0) return 0;
  g_SceneId = EpisodeSceneId(stageId, moment);
  g_StoryProgress[stageId] = moment;
  PlayStoryScene();
  return 1;
}
