#include "battle/battle_loop.h"

#include "state/stage_records_rules.h"

#include "battle/battle_display.h"
#include "battle/battle_gauges.h"
#include "battle/battle_input.h"
#include "battle/collisions.h"
#include "battle/ship.h"
#include "common/screen_utils.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "state/asset_tables.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/stage_records.h"
#include "state/work_registers.h"
#include "story/scene_player.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_routines.h"

void (*g_ResultScreenHook)() = nullptr;

namespace {

// ---- Battle kinds ----
constexpr int kStoryStageCount = 10;    // stage ids 0..9 open with a scene
constexpr int kStageCount = BOSS_RUSH_STAGE_ID + 1; // ids below this: the stages with a result screen
constexpr int kBossRushId = BOSS_RUSH_STAGE_ID;
constexpr int kScrollDownStageId = 5;   // starts with the background scrolled down by 480

// ---- Starting values ----
constexpr int kScoreCutExpStep = 500;
constexpr int kScoreCutMax = 99;
constexpr int kMedalExpLimit = 5000;
constexpr int kCpMarginBase = 400;
constexpr int kCpMarginStep = 30;
constexpr int kStartX = 120, kStartY = 240;
constexpr int kStartBlink = 60;
constexpr int kEnergyMaxBase = 10000;
constexpr int kEnergyMaxPerMagazine = 1000;
constexpr int kStartCooldown = 30;
constexpr int kCursorStartX = 216, kCursorStartY = 216, kCursorStartCell = 44;
constexpr int kStartSecondScroll = 1280;
constexpr int kScrollDownStart = 480;
constexpr int kBossRushStartTomatoes = 3;
constexpr int kBossRushStartTimer = 149;
constexpr int kNormalReplaySpeed = 4;

// ---- End of the battle ----
constexpr int kBossRushCoinRefund = 20;
constexpr int kExpToCapital = 3;
constexpr int kMenuTrackDraw = 99;      // menu tracks MUSIC_MENU_FIRST + 0..99
constexpr int kPlayLoop = 3;

// ---- Overlay and pause ----
constexpr int kOverlayCell = 4;
constexpr int kEnemyOverlayCell[] = {12, 4, 13}; // by the enemy box setting 1..3
constexpr int kPauseX = 260, kPauseY = 200;
constexpr int kPauseWaitTicks = 2;
constexpr int kSkillSlowTicks = 2;

bool InControl() { return g_DeathTimer == 0 && g_ClearTimer == 0; }

bool SlowPlaybackSpeed(int speed) { return speed >= 5 && speed <= 7; }

// Esc or a closed window ends the program at once, without saving.
void QuitIfAsked() {
  if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE)) ExitProgram(1);
}

void ResetShip() {
  g_DeathTimer = 0;
  g_PlayerHp = g_Armor; // the level's share is added on the first frame
  g_PlayerHitWidth = SHIP_START_BOX;
  g_PlayerHitHeight = SHIP_START_BOX;
  g_PlayerX = kStartX;
  g_PlayerY = kStartY;
  g_PlayerX10 = kStartX * 10;
  g_PlayerY10 = kStartY * 10;
  g_BlinkTimer = kStartBlink;
}

void ResetGauges() {
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
    g_SlotEnergyMax[k] = kEnergyMaxBase + kEnergyMaxPerMagazine * g_SlotMagazineLevel[k];
  // The magazine upgrades of the earlier slots lower the later slots' start.
  float first = float(1000 * g_Engine + 5000);
  float second = float(1000 * (g_Engine - 5 - g_SlotMagazineLevel[0]) + 3000);
  float third =
      float(1000 * (g_Engine - 12 - g_SlotMagazineLevel[0] - g_SlotMagazineLevel[1]) + 1000);
  if (first < 5000) first = 5000;
  if (second < 3000) second = 3000;
  if (third < 1000) third = 1000;
  g_SlotEnergy[0] = first;
  g_SlotEnergy[1] = second;
  g_SlotEnergy[2] = third;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) g_SlotCooldown[k] = kStartCooldown;
}

