// The ship's per-frame stats, the quick dash, movement, and the ship, its afterimages and the
// decoy on screen.
#include "battle/ship.h"

#include "battle/battle_input.h"
#include "common/slot_lanes.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"

namespace {

constexpr int SHIP_SPRITE = 0;
constexpr int TRAIL_CELL = 4;
constexpr int TRAIL_LIFE = 10;
constexpr int TRAIL_OFFSET = 20;
constexpr int AFTERIMAGE_CLEAR_FRAME = 160; // the fly-out lays afterimages after this frame
constexpr int DASH_STEP_STRAIGHT = 700;     // tenths per dash level, one or three directions
constexpr int DASH_STEP_DIAGONAL = 500;     // tenths per dash level, two or four directions

// Packs the held directions into one pattern: with each flag 0 or 1, up is 1, down 2, left 4 and
// right 8, so up with right gives 9. The quick dash compares these patterns across frames.
int DirectionPattern() { return g_DirUp + 2 * g_DirDown + 4 * g_DirLeft + 8 * g_DirRight; }

// The attack bonus of the energy ability: force x level x energy / (sum of caps) / 10. The
// three energies are summed as floats and truncated once.
int EnergyAttackBonus(int level) {
  const float energy = g_SlotEnergy[0] + g_SlotEnergy[1] + g_SlotEnergy[2];
  const int held = int(energy);
  const int caps = g_SlotEnergyMax[0] + g_SlotEnergyMax[1] + g_SlotEnergyMax[2];
  // Each division truncates in turn; e.g. force 100, level 2, 150 energy held and caps summing to
  // 300 give 100 x 2 x 150 / 300 / 10 = 10.
  return g_Force * level * held / caps / 10;
}

// The ship's box may touch the screen's edges but not cross them; the upper bound is applied
// first.
int ClampTenths(int value, int box, int extent) {
  // Half the box in pixels is 5 x box in tenths; e.g. an extent of 640 and a box of 6 keep the
  // value in 30..6370.
  if (value > extent * 10 - 5 * box) return extent * 10 - 5 * box;
  if (value < 5 * box) return 5 * box;
  return value;
}

} // namespace

// An odd count is a straight move: one direction, or three where two cancel.
int HeldDirectionCount() { return g_DirUp + g_DirDown + g_DirLeft + g_DirRight; }

void UpdateQuickDash() {
  const int level = g_AbilityLevel[ABILITY_QUICK_DASH];
  const int held = HeldDirectionCount();
  if (g_DashCooldown <= 0 && level > 0) {
    // While a direction stays held before any release, the pattern and the window are taken again
    // each frame, so the window counts from the last held frame.
    if (held > 0 && g_DashReleased == 0) {
      g_DashPattern = DirectionPattern();
      g_DashWindow = DASH_WINDOW_FRAMES;
      g_DashReleased = 0;
    }
    if (held == 0) g_DashReleased = 1;
  }
  g_DashCooldown -= 1;
  g_DashWindow -= 1;
  if (g_DashReleased == 1 && g_DashWindow > 0 && DirectionPattern() == g_DashPattern) {
    // E.g. level 1 and one direction: 2 x 700 = 1400 tenths (140 pixels); two directions move 1000
    // tenths on each axis.
    const int jump = (level + 1) * (held % 2 == 1 ? DASH_STEP_STRAIGHT : DASH_STEP_DIAGONAL);
    if (g_DirUp) g_PlayerY10 -= jump;
    if (g_DirDown) g_PlayerY10 += jump;
    if (g_DirLeft) g_PlayerX10 -= jump;
    if (g_DirRight) g_PlayerX10 += jump;
    g_DashWindow = 0;
    g_DashCooldown = DASH_COOLDOWN_FRAMES;
  }
  // Cleared only after the jump test, so the frame in which the same pattern is pressed again
  // still sees the release.
  if (held > 0) g_DashReleased = 0;
}

int UpdatePlayerStats() {
  // Every stat starts again from its base each frame, so the bonuses below never build up across
  // frames.
  g_AttackPower = g_Force;
  g_MoveSpeed = g_Vernier;
  g_SpeedStat = g_Vernier;
  g_CarryStat = g_Force;
  if (g_PlayerHp > PlayerHpCap()) g_PlayerHp = PlayerHpCap();

  // E.g. force 100, level 3 and 40 percent HP: 100 x 3 x 60 / 1000 = 18.
  const int lowHpBonus =
      g_Force * g_AbilityLevel[ABILITY_LOW_HP_ATTACK] * (100 - PlayerHpPercent()) / 1000;
  g_AttackPower += lowHpBonus;
  g_CarryStat += lowHpBonus;
  const int energyBonus = EnergyAttackBonus(g_AbilityLevel[ABILITY_ENERGY_ATTACK]);
  g_AttackPower += energyBonus;
  g_CarryStat += energyBonus;

  const int idleLevel = g_AbilityLevel[ABILITY_IDLE_BONUS];
  if (g_MoveHoldoff <= 0) g_SpeedStat += g_SpeedStat * idleLevel / 20;
  if (g_FireHoldoff <= 0) g_MoveSpeed = (idleLevel + 20) * g_MoveSpeed / 20;
  if (g_SkillTimer > 0) g_MoveSpeed *= 2;

  int box = SHIP_BASE_BOX - g_AbilityLevel[ABILITY_SMALL_BOX];
  if (box < 0) box = 0;
  g_PlayerHitWidth = box;
  g_PlayerHitHeight = box;

  g_DecoyTimer -= 1;
  if (g_SkillTimer > 0) {
    g_SkillTimer -= 1;
    g_SkillGauge = 0;
    if (g_SkillTimer == 0) g_BlinkTimer += SKILL_END_BLINK;
    // Also runs on the frame in which the timer reaches 0, after the end blink is added.
    ApplySkillEffect();
  }
  if (g_CarryStat < 0) g_CarryStat = 0;

  // Runs after the stats, which it does not read, with the dash level read afresh.
  UpdateQuickDash();
  return 0;
}

