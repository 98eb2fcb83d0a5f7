// The ten pickup items, enemy types 192..201: they drift across the field in enemy slots, cannot
// be shot and do not hurt, and give their effect once when the ship comes near. The score
// crystal (199) first flies away from the ship and is then drawn back to it.
#include <cmath>

#include "common/screen_utils.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

constexpr int kItemFirst = 192;
constexpr int kBossRushStageId = 19;

constexpr int kItemContactDamage = 10; // marks the slot in use; the empty box never deals it
constexpr int kItemHp = 50;
constexpr int kDriftSpeed = 2;
constexpr int ITEM_TOMATODriftSpeed = 3;
constexpr int kReach = 24;             // an item is collected this far beyond the ship's box
constexpr int kHaloCell = 4;           // cell of g_BulletSprites behind every item
constexpr int kHaloDegreesPerFrame = 20;
constexpr int kFirstIconCell = 59;     // g_ShotSprites cell of item 192; the others follow
constexpr int kFirstCounter = 190;     // g_KillCounts element of item 192; the others follow

// Crystal motion.
constexpr int kCrystalHomingFrame = 7200; // after it every crystal flies at the ship
constexpr int kCrystalHomingSpeed = 20;
constexpr int kCrystalStepFrames = 10;    // its drift speed changes every 10 frames of age
constexpr int kCrystalMinAgeToLeave = 100;

constexpr int kSkillCostFloor = 30000;
constexpr int kStoneAbility = 10;   // latent ability that lengthens the star-stone skill

int ItemOf(int type) { return type - kItemFirst; }

// The first free slot filled with what every item shares, then counted live. Returns 0 with
// nothing changed when the pool is full.
int SpawnItem(int type, int vx, int vy, int paramA, int paramC) {
  if (FindFreeEnemySlot() == 0) return 0;
  EnemySpawnValues v{};
  v.type = type;
  v.contactDamage = kItemContactDamage;
  v.hp = kItemHp;
  v.x = g_SpawnX;
  v.y = g_SpawnY;
  v.vx = vx;
  v.vy = vy;
  v.paramA = paramA;
  v.paramC = paramC;
  FillEnemySlot(v);
  return 1;
}

// The drift an item takes from its spawn position: in from the left or right edge, down from
// the top edge, and up from anywhere else.
int SpawnDriftingItem(int type) {
  const int speed = type == ITEM_TOMATO ? ITEM_TOMATODriftSpeed : kDriftSpeed;
  int vx = 0, vy = 0;
  if (g_SpawnX == 0) vx = speed;
  else if (g_SpawnX == FIELD_WIDTH) vx = -speed;
  else if (g_SpawnY == 0) vy = speed;
  else vy = -speed;
  return SpawnItem(type, vx, vy, 0, 0);
}

// The ship's own position in whole pixels: the decoy never collects an item.
int ShipX() { return g_PlayerX10 / 10; }
int ShipY() { return g_PlayerY10 / 10; }

void DrawItem(int cell, double scale) {
  const int slot = g_CurrentSlot;
  const float haloAngle = float(g_BattleFrame * kHaloDegreesPerFrame) * DEGREE_UNIT;
  SetBlendMode(2, 255);
  SetDrawTint(255, 255, 0);
  DrawImageRotated(g_EnemyX[slot], g_EnemyY[slot], scale, haloAngle, g_BulletSprites[kHaloCell],
                   1, 0);
  SetDrawTint(255, 255, 255);
  SetBlendMode(0, 0);
  DrawImageRotated(g_EnemyX[slot], g_EnemyY[slot], scale, 0.0, g_ShotSprites[cell], 1, 0);
}

void CapPlayerHp() {
  const int maxHp = PlayerHpCap();
  if (g_PlayerHp > maxHp) g_PlayerHp = maxHp;
}

void AddToEveryEnergy(float amount) {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) g_SlotEnergy[s] += amount;
}

void AddToEveryEnergyByClass(int perClass) {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    g_SlotEnergy[s] += float(perClass * g_SlotRegenClass[s]);
}

void RestoreBarrier() {
  g_Barrier = g_Armor / 10 + 30;
  g_BarrierRecharging = 0;
}

