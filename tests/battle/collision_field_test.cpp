// The shot passes on random crowded fields against the plain nested loop over both pools that
// they must equal: every shot in slot order against every candidate in slot order, with the
// hit rules applied at each touch. Each field is run through both and every value either may
// change is compared, with the work registers they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "battle/collisions.h"
#include "battle/ship_fixture.h"

namespace {

struct FieldState {
  std::vector<int> enemyHp, enemyHitMask, shotPower, shotCarry, bulletPower;
  int cut = 0, currentSlot = 0, newSlot = 0;
  bool operator==(const FieldState& o) const {
    return enemyHp == o.enemyHp && enemyHitMask == o.enemyHitMask && shotPower == o.shotPower &&
           shotCarry == o.shotCarry && bulletPower == o.bulletPower && cut == o.cut &&
           currentSlot == o.currentSlot && newSlot == o.newSlot;
  }
};

FieldState Snapshot() {
  FieldState f;
  f.enemyHp.assign(g_EnemyHp, g_EnemyHp + ENEMY_SLOT_COUNT);
  f.enemyHitMask.assign(g_EnemyHitMask, g_EnemyHitMask + ENEMY_SLOT_COUNT);
  f.shotPower.assign(g_ShotPower, g_ShotPower + SHOT_SLOT_COUNT);
  f.shotCarry.assign(g_ShotCarry, g_ShotCarry + SHOT_SLOT_COUNT);
  f.bulletPower.assign(g_BulletPower, g_BulletPower + BULLET_SLOT_COUNT);
  f.cut = g_CutBulletCount;
  f.currentSlot = g_CurrentSlot;
  f.newSlot = g_NewSlot;
  return f;
}

bool Touch(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return BoxesTouch(CentredBox(ax, ay, aw, ah), CentredBox(bx, by, bw, bh));
}

void PlainShotsEnemies() {
  bool any = false;
  for (int s = 0; s < SHOT_SLOT_COUNT; ++s) {
    if (g_ShotPower[s] <= 0 || g_ShotHitWidth[s] <= 0) continue;
    any = true;
    const bool pierces = (g_ShotAttr[s] & SHOT_ATTR_PIERCE) != 0;
    for (int e = 0; e < ENEMY_SLOT_COUNT; ++e) {
      if (g_EnemyContactDamage[e] == 0 || g_EnemyHp[e] <= 0 || g_EnemyHitWidth[e] == 0 ||
          (g_EnemyFlags[e] & ENEMY_FLAG_SHOT_IMMUNE) != 0)
        continue;
      if (!Touch(g_ShotX[s], g_ShotY[s], g_ShotHitWidth[s], g_ShotHitHeight[s], g_EnemyX[e],
                 g_EnemyY[e], g_EnemyHitWidth[e], g_EnemyHitHeight[e]))
        continue;
      const int bits = WeaponSlotMaskBits(g_ShotType[s]);
      if (pierces && (g_EnemyHitMask[e] & bits) != 0) continue;
      const int power = g_ShotPower[s];
      if (!pierces) {
        if (g_ShotCarry[s] > SHOT_CARRY_MAX) g_ShotCarry[s] = SHOT_CARRY_MAX;
        const int rest = (power - g_EnemyHp[e]) * g_ShotCarry[s] / SHOT_CARRY_MAX;
        g_ShotPower[s] = rest < 0 ? 0 : rest;
      }
      g_EnemyHp[e] -= power;
      g_EnemyHitMask[e] |= bits;
      if (bits == 0) g_EnemyHitMask[e] += HIT_MASK_OTHER;
    }
  }
  if (any) g_NewSlot = ENEMY_SLOT_COUNT;
  g_CurrentSlot = SHOT_SLOT_COUNT;
}

void PlainEraseBullets() {
  bool any = false;
  for (int s = 0; s < SHOT_SLOT_COUNT; ++s) {
    if (g_ShotPower[s] <= 0 || g_ShotHitWidth[s] <= 0) continue;
    if (g_ShotAttr[s] != 2 && g_ShotAttr[s] != 3) continue;
    any = true;
    for (int b = 0; b < BULLET_SLOT_COUNT; ++b) {
      if (g_BulletPower[b] <= 0 || g_BulletHitWidth[b] <= 0 ||
          !BulletCodeErasable(g_BulletCode[b]))
        continue;
      if (!Touch(g_ShotX[s], g_ShotY[s], g_ShotHitWidth[s], g_ShotHitHeight[s], g_BulletX[b],
                 g_BulletY[b], g_BulletHitWidth[b], g_BulletHitHeight[b]))
        continue;
      g_BulletPower[b] = 0;
      g_CutBulletCount += 1;
    }
  }
  if (any) g_NewSlot = BULLET_SLOT_COUNT;
  g_CurrentSlot = SHOT_SLOT_COUNT;
}

// A field of `shots`, `enemies` and `bullets` slots in use (some with values that take them
// out: no width, no power, dead, immune, unerasable), crowded into an area of `spread` pixels
// so that many boxes touch, some sizes odd, some heights 0 or below. The same seed lays the
// same field.
void RandomField(unsigned seed, int shots, int enemies, int bullets, int spread) {
  ResetShipField();
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto slots = [&](int count, int used) {
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i) all[i] = i;
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(used);
    return all;
  };
  const int types[] = {1, 3, 5, 9, 1};
  for (int s : slots(SHOT_SLOT_COUNT, shots)) {
    PutShot(s, types[pick(0, 4)], pick(-2, 60), pick(0, spread), pick(0, spread), pick(-1, 24));
    g_ShotHitHeight[s] = pick(-3, 24);
    g_ShotAttr[s] = pick(0, 7);
    g_ShotCarry[s] = pick(0, 260);
  }
  for (int e : slots(ENEMY_SLOT_COUNT, enemies)) {
    PutEnemy(e, pick(0, spread), pick(0, spread), pick(-1, 40), pick(-2, 40));
    g_EnemyContactDamage[e] = pick(-1, 3) * 10;
    g_EnemyHp[e] = pick(-5, 80);
    g_EnemyFlags[e] = pick(0, 3) == 0 ? ENEMY_FLAG_SHOT_IMMUNE : pick(0, 1) * ENEMY_FLAG_HARMLESS;
    g_EnemyHitMask[e] = pick(0, 7);
  }
  for (int b : slots(BULLET_SLOT_COUNT, bullets)) {
    PutBullet(b, pick(-1, 20), pick(0, spread), pick(0, spread), pick(-1, 16));
    g_BulletHitHeight[b] = pick(-2, 16);
    g_BulletCode[b] = pick(0, 1200);
  }
  g_CurrentSlot = -7;
  g_NewSlot = -9;
}