void ResetSkillAndBarrier() {
  g_Barrier = g_Armor / 10 + 30;
  g_BarrierRecharging = 0;
  g_DashReleased = 0;
  g_DashCooldown = 0;
  g_DashWindow = 0;
  g_DashPattern = 0;
  // The quick dash of the first frame runs before that frame's input is read: it must see no
  // direction held, not the last frame of the previous battle or menu, or a replay recorded
  // after one battle would dash differently when played back after another.
  g_DirUp = 0;
  g_DirDown = 0;
  g_DirLeft = 0;
  g_DirRight = 0;
  g_DecoyTimer = 0;
  g_BossHpDetail = 0;
  g_DecoyActive = 0;
  g_SkillGauge = 0;
  g_SkillTimer = 0;
  g_SkillCost = SKILL_START_COST;
  g_LastFrameHp = 0;
}

void ResetPools() {
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    g_EnemyContactDamage[i] = 0;
    g_EnemyX[i] = 0;
    g_EnemyY[i] = 0;
  }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
  for (int& meteorSlot : g_MeteorSlots) meteorSlot = 0;
  for (int i = 0; i < PLAYER_TRAIL_COUNT; ++i) g_TrailLife[i] = 0;
}

void ResetCounters() {
  g_BattleFrame = 0;
  g_BossMaxHp = 0;
  g_DeathTimer = 0;
  g_FallSpeed = 0;
  g_ClearTimer = 0;
  g_BattleScore = 0;
  g_BattleKills = 0;
  g_LiveEnemyCount = 0;
  g_StageHeat = 0;
  g_BgScrollX1 = 0;
  g_BgScrollX2 = kStartSecondScroll;
  g_BgScrollY = g_StageId == kScrollDownStageId ? kScrollDownStart : 0;
  g_BattleEndRequest = 0;

  g_NoPickupCounter = 2;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) g_SlotUnused[k] = 1;
  g_NoSkillCounter = 2;
  g_StockSpawnTally = 0;
  g_MedalValue = 0;
  g_ComboReinforceTally = 0;
  g_NoDamageReinforceTally = 0;
  g_CutReinforceTally = 0;
  g_NoMoveReinforceTally = 0;
  g_NoFireReinforceTally = 0;
  g_RushReinforceTally = 0;
  g_MissReinforceTally = 0;

  g_CursorX = kCursorStartX;
  g_CursorY = kCursorStartY;
  g_CursorCell = kCursorStartCell;

  g_CpMargin = (kCpMarginBase - g_CustomPoints) / kCpMarginStep;
  g_MedalEligible = g_Exp <= kMedalExpLimit ? 1 : 0;

  g_ComboTotal = 0;
  g_Combo = 0;
  g_RushLatch = 0;
  g_NoDamageFrames = 0;
  g_CutBulletCount = 0;
  g_NoMoveFrames = 0;
  g_FireHoldoff = 0;
  g_MoveHoldoff = 0;
  g_NoFireFrames = 0;
  g_EscapedCount = 0;
  g_ReplaySpeed = kNormalReplaySpeed;
  g_EntryDirection = 0;
  g_DirectionTimer = 0;
  g_DirectionChanges = 0;
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) g_PopupTimer[i] = 0;
  ForgetPopupWidths();
}

// Box of an object centred on (x, y), each half truncated, drawn with the overlay image.
void DrawCentredBox(int x, int y, int w, int h, int image) {
  DrawImageStretched(x - w / 2, y - h / 2, x + w / 2, y + h / 2, image, 1);
}

bool PauseKeyDown(bool* padDown) {
  if (AnyDeviceInput() == 0) { // nothing held: the two reads below would answer 0
    *padDown = false;
    return false;
  }
  *padDown = (GetPadButtons(1) & PAUSE_PAD_BIT) != 0;
  return IsKeyDown(KEY_RETURN) != 0 || *padDown;
}

// One press pauses, a second new press resumes; holding the key does neither twice.
void HandlePause() {
  bool pad = false;
  if (PauseKeyDown(&pad) && g_PauseLatch == 0) {
    g_PauseLatch = 1;
    // Opaque, whatever blend the frame's last draw left: red on its black edge over any field.
    SetBlendMode(0, 0);
    DrawTextDefaultFont(kPauseX, kPauseY, "Ｐａｕｓｅ", g_ColorRed, g_ColorBlack);
    PresentBackBuffer();
    for (;;) {
      const bool down = PauseKeyDown(&pad);
      if (down && g_PauseLatch == 0) break;
      if (pad) g_PauseLatch = 1;
      else if (!down) g_PauseLatch = 0;
      QuitIfAsked();
      WaitVerticalBlank(kPauseWaitTicks);
    }
    g_PauseLatch = 1;
  }
  if (!PauseKeyDown(&pad)) g_PauseLatch = 0;
}