void FillSkillGaugeAndLengthenSkill() {
  g_SkillGauge = g_SkillCost;
  const int stoneLevel = g_AbilityLevel[kStoneAbility];
  if (g_SkillTimer > 0) g_SkillTimer += (stoneLevel + 16) * g_StarStoneTime / 30;
  const int fullDuration = (stoneLevel + 16) * g_StarStoneTime / 20;
  if (g_SkillTimer > fullDuration) g_SkillTimer = fullDuration;
}

void ZeroEveryEnemyHp() {
  for (g_WorkValue = 0; g_WorkValue < ENEMY_SLOT_COUNT; ++g_WorkValue) g_EnemyHp[g_WorkValue] = 0;
}

void ApplyItemEffect(int type) {
  switch (type) {
    case ITEM_PUDDING:
      g_PlayerHp += 50;
      CapPlayerHp();
      break;
    case ITEM_FIFTEEN_SHORT:
      g_PlayerHp += g_Armor / 5 + g_Level;
      CapPlayerHp();
      break;
    case ITEM_DRAGON_KILLER: AddToEveryEnergy(1000.0f); break;
    case ITEM_SOUDAN: AddToEveryEnergyByClass(200); break;
    case ITEM_NINETY_NINE_BOX:
      AddToEveryEnergyByClass(100);
      g_PlayerHp += PlayerMaxHp() / 10;
      CapPlayerHp();
      break;
    case ITEM_APPLE: FillSkillGaugeAndLengthenSkill(); break;
    case ITEM_GOGGLES:
      g_BossHpDetail = 1;
      g_BlinkTimer += 180;
      RestoreBarrier();
      ZeroEveryEnemyHp();
      break;
    case ITEM_EXP: AddExp(1000); break;
    case ITEM_TOMATO:
      g_PlayerHp += 999;
      CapPlayerHp();
      AddToEveryEnergy(99999.0f);
      g_BossHpDetail = 1;
      AddExp(1000);
      g_SkillCost /= 2;
      if (g_SkillCost < kSkillCostFloor) g_SkillCost = kSkillCostFloor;
      g_SkillGauge = g_SkillCost;
      RestoreBarrier();
      g_BossRushTomatoes -= 1;
      break;
    default: break;
  }
}

// The end of every collection: slot freed, live count - 1, the item's counter + 1 and the
// pickup sound unless sounds are off.
void FinishCollection(int type) {
  FreeCurrentEnemySlot();
  g_LiveEnemyCount -= 1;
  g_KillCounts[kFirstCounter + ItemOf(type)] += 1;
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[SE_PICKUP], 1, 1);
}

// True when the centre lies strictly inside the ship's box widened by the reach on each side.
bool WithinReachOfShip(int x, int y) {
  const int px = ShipX(), py = ShipY();
  const int halfW = g_PlayerHitWidth / 2 + kReach;
  const int halfH = g_PlayerHitHeight / 2 + kReach;
  return px - halfW < x && x < px + halfW && py - halfH < y && y < py + halfH;
}

// Every item but the crystal, once per frame.
int UpdateDriftingItem() {
  const int slot = g_CurrentSlot;
  const int type = g_EnemyType[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  DrawItem(kFirstIconCell + ItemOf(type), 2.0);
  if (WithinReachOfShip(g_EnemyX[slot], g_EnemyY[slot])) {
    ApplyItemEffect(type);
    if (type != ITEM_TOMATO) g_NoPickupCounter -= 1;
    FinishCollection(type);
    return 0;
  }
  if (OutsideFieldMargin(g_EnemyX[slot], g_EnemyY[slot])) DepartEnemy();
  return 0;
}

} // namespace

int SpawnEnemyType192() { return SpawnDriftingItem(192), 0; }

