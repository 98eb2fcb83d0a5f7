// The story progress of the ten episodes (g_StoryProgress, saved with the campaign): each
// episode's three scenes play once, in order, the first time a live battle of its stage
// reaches the moment: 1 the battle starts, 2 the boss enters, 3 the boss is shot down.
#pragma once

constexpr int SCENE_OPENING = 1;
constexpr int SCENE_PRE_BOSS = 2;
constexpr int SCENE_CLOSING = 3;
constexpr int STORY_EPISODE_COUNT = 10; // stage ids 0..9 have scenes

// The scene of a stage id's moment: 3 * stageId + moment.
constexpr int EpisodeSceneId(int stageId, int moment) { return 3 * stageId + moment; }

// 1 when the moment's scene is due in this battle: a stage id of 0..9 outside a replay
// playback, whose progress stands just below the moment.
int EpisodeSceneDue(int stageId, int moment);

// When the scene is due: sets g_SceneId, raises the progress to the moment (before playing,
// so a save after the scene keeps it) and plays the scene. Returns 1 when it played one.
int PlayEpisodeScene(int stageId, int moment);