// The live key acts on every frame, also while dying, clearing and in a playback; a recording
// marks the frame's word so that its playback acts on the same frame.
void HandleSelfDestruct(bool inputRead) {
  const int wordIndex = g_BattleFrame - 1; // the stage-script pass has moved the frame on
  const bool live = AnyDeviceInput() != 0 && (IsKeyDown(KEY_F5) != 0 ||
                                              (GetPadButtons(1) & SELF_DESTRUCT_PAD_BIT) != 0);
  // A frame out of control records no input; its word must still not carry a stale mark.
  if (!inputRead && g_ReplayRecording == 1 && wordIndex >= 0 && wordIndex < REPLAY_MAX_FRAMES)
    g_ReplayInput[wordIndex] =
        int(ReplayInputWord(g_ReplayInput[wordIndex]) & ~REPLAY_SELF_DESTRUCT_BIT);
  if (live) RecordReplaySelfDestruct(wordIndex);
  if (live || ReplaySelfDestructRequested(wordIndex)) g_PlayerHp = -1;
}

// Set by a presenting frame: the screen is to be cleared before the next frame draws.
bool g_ClearOwed = false;

// Slow playback, the skill's slow motion, pacing and presentation.
void WaitAndPresent() {
  if (g_PlayerHp < 0 && SlowPlaybackSpeed(g_ReplaySpeed)) g_ReplaySpeed = kNormalReplaySpeed;
  if (g_ReplayPlayback == 1 && PlaybackFrameSkipped(g_BattleFrame, g_ReplaySpeed)) return;
  if (g_SkillTimer > 0 && g_ReplayPlayback != 1 && g_PlayerHp >= 0)
    WaitVerticalBlank(kSkillSlowTicks);
  if (g_ReplayPlayback == 1 && SlowPlaybackSpeed(g_ReplaySpeed))
    WaitVerticalBlank(g_ReplaySpeed - 3);
  CheckScreenshotKey();
  PaceFrame();
  if (BattleFramePresented(g_BattleFrame, g_SettingDrawSkip, g_SkillTimer)) PresentBackBuffer();
  g_ClearOwed = true;
}

// The clear owed by the last frame, made before the background unless the background replaces
// every pixel anyway. Nothing draws between the two: the battle loop runs the next frame at
// once, whose first drawing is the background, and the owing frame left the blend mode opaque.
void ClearUnlessBackgroundCovers() {
  if (g_ClearOwed && !DrawingSkipped() && !StageBackgroundCoversScreen()) ClearDrawTarget();
  g_ClearOwed = false;
}

} // namespace

void ShuffleBossRushOrder() {
  for (g_WorkIndex = 0; g_WorkIndex < BOSS_RUSH_ORDER_COUNT; ++g_WorkIndex) {
    g_WorkValue = RandomUpTo(BOSS_RUSH_ORDER_COUNT - 1);
    // i scans over the entries taken so far move the candidate past every one of them.
    for (int pass = 0; pass < g_WorkIndex; ++pass)
      for (int j = 0; j < g_WorkIndex; ++j)
        if (g_BossRushOrder[j] == g_WorkValue)
          g_WorkValue = (g_WorkValue + 1) % BOSS_RUSH_ORDER_COUNT;
    g_BossRushOrder[g_WorkIndex] = g_WorkValue;
  }
}

int InitBattle() {
  g_LevelUpsCredited = 0;
  g_ItemDropCount = 0;
  g_ScoreCutPercent = g_Exp / kScoreCutExpStep + (g_Exp % kScoreCutExpStep != 0 ? 1 : 0);
  if (g_ScoreCutPercent > kScoreCutMax) g_ScoreCutPercent = kScoreCutMax;
  g_GaugeFullLatch = 0;
  ResetShip();
  ResetGauges();
  ResetSkillAndBarrier();
  ResetPools();
  ResetCounters();
  ShuffleBossRushOrder();
  g_BossRushTomatoes = kBossRushStartTomatoes;
  g_BossRushDefeated = 0;
  g_BossRushTimer = kBossRushStartTimer;
  return 0;
}