TEST(CollisionField, ShotPassesGoAsThePlainNestedLoop) {
  struct Case {
    int shots, enemies, bullets, spread;
  } cases[] = {
      {0, 30, 50, 200},     {1, 1, 1, 10},        {20, 14, 100, 640}, {60, 40, 150, 300},
      {200, 100, 200, 120}, {200, 100, 200, 640}, {5, 100, 0, 60},    {150, 3, 200, 80},
      {3, 0, 200, 40},      {4, 100, 200, 20},
  };
  unsigned seed = 2024;
  int hitFields = 0, cutFields = 0;
  for (const Case& c : cases) {
    for (int round = 0; round < 40; ++round, ++seed) {
      RandomField(seed, c.shots, c.enemies, c.bullets, c.spread);
      const FieldState before = Snapshot();
      PlainShotsEnemies();
      const FieldState plainHits = Snapshot();
      PlainEraseBullets();
      const FieldState plainBoth = Snapshot();
      hitFields += plainHits.enemyHp != before.enemyHp;
      cutFields += plainBoth.cut != 0;

      RandomField(seed, c.shots, c.enemies, c.bullets, c.spread);
      CollideShotsEnemies();
      ASSERT_TRUE(Snapshot() == plainHits) << "shots against enemies, field " << seed;
      EraseBulletsByShots();
      ASSERT_TRUE(Snapshot() == plainBoth) << "erasing, field " << seed;
    }
  }
  // The fields are crowded enough that both passes have work in most of them.
  EXPECT_GT(hitFields, 200);
  EXPECT_GT(cutFields, 200);
}

} // namespace
