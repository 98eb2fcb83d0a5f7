// The memories screen: one cell per story scene, three per episode; a scene is offered once its
// episode's story progress has reached it, and key 1 plays it again over the stage picture that
// stood behind it in battle.
#pragma once

constexpr int MEMORY_SCENE_COUNT = 30;

// Where scene n (1..30) stands and what it needs: its cell, episode's stage id, the progress it
// needs, its panel line and the battle values its picture is drawn from (frame -1: keep).
struct MemoryScene {
  int cell;
  int stageId;
  int progress;
  const char* line;
  int battleFrame;
  int scrollX1;
  int scrollX2;
  int scrollY;
};

extern const MemoryScene MEMORY_SCENES[MEMORY_SCENE_COUNT + 1]; // entry 0 unused

// The scene on a cell, or 0.
int MemorySceneAtCell(int cell);
// Whether scene n is offered: its episode's progress has reached its moment.
int MemorySceneOffered(int scene);
// Sets the scene player's inputs for scene n (scene id, stage, battle frame, offsets).
void PrepareMemoryScene(int scene);

// Opened from the archives; clears the pending replay recording on entry; returns on key 2.
void RunMemoriesMenu();
// One frame; 1 when key 2 left the screen.
int RunMemoriesFrame();