int EndBattle() {
  g_BattleEndRequest = 1;
  return 0;
}

void ChooseOpeningScene() {
  g_SceneId = 0;
  if (g_StageId < 0 || g_StageId >= kStoryStageCount || g_ReplayPlayback == 1) return;
  if (g_StoryProgress[g_StageId] != 0) return;
  // Marked seen before it plays, so that leaving the battle early does not replay it.
  g_SceneId = 3 * g_StageId + 1;
  g_StoryProgress[g_StageId] = 1;
}

int RunBattleFrame() {
  UpdatePlayerStats();
  bool inputRead = false;
  if (InControl()) {
    ReadBattleInput();
    inputRead = true;
  }
  ClearUnlessBackgroundCovers();
  DrawStageBackground();
  if (InControl()) ActivateSkill();
  if (InControl()) MovePlayer();
  DrawPlayer();
  if (InControl()) FireWeapons();
  UpdatePlayerShots();
  // While the decoy skill runs the enemies and bullets aim at the decoy.
  DrawDecoy();
  LendPositionToDecoy();
  RunStageScript();
  UpdateEnemies();
  UpdateEnemyBullets();
  TakePositionBackFromDecoy();
  if (InControl()) CollidePlayerEnemies();
  if (InControl()) CollidePlayerBullets();
  if (InControl()) CollideShotsEnemies();
  if (InControl()) EraseBulletsByShots();
  // A skill moves every shot twice and lets a piercing shot hit the same enemy again.
  if (g_SkillTimer >= 1) {
    UpdatePlayerShots();
    for (g_WorkIndex = 0; g_WorkIndex < ENEMY_SLOT_COUNT; ++g_WorkIndex)
      g_EnemyHitMask[g_WorkIndex] = 0;
  }
  if (g_SkillTimer >= 1 && InControl()) CollideShotsEnemies();
  if (InControl()) RegenerateGauges();
  if (g_ClearTimer == 0) DrawBattleGauges();
  UpdatePlayerDeath();
  if (g_DeathTimer == 0) UpdateClearFlyOut();
  if (g_BattleScore < 0) g_BattleScore = 0;
  UpdateLevelAndStatusBar();
  if (g_SettingPopupView != 2) UpdateReinforcementPopups();
  UpdateBattleTimers();

  if (g_PlayerY10 >= BATTLE_END_Y10) EndBattle();
  if (g_BattleEndRequest == 1) return 1; // the rest of the frame is left out

  HandleSelfDestruct(inputRead);
  DrawHitBoxOverlay();
  HandlePause();
  SetBlendMode(0, 0);
  WaitAndPresent();
  QuitIfAsked();
  return 0;
}

void FinishBattle() {
  g_BattleScore = FinalBattleScore(g_BattleScore, g_PlayerHp);
  if (BattleEndsWithResultScreen() && g_ResultScreenHook != nullptr) g_ResultScreenHook();
  ApplyEndOfBattleRules();
}

void ApplyEndOfBattleRules() {
  if (g_SettingExpConversion == 1 && g_StageId < kStageCount) {
    AddClamped(&g_Capital, int64_t(kExpToCapital) * g_Exp); // never wraps to a negative capital
    g_Exp = 0;
  }
  g_LifetimeKills += g_BattleKills;
  if (g_SettingBgmOff == 0 && g_StageId < kStageCount) {
    const int track = MUSIC_MENU_FIRST + RandomUpTo(kMenuTrackDraw);
    PlayMusicHandle(g_MusicHandles[track], kPlayLoop);
  }
  if (g_StageId == kBossRushId) g_Coins += kBossRushCoinRefund - g_BossRushDefeated;
  // A playback's results are thrown away with the state saved before it.
  if (g_ReplayPlayback == 1) LoadGameData();
}

