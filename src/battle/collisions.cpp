// The collision passes. Every pass runs its loop in the shared work registers: the ship's
// passes in g_CurrentSlot, the shot passes the shot in g_CurrentSlot and the enemy or bullet
// in g_NewSlot.
#include "battle/collisions.h"

#include <climits>

#include "battle/ship.h"
#include "common/slot_lanes.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

HitBox CentredBox(int x, int y, int width, int height) {
  return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}

HitBox ShipBox() {
  const int w = g_PlayerHitWidth;
  const int h = g_PlayerHitHeight;
  return {g_PlayerX - w / 2, g_PlayerY - h / 2, g_PlayerX + w / 2 + w % 2,
          g_PlayerY + h / 2 + h % 2};
}

bool BoxesTouch(const HitBox& a, const HitBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int WeaponSlotMaskBits(int shotType) {
  int bits = 0;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
    if (g_SlotWeaponType[k] == shotType) bits |= 1 << k;
  return bits;
}

namespace {

// Blink after a hit: (hit-blink level + 10) x damage / 3, formed in that order.
int HitBlink(int damage) {
  return (g_AbilityLevel[ABILITY_HIT_BLINK] + 10) * damage / 3;
}

// The ship's side of a touch of `damage` against the barrier: sets the blink and the barrier
// and returns the HP the ship loses. `*kept` gets what the attacker keeps of its damage
// (the bullet's power afterwards).
int AbsorbHit(int damage, int* kept) {
  const int absorb = g_AbilityLevel[ABILITY_BARRIER_ABSORB];
  if (g_Barrier > 0 && damage > absorb) {
    g_BlinkTimer = HitBlink(damage - absorb);
    g_Barrier -= absorb;
    *kept = absorb;
    return damage - absorb;
  }
  if (g_Barrier > 0) {
    g_BlinkTimer = (g_AbilityLevel[ABILITY_HIT_BLINK] + 10) / 3;
    g_Barrier -= damage - 1;
    *kept = damage - 1;
    return 1;
  }
  g_BlinkTimer = HitBlink(damage);
  *kept = 0;
  return damage;
}

// All ones in the lanes of the four boxes (left, top, right, bottom) that lie apart from `box`:
// the boxes that touch it are the others.
SlotLanes ApartLanes(const HitBox& box, SlotLanes left, SlotLanes top, SlotLanes right,
                     SlotLanes bottom) {
  return (SplatLanes(box.left) > right) | (left > SplatLanes(box.right)) |
         (SplatLanes(box.top) > bottom) | (top > SplatLanes(box.bottom));
}

// Lane by lane: where `pick` is all ones the lane of `a`, elsewhere that of `b`; the lower and
// the higher of two lanes; the lowest and the highest of the four.
SlotLanes Choose(SlotLanes pick, SlotLanes a, SlotLanes b) { return (a & pick) | (b & ~pick); }
SlotLanes LowerLanes(SlotLanes a, SlotLanes b) { return Choose(a < b, a, b); }
SlotLanes HigherLanes(SlotLanes a, SlotLanes b) { return Choose(a > b, a, b); }
int LowestLane(SlotLanes v) {
  const int low01 = v[0] < v[1] ? v[0] : v[1], low23 = v[2] < v[3] ? v[2] : v[3];
  return low01 < low23 ? low01 : low23;
}
int HighestLane(SlotLanes v) {
  const int high01 = v[0] > v[1] ? v[0] : v[1], high23 = v[2] > v[3] ? v[2] : v[3];
  return high01 > high23 ? high01 : high23;
}

// The first slot from `from` on that the ship's box touches with an object of the pool still
// able to hurt it (`damage` at least 1 and a box at least 1 wide), or count. Reads no register.
int NextTouchingShip(const HitBox& ship, int from, int count, const int* damage, const int* x,
                     const int* y, const int* width, const int* height) {
  for (int base = from / SLOT_LANES * SLOT_LANES; base < count; base += SLOT_LANES) {
    // Blocks without damage first (most of the pool is free), then across: most of the rest
    // is away to the ship's right. The lanes of boxes without width may pass that test; the
    // rest of the tests takes them out.
    const SlotLanes harmful = LoadLanes(damage + base) > SplatLanes(0);
    if (LaneBits(harmful) == 0) continue;
    const SlotLanes w = LoadLanes(width + base), cx = LoadLanes(x + base);
    const SlotLanes halfW = w >> 1; // w / 2 in the lanes that count, whose w is at least 1
    const SlotLanes near = (cx - halfW <= SplatLanes(ship.right)) &
                           (SplatLanes(ship.left) <= cx + halfW);
    if (LaneBits(near) == 0) continue;
    const SlotLanes across = near & harmful & (w > SplatLanes(0));
    const SlotLanes h = LoadLanes(height + base), cy = LoadLanes(y + base);
    const SlotLanes halfH = h / SplatLanes(2);
    int bits = LaneBits(across & (cy - halfH <= SplatLanes(ship.bottom)) &
                        (SplatLanes(ship.top) <= cy + halfH));
    if (base < from) bits &= ~((1 << (from - base)) - 1);
    if (bits != 0) return base + LowestBit(bits);
  }
  return count;
}

// Calls visit(base, selected) for every block of four shot slots from base whose selection by
// pick(base) is not empty, in slot order, with all ones in the lanes of the selected slots.
// Every selected shot has power, so stretches of eight slots without power are passed over at
// once: most of the pool is free in most frames.
template <class Pick, class Visit>
void ForEachShotBlock(Pick pick, Visit visit) {
  static_assert(SHOT_SLOT_COUNT % (2 * SLOT_LANES) == 0, "the pool in stretches of eight");
  const SlotLanes zero = SplatLanes(0);
  for (int base = 0; base < SHOT_SLOT_COUNT; base += 2 * SLOT_LANES) {
    const SlotLanes powered = (LoadLanes(g_ShotPower + base) > zero) |
                              (LoadLanes(g_ShotPower + base + SLOT_LANES) > zero);
    if (LaneBits(powered) == 0) continue;
    for (int half = base; half < base + 2 * SLOT_LANES; half += SLOT_LANES)
      if (const SlotLanes selected = pick(half); LaneBits(selected) != 0) visit(half, selected);
  }
}

// The shots of a block that take part in the shot passes: power and box width at least 1.
SlotLanes ShotsInPlay(int base) {
  return (LoadLanes(g_ShotPower + base) > SplatLanes(0)) &
         (LoadLanes(g_ShotHitWidth + base) > SplatLanes(0));
}

// A block of four shot slots from `base` with the boxes of its four lanes and a bit for each
// lane a pass takes.
struct ShotBlock {
  int base, taken;
  SlotLanes left, top, right, bottom;
};
constexpr int SHOT_BLOCK_CAPACITY = SHOT_SLOT_COUNT / SLOT_LANES;

// The blocks whose selection by pick(base) is not empty, in slot order, written to `blocks`;
// returns how many and sets `around` to the box around every selected shot (most targets lie
// outside it and so touch none of them). Taking part in a pass changes no shot's box, so they
// are gathered first.
template <class Pick>
int GatherShotBlocks(Pick pick, ShotBlock* blocks, HitBox* around) {
  int count = 0;
  SlotLanes aroundLeft = SplatLanes(INT_MAX), aroundTop = SplatLanes(INT_MAX);
  SlotLanes aroundRight = SplatLanes(INT_MIN), aroundBottom = SplatLanes(INT_MIN);
  ForEachShotBlock(pick, [&](int base, SlotLanes taken) {
    const SlotLanes x = LoadLanes(g_ShotX + base), y = LoadLanes(g_ShotY + base);
    // Halves truncated as CentredBox truncates them (the width is at least 1 where it counts).
    const SlotLanes halfW = LoadLanes(g_ShotHitWidth + base) >> 1;
    const SlotLanes halfH = LoadLanes(g_ShotHitHeight + base) / SplatLanes(2);
    const ShotBlock b = {base, LaneBits(taken), x - halfW, y - halfH, x + halfW, y + halfH};
    blocks[count++] = b;
    aroundLeft = LowerLanes(aroundLeft, Choose(taken, b.left, SplatLanes(INT_MAX)));
    aroundTop = LowerLanes(aroundTop, Choose(taken, b.top, SplatLanes(INT_MAX)));
    aroundRight = HigherLanes(aroundRight, Choose(taken, b.right, SplatLanes(INT_MIN)));
    aroundBottom = HigherLanes(aroundBottom, Choose(taken, b.bottom, SplatLanes(INT_MIN)));
  });
  *around = {LowestLane(aroundLeft), LowestLane(aroundTop), HighestLane(aroundRight),
             HighestLane(aroundBottom)};
  return count;
}

// The lanes of the block that a pass takes and whose boxes touch `box`, a bit per lane.
int TouchingLanes(const ShotBlock& b, const HitBox& box) {
  return ~LaneBits(ApartLanes(box, b.left, b.top, b.right, b.bottom)) & b.taken;
}

static_assert(ENEMY_SLOT_COUNT % SLOT_LANES == 0 && BULLET_SLOT_COUNT % SLOT_LANES == 0 &&
                  SHOT_SLOT_COUNT % SLOT_LANES == 0,
              "the passes read their pools in whole blocks");

} // namespace

// The ship passes run their loops in a local index and leave g_CurrentSlot where the loop
// stopped: on the slot at which the blink ended the pass, or one past the pool.
int CollidePlayerEnemies() {
  const bool ramming = SkillRuns(STONE_SERPENTARIUS);
  if (SkillRuns(STONE_CANCER)) {
    g_AbilityLevel[ABILITY_BARRIER_ABSORB] += CANCER_ABSORB_BONUS;
    g_Barrier = g_Armor / 10 + 30;
    g_BarrierRecharging = 0;
  }
  const HitBox ship = ShipBox();
  int e = 0;
  for (;; ++e) {
    if (g_BlinkTimer > 0 && !ramming) break;
    e = NextTouchingShip(ship, e, ENEMY_SLOT_COUNT, g_EnemyContactDamage, g_EnemyX, g_EnemyY,
                         g_EnemyHitWidth, g_EnemyHitHeight);
    if (e == ENEMY_SLOT_COUNT) break;
    if (g_EnemyHp[e] <= 0) continue;
    if ((g_EnemyFlags[e] & ENEMY_FLAG_HARMLESS) != 0 && !ramming) continue;
    if (ramming) {
      g_EnemyHp[e] -= RAM_DAMAGE;
      g_EnemyHitMask[e] += HIT_MASK_RAM;
      continue;
    }
    int kept = 0;
    const int lost = AbsorbHit(g_EnemyContactDamage[e], &kept);
    g_PlayerHp -= lost;
    g_EnemyHp[e] -= lost;
    g_EnemyHitMask[e] += HIT_MASK_RAM;
  }
  g_CurrentSlot = e;
  return 0;
}

int CollidePlayerBullets() {
  const bool absorbing = SkillRuns(STONE_PISCES);
  const HitBox ship = ShipBox();
  int b = 0;
  for (;; ++b) {
    if (g_BlinkTimer > 0 && !absorbing) break;
    b = NextTouchingShip(ship, b, BULLET_SLOT_COUNT, g_BulletPower, g_BulletX, g_BulletY,
                         g_BulletHitWidth, g_BulletHitHeight);
    if (b == BULLET_SLOT_COUNT) break;
    if (absorbing) {
      for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) g_SlotEnergy[k] += 3 * g_BulletPower[b];
      if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[SE_PICKUP], 1, 1);
      g_BulletPower[b] = 0;
      continue;
    }
    int kept = 0;
    g_PlayerHp -= AbsorbHit(g_BulletPower[b], &kept);
    g_BulletPower[b] = kept;
  }
  g_CurrentSlot = b;
  if (SkillRuns(STONE_CANCER)) g_AbilityLevel[ABILITY_BARRIER_ABSORB] -= CANCER_ABSORB_BONUS;
  return 0;
}

