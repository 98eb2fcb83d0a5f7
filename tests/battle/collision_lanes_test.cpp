// The collision passes test eight slots at a time where the processor has AVX2 and four
// elsewhere: on crowded fields both must find the same touches in the same order and leave
// every value alike, also for shared edges, sizes of zero and below, hits that leave the
// search in the middle of a block, and the slots at the end of each pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "battle/collisions.h"
#include "battle/ship_fixture.h"

namespace {

// A field drawn from `seed`: objects on a coarse grid around the ship, so that many boxes
// share an edge with the ship's or with each other's, with sizes from -4 up.
void CrowdedField(uint32_t seed) {
  std::mt19937 gen(seed);
  const auto pick = [&gen](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(gen);
  };
  ResetShipField();
  const int round = pick(0, 3);
  PutShipAt(100 + pick(-2, 2) * 5, 100 + pick(-2, 2) * 5, pick(0, 25), pick(0, 25));
  if (round == 1) { // ramming: every touching body, from wherever the last hit left the search
    g_StarStoneId = STONE_SERPENTARIUS;
    g_SkillTimer = 5;
  } else if (round == 2) { // absorbing: every touching bullet
    g_StarStoneId = STONE_PISCES;
    g_SkillTimer = 5;
  }
  const auto coord = [&] { return 100 + pick(-8, 8) * 5 + pick(0, 1); };
  const auto size = [&] { return pick(0, 9) == 0 ? pick(-4, 0) : pick(1, 12) * 2 + pick(0, 1); };
  const int enemies = pick(0, ENEMY_SLOT_COUNT);
  for (int n = 0; n < enemies; ++n) {
    const int e = pick(0, 3) == 0 ? pick(ENEMY_SLOT_COUNT - 9, ENEMY_SLOT_COUNT - 1)
                                  : pick(0, ENEMY_SLOT_COUNT - 1);
    PutEnemy(e, coord(), coord(), size(), size());
    g_EnemyHp[e] = pick(-3, 120);
    g_EnemyContactDamage[e] = pick(0, 4) == 0 ? 0 : pick(1, 40);
    g_EnemyFlags[e] = pick(0, 5) == 0 ? ENEMY_FLAG_SHOT_IMMUNE : 0;
    if (pick(0, 5) == 0) g_EnemyFlags[e] |= ENEMY_FLAG_HARMLESS;
    g_EnemyHitMask[e] = pick(0, 7);
  }
  const int bullets = pick(0, BULLET_SLOT_COUNT);
  for (int n = 0; n < bullets; ++n) {
    const int b = pick(0, 3) == 0 ? pick(BULLET_SLOT_COUNT - 9, BULLET_SLOT_COUNT - 1)
                                  : pick(0, BULLET_SLOT_COUNT - 1);
    PutBullet(b, pick(-1, 30), coord(), coord(), size());
    g_BulletHitHeight[b] = size();
    g_BulletCode[b] = pick(0, 3) == 0 ? 1 : pick(0, 2) * 10;
  }
  const int shots = pick(0, SHOT_SLOT_COUNT);
  for (int n = 0; n < shots; ++n) {
    const int s = pick(0, 3) == 0 ? pick(SHOT_SLOT_COUNT - 9, SHOT_SLOT_COUNT - 1)
                                  : pick(0, SHOT_SLOT_COUNT - 1);
    PutShot(s, 1 + 2 * pick(0, 3), pick(-1, 90), coord(), coord(), size());
    g_ShotHitHeight[s] = size();
    g_ShotAttr[s] = pick(0, 3);
    g_ShotCarry[s] = pick(0, 250);
  }
  g_Barrier = pick(0, 1) * 40;
  g_BlinkTimer = pick(0, 5) == 0 ? 3 : 0;
}

// Every value the passes write, in one list.
std::vector<int64_t> PassOutcome() {
  CollidePlayerEnemies();
  std::vector<int64_t> out = {g_CurrentSlot};
  CollidePlayerBullets();
  out.push_back(g_CurrentSlot);
  CollideShotsEnemies();
  out.insert(out.end(), {g_CurrentSlot, g_NewSlot});
  EraseBulletsByShots();
  out.insert(out.end(), {g_CurrentSlot, g_NewSlot, g_PlayerHp, g_Barrier, g_BlinkTimer,
                         g_CutBulletCount, g_AbilityLevel[ABILITY_BARRIER_ABSORB]});
  for (int e = 0; e < ENEMY_SLOT_COUNT; ++e) out.insert(out.end(), {g_EnemyHp[e], g_EnemyHitMask[e]});
  for (int b = 0; b < BULLET_SLOT_COUNT; ++b) out.push_back(g_BulletPower[b]);
  for (int s = 0; s < SHOT_SLOT_COUNT; ++s) out.insert(out.end(), {g_ShotPower[s], g_ShotCarry[s]});
  for (float energy : g_SlotEnergy) out.push_back(int64_t(energy));
  return out;
}

TEST(CollisionLanes, EightAndFourLanesLeaveTheSameField) {
  if (UseWideCollisionLanes(1) == 0) GTEST_SKIP() << "no AVX2: the passes take four lanes only";
  int hits = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    CrowdedField(seed);
    UseWideCollisionLanes(0);
    const std::vector<int64_t> four = PassOutcome();
    CrowdedField(seed);
    UseWideCollisionLanes(1);
    const std::vector<int64_t> eight = PassOutcome();
    ASSERT_EQ(eight, four) << "seed " << seed;
    hits += g_CutBulletCount > 0 && g_PlayerHp < 200;
  }
  EXPECT_GT(hits, 40); // the fields are crowded enough for hits of every kind
}

} // namespace