void BeginNewBattle(int stageId, int record) {
  g_Level = 0;
  g_StageId = stageId;
  SeedRandom(GetClockSeconds());
  g_RunSeed = RandomUpTo(RUN_SEED_MAX);
  g_ReplayStartExp = g_Exp;
  g_ReplayStageId = record == 1 ? stageId : 0;
  g_ReplayRecording = record == 1 ? 1 : 0;
  g_ReplayPlayback = 0;
  SeedRandom(g_RunSeed);
}

int RunBattle() {
  InitBattle();
  ChooseOpeningScene();
  if (g_SceneId != 0) PlayStoryScene();
  while (RunBattleFrame() == 0) {
  }
  FinishBattle();
  return 0;
}

bool BattleEndsWithResultScreen() { return g_DeathTimer == 0 && g_StageId < kStageCount; }

int FinalBattleScore(int score, int playerHp) {
  if (score <= 0) score = 1;
  if (playerHp < 0) score = 0;
  return score;
}

bool BattleFramePresented(int frame, int drawSkip, int skillTimer) {
  return frame % 2 == 0 || drawSkip == 0 || skillTimer > 0;
}

bool PlaybackFrameSkipped(int frame, int replaySpeed) {
  int divisor = replaySpeed / 4;
  if (divisor <= 1) return false; // every frame shows: no division at the normal speed
  return frame % divisor != 0;
}

// With drawing switched off only the register is left as the loops below leave it.
void DrawHitBoxOverlay() {
  if (DrawingSkipped()) {
    const int enemyView = g_SettingEnemyHitboxView;
    if (g_SettingShotHitboxView >= 2) g_CurrentSlot = BULLET_SLOT_COUNT;
    else if (g_SettingShotHitboxView % 2 == 1) g_CurrentSlot = SHOT_SLOT_COUNT;
    else if (enemyView >= 1 && enemyView <= 3) g_CurrentSlot = ENEMY_SLOT_COUNT;
    SetBlendMode(2, 255);
    SetDrawTint(255, 255, 255);
    return;
  }
  SetBlendMode(2, 255);
  const int shipImage = g_BulletSprites[kOverlayCell];
  if (g_Barrier > 0) SetDrawTint(255, 0, 0);
  else SetDrawTint(0, 255, 0);
  const int w = g_PlayerHitWidth, h = g_PlayerHitHeight;
  DrawImageStretched(g_PlayerX - w / 2, g_PlayerY - h / 2, g_PlayerX + w / 2 + w % 2,
                     g_PlayerY + h / 2 + h % 2, shipImage, 1);
  const int enemyView = g_SettingEnemyHitboxView;
  if (enemyView >= 1 && enemyView <= 3) {
    const int image = g_BulletSprites[kEnemyOverlayCell[enemyView - 1]];
    for (g_CurrentSlot = 0; g_CurrentSlot < ENEMY_SLOT_COUNT; ++g_CurrentSlot) {
      const int i = g_CurrentSlot;
      if (g_EnemyContactDamage[i] <= 0) continue;
      if (g_EnemyFlags[i] & ENEMY_FLAG_HARMLESS) SetDrawTint(0, 255, 255);
      else SetDrawTint(255, 0, 0);
      DrawCentredBox(g_EnemyX[i], g_EnemyY[i], g_EnemyHitWidth[i], g_EnemyHitHeight[i], image);
    }
  }
  SetDrawTint(0, 255, 0);
  if (g_SettingShotHitboxView % 2 == 1) {
    for (g_CurrentSlot = 0; g_CurrentSlot < SHOT_SLOT_COUNT; ++g_CurrentSlot) {
      const int i = g_CurrentSlot;
      if (g_ShotPower[i] >= 1)
        DrawCentredBox(g_ShotX[i], g_ShotY[i], g_ShotHitWidth[i], g_ShotHitHeight[i], shipImage);
    }
  }
  if (g_SettingShotHitboxView >= 2) {
    for (g_CurrentSlot = 0; g_CurrentSlot < BULLET_SLOT_COUNT; ++g_CurrentSlot) {
      const int i = g_CurrentSlot;
      if (g_BulletPower[i] >= 1)
        DrawCentredBox(g_BulletX[i], g_BulletY[i], g_BulletHitWidth[i], g_BulletHitHeight[i],
                       shipImage);
    }
  }
  SetDrawTint(255, 255, 255);
}