// The shot passes take each shot in slot order against the candidates of the other pool in
// slot order, as one nested loop over both pools would, and leave g_CurrentSlot one past the
// shots and g_NewSlot one past the other pool once a shot has taken part. A hit changes only
// the HP or power and the hit marks of what it hits, never what makes it a candidate, so the
// candidates are listed once per pass; what a hit changes is read again at each touch.
int CollideShotsEnemies() {
  ShotBlock blocks[SHOT_BLOCK_CAPACITY];
  HitBox around;
  const int blockCount = GatherShotBlocks(ShotsInPlay, blocks, &around);
  g_CurrentSlot = SHOT_SLOT_COUNT;
  if (blockCount == 0) return 0;
  g_NewSlot = ENEMY_SLOT_COUNT;

  // Every target against every block of shots; the touches (few in most frames) are noted as
  // shot x 128 + enemy, target by target and each target's shots in slot order, and taken in
  // the order found. The nested loop over both pools takes them shot by shot instead, but a
  // touch changes only its own shot and target: two touches that share a shot come in the
  // target order both ways, two that share a target in the shot order both ways, and two that
  // share neither change nothing the other reads, so both orders end alike.
  static_assert(ENEMY_SLOT_COUNT <= 128, "an enemy slot fits below 128");
  static int touches[SHOT_SLOT_COUNT * ENEMY_SLOT_COUNT];
  int touchCount = 0;
  const SlotLanes zero = SplatLanes(0);
  for (int base = 0; base < ENEMY_SLOT_COUNT; base += SLOT_LANES) {
    const SlotLanes harmful = LoadLanes(g_EnemyContactDamage + base) != zero;
    if (LaneBits(harmful) == 0) continue; // most blocks of the pool are free
    // Alive, not immune to shots, with contact damage and a box.
    const SlotLanes candidates =
        harmful & (LoadLanes(g_EnemyHp + base) > zero) &
        ((LoadLanes(g_EnemyFlags + base) & SplatLanes(ENEMY_FLAG_SHOT_IMMUNE)) == zero) &
        (LoadLanes(g_EnemyHitWidth + base) != zero);
    for (int bits = LaneBits(candidates); bits != 0; bits &= bits - 1) {
      const int e = base + LowestBit(bits);
      const HitBox target =
          CentredBox(g_EnemyX[e], g_EnemyY[e], g_EnemyHitWidth[e], g_EnemyHitHeight[e]);
      if (!BoxesTouch(target, around)) continue;
      int any = 0;
      int found[SHOT_BLOCK_CAPACITY];
      for (int k = 0; k < blockCount; ++k) {
        found[k] = TouchingLanes(blocks[k], target);
        any |= found[k];
      }
      if (any == 0) continue;
      for (int k = 0; k < blockCount; ++k)
        for (int lanes = found[k]; lanes != 0; lanes &= lanes - 1)
          touches[touchCount++] = (blocks[k].base + LowestBit(lanes)) * 128 + e;
    }
  }

  for (int t = 0; t < touchCount; ++t) {
    const int s = touches[t] / 128, e = touches[t] % 128;
    if (g_EnemyHp[e] <= 0) continue;
    const bool pierces = (g_ShotAttr[s] & SHOT_ATTR_PIERCE) != 0;
    const int slotBits = WeaponSlotMaskBits(g_ShotType[s]);
    if (pierces && (g_EnemyHitMask[e] & slotBits) != 0) continue;
    const int power = g_ShotPower[s];
    if (!pierces) {
      if (g_ShotCarry[s] > SHOT_CARRY_MAX) g_ShotCarry[s] = SHOT_CARRY_MAX;
      int rest = (power - g_EnemyHp[e]) * g_ShotCarry[s] / SHOT_CARRY_MAX;
      if (rest < 0) rest = 0;
      g_ShotPower[s] = rest;
    }
    g_EnemyHp[e] -= power;
    // Each slot's bit at most once per clearing; 8 for every hit of a type no slot holds.
    g_EnemyHitMask[e] |= slotBits;
    if (slotBits == 0) g_EnemyHitMask[e] += HIT_MASK_OTHER;
  }
  return 0;
}