int SpawnEnemyType193() {
  if (SpawnDriftingItem(193) == 0) return 0;
  if (g_StageId != kBossRushStageId) return 0;
  // The boss rush's repair item: a 99 box drifting sideways toward the ship, kept on the field.
  const int slot = g_NewSlot;
  g_EnemyVy[slot] = 0;
  g_EnemyVx[slot] = g_SpawnX < g_PlayerX ? kDriftSpeed : -kDriftSpeed;
  g_EnemyType[slot] = ITEM_NINETY_NINE_BOX;
  if (g_EnemyX[slot] < 0) g_EnemyX[slot] = 0;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyX[slot] = FIELD_WIDTH;
  if (g_EnemyY[slot] < 0) g_EnemyY[slot] = 0;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyY[slot] = FIELD_HEIGHT;
  return 0;
}

int SpawnEnemyType194() { return SpawnDriftingItem(194), 0; }
int SpawnEnemyType195() { return SpawnDriftingItem(195), 0; }
int SpawnEnemyType196() { return SpawnDriftingItem(196), 0; }
int SpawnEnemyType197() { return SpawnDriftingItem(197), 0; }
int SpawnEnemyType198() { return SpawnDriftingItem(ITEM_GOGGLES), 0; }

int SpawnEnemyType199() {
  // Away from the ship first; the step then turns the drift back toward it.
  const bool shipOnLeft = g_PlayerX < g_SpawnX;
  const int vx = shipOnLeft ? kDriftSpeed : -kDriftSpeed;
  const int step = shipOnLeft ? -1 : 1;
  SpawnItem(ITEM_SCORE_CRYSTAL, vx, 0, g_SpawnPower, step);
  return 0;
}

int SpawnEnemyType200() { return SpawnDriftingItem(ITEM_EXP), 0; }
int SpawnEnemyType201() { return SpawnDriftingItem(ITEM_TOMATO), 0; }

int UpdateEnemyType192() { return UpdateDriftingItem(); }
int UpdateEnemyType193() { return UpdateDriftingItem(); }
int UpdateEnemyType194() { return UpdateDriftingItem(); }
int UpdateEnemyType195() { return UpdateDriftingItem(); }
int UpdateEnemyType196() { return UpdateDriftingItem(); }
int UpdateEnemyType197() { return UpdateDriftingItem(); }
int UpdateEnemyType198() { return UpdateDriftingItem(); }

int UpdateEnemyType199() {
  const int slot = g_CurrentSlot;
  g_EnemyAge[slot] += 1;
  DrawItem(kFirstIconCell + ItemOf(ITEM_SCORE_CRYSTAL), 1.0);
  AimAt(g_EnemyX[slot], g_EnemyY[slot], ShipX(), ShipY());
  const float angle = g_AimAngle;
  const float distance = g_AimDistance;
  const int w = g_PlayerHitWidth;
  if (g_BattleFrame > kCrystalHomingFrame) {
    g_EnemyX[slot] += TruncateToInt(double(std::cos(angle)) * kCrystalHomingSpeed);
    g_EnemyY[slot] += TruncateToInt(double(std::sin(angle)) * kCrystalHomingSpeed);
  } else if (distance < float(3 * w + 30)) {
    // Pulled in, the harder the nearer.
    const int pull = (5 * w + 30 - TruncateToInt(distance)) / 10;
    g_EnemyParamB[slot] = pull;
    g_EnemyX[slot] += TruncateToInt(double(std::cos(angle)) * pull);
    g_EnemyY[slot] += TruncateToInt(double(std::sin(angle)) * pull);
    g_EnemyVx[slot] = 0;
  } else if (g_BattleFrame < kCrystalHomingFrame) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (g_EnemyAge[slot] % kCrystalStepFrames == 0) g_EnemyVx[slot] += g_EnemyParamC[slot];
  }
  // Collected by the distance measured before this frame's move.
  if (distance < float(w + 30)) {
    g_BattleScore += ScoreAfterCut(g_EnemyParamA[slot]);
    FinishCollection(ITEM_SCORE_CRYSTAL);
    return 0;
  }
  const int x = g_EnemyX[slot];
  if ((x < -FIELD_MARGIN || x > FIELD_WIDTH + FIELD_MARGIN) &&
      g_EnemyAge[slot] > kCrystalMinAgeToLeave)
    DepartEnemy();
  return 0;
}

int UpdateEnemyType200() { return UpdateDriftingItem(); }
int UpdateEnemyType201() { return UpdateDriftingItem(); }