int MovePlayer() {
  if (g_SettingAnalogStick == 0) {
    // A single direction gets 1.4 x the speed, while two directions get the plain speed on each
    // axis; e.g. speed 50 gives 70 tenths straight and 50 per axis diagonally.
    const int step = HeldDirectionCount() % 2 == 1 ? g_MoveSpeed * 14 / 10 : g_MoveSpeed;
    if (g_DirUp) g_PlayerY10 -= step;
    if (g_DirDown) g_PlayerY10 += step;
    if (g_DirLeft) g_PlayerX10 -= step;
    if (g_DirRight) g_PlayerX10 += step;
  } else {
    g_PlayerX10 += g_MoveSpeed * 14 * g_StickX / 10000;
    g_PlayerY10 += g_MoveSpeed * 14 * g_StickY / 10000;
  }
  // Clamped in tenths first; the pixel positions are the truncated tenths.
  g_PlayerX10 = ClampTenths(g_PlayerX10, g_PlayerHitWidth, FIELD_WIDTH);
  g_PlayerY10 = ClampTenths(g_PlayerY10, g_PlayerHitHeight, FIELD_HEIGHT);
  g_PlayerX = g_PlayerX10 / 10;
  g_PlayerY = g_PlayerY10 / 10;
  return 0;
}

int DrawPlayer() {
  // During a skill, or late in the clear fly-out, one afterimage a frame goes into the ring slot
  // frame % count and lives TRAIL_LIFE frames.
  if (g_SkillTimer > 0 || g_ClearTimer > AFTERIMAGE_CLEAR_FRAME) {
    const int i = g_BattleFrame % PLAYER_TRAIL_COUNT;
    if (HeldDirectionCount() == 0 || g_ClearTimer > 0) {
      g_TrailX[i] = g_PlayerX - TRAIL_OFFSET;
      g_TrailY[i] = g_PlayerY;
    } else {
      // Behind the direction of travel.
      g_TrailX[i] = g_PlayerX + TRAIL_OFFSET * g_DirLeft - TRAIL_OFFSET * g_DirRight;
      g_TrailY[i] = g_PlayerY + TRAIL_OFFSET * g_DirUp - TRAIL_OFFSET * g_DirDown;
    }
    g_TrailLife[i] = TRAIL_LIFE;
  }
  // The afterimages live only around a skill: most frames pass over ten spent ones.
  for (int i = NextSlotInUse(g_TrailLife, 0, PLAYER_TRAIL_COUNT); i < PLAYER_TRAIL_COUNT;
       i = NextSlotInUse(g_TrailLife, i + 1, PLAYER_TRAIL_COUNT)) {
    SetBlendMode(2, 255);
    DrawImageRotated(g_TrailX[i], g_TrailY[i], g_TrailLife[i] / 5, g_BattleFrame + i,
                     g_BulletSprites[TRAIL_CELL], 1, 0);
    g_TrailLife[i] -= 1;
    SetBlendMode(0, 0);
  }

  // A full skill gauge tints the ship; the tint is set back to white after the draw.
  const bool ready = g_SkillGauge >= g_SkillCost;
  if (ready) SetDrawTint(0, 255, 255);
  double scale = 1.0;
  if (SkillRuns(STONE_ARIES)) scale = 0.1;
  if (SkillRuns(STONE_TAURUS)) scale = 3.0;
  // While blinking, the ship shows on one frame in three.
  if (g_BlinkTimer == 0 || g_BattleFrame % 3 == 0)
    DrawImageRotated(g_PlayerX, g_PlayerY, scale, 0.0, g_SpriteImages[SHIP_SPRITE], 1, 0);
  if (ready) SetDrawTint(255, 255, 255);
  return 0;
}

int DrawDecoy() {
  if (g_DecoyTimer < 1) return 0;
  SetBlendMode(2, 255);
  const float angle = float(g_BattleFrame * 5) * DEGREE_UNIT;
  DrawImageRotated(g_DecoyPosX, g_DecoyPosY, 1.0, angle, g_SpriteImages[SHIP_SPRITE], 1, 0);
  SetBlendMode(0, 0);
  return 0;
}

void LendPositionToDecoy() {
  // While the decoy is active, the pixel position holds the decoy's, so whatever reads it in
  // between sees the decoy.
  if (g_DecoyActive != 1) return;
  g_PlayerX = g_DecoyX;
  g_PlayerY = g_DecoyY;
}

void TakePositionBackFromDecoy() {
  if (g_DecoyActive != 1) return;
  // The tenths are never touched by the lending, so rebuilding from them restores the ship's own
  // position.
  g_PlayerX = g_PlayerX10 / 10;
  g_PlayerY = g_PlayerY10 / 10;
  g_DecoyActive = 0;
}