// The erasers are few and close together next to a pool of bullets, so only the bullets whose
// box touches the box around every eraser are tested against them. A bullet that touches any
// eraser is erased once, whichever erasers touch it and in whatever order they are taken.
int EraseBulletsByShots() {
  // Attributes 2 and 3 erase (the erase bit, alone or with the pierce bit).
  const auto erasers = [](int base) {
    const SlotLanes attr = LoadLanes(g_ShotAttr + base);
    return ShotsInPlay(base) & ((attr == SplatLanes(2)) | (attr == SplatLanes(3)));
  };
  ShotBlock blocks[SHOT_BLOCK_CAPACITY];
  HitBox around;
  const int blockCount = GatherShotBlocks(erasers, blocks, &around);
  g_CurrentSlot = SHOT_SLOT_COUNT;
  if (blockCount == 0) return 0;
  g_NewSlot = BULLET_SLOT_COUNT;
  // With a box, power and an erasable code, near an eraser.
  const SlotLanes zero = SplatLanes(0);
  for (int base = 0; base < BULLET_SLOT_COUNT; base += SLOT_LANES) {
    const SlotLanes w = LoadLanes(g_BulletHitWidth + base);
    const SlotLanes boxed = (w > zero) & (LoadLanes(g_BulletPower + base) > zero);
    if (LaneBits(boxed) == 0) continue;
    const SlotLanes x = LoadLanes(g_BulletX + base), y = LoadLanes(g_BulletY + base);
    const SlotLanes halfW = w >> 1; // w / 2 in the lanes that count, whose w is at least 1
    const SlotLanes halfH = LoadLanes(g_BulletHitHeight + base) / SplatLanes(2);
    const SlotLanes near =
        boxed & ~ApartLanes(around, x - halfW, y - halfH, x + halfW, y + halfH);
    for (int bits = LaneBits(near); bits != 0; bits &= bits - 1) {
      const int b = base + LowestBit(bits);
      if (!BulletCodeErasable(g_BulletCode[b])) continue;
      const HitBox box =
          CentredBox(g_BulletX[b], g_BulletY[b], g_BulletHitWidth[b], g_BulletHitHeight[b]);
      int touched = 0;
      for (int k = 0; k < blockCount; ++k) touched |= TouchingLanes(blocks[k], box);
      if (touched == 0) continue;
      g_BulletPower[b] = 0;
      g_CutBulletCount += 1;
    }
  }
  return 0;
}
