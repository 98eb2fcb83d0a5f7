// A running digest of a whole battle, taken after every RunBattleFrame call: what a player
// watching a replay sees move, frame by frame. Each frame's state (the battle's frame, score,
// kills and clear timer, the ship and its gauges, and every live slot of the shot, enemy and
// bullet pools, pickups among the enemies) is folded into one running value, and six bits of the
// running value after each frame are kept as one character. Two playbacks that ever differ in
// that state differ in the running value from that frame on, and in the frame's character with
// a chance of 63 in 64 (otherwise on one of the next frames).
//
// Taking the digest only reads: it draws no random number and writes nothing the battle reads,
// so a battle plays the same with or without it. It reads only fields every spawn or fire sets,
// never one a free slot may keep from an earlier battle, so a battle gives the same digest
// whatever battle ran before it. So it leaves out an enemy's velocity (a type that never reads
// it may keep the slot's old one), a shot's timer, heading and parameters (a child shot writes
// only the fields it reads) and a bullet's colour (an explosion sets none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "enemies/bullets/bullet_pool.h"
#include "state/battle_state.h"
#include "state/enemy_slots.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"
#include "weapons/shot_pool.h"

namespace test_support {

namespace digest_detail {

// Odd 64-bit multipliers, one per pair of fields of a slot: two 32-bit fields make one 64-bit
// word, and a slot's words are summed, each times its own multiplier, so that the products of a
// slot are computed side by side and only one fold per slot waits for the one before.
constexpr uint64_t kWordFactors[9] = {
    0x3278e0a594ac807bull, 0xbd02344734aa53ffull, 0xfb831e4da4581ab3ull,
    0x337fdf27f24cdea7ull, 0x3141cbca0a8c81dbull, 0x67c84558730bda75ull,
    0xf181d8665a7b685dull, 0xce2f622449b515f5ull, 0x42a2a94de07e1ef7ull};

// The fields two by two as words, each word times its multiplier, summed (an odd field count
// leaves the last word's upper half 0). Written out word by word for the compiler.
template <int N, size_t... W>
inline uint64_t WordSum(const int (&fields)[N], std::index_sequence<W...>) {
  const auto word = [&fields](size_t w) {
    const uint64_t low = uint32_t(fields[2 * w]);
    const uint64_t high = 2 * w + 1 < N ? uint32_t(fields[2 * w + 1]) : 0;
    return (high << 32 | low) * kWordFactors[w];
  };
  return (word(W) + ...);
}
template <int N>
inline uint64_t FieldSum(const int (&fields)[N]) {
  static_assert((N + 1) / 2 <= 9, "one multiplier per word");
  return WordSum(fields, std::make_index_sequence<(N + 1) / 2>());
}

// Folds a value into a hash; the turn carries the high bits down, so no bit is lost to the
// multiplication's carries running only upward.
inline uint64_t Fold(uint64_t h, uint64_t v) {
  h ^= v;
  h = (h << 23) | (h >> 41);
  return h * 0x9e3779b97f4a7c15ull;
}

// A well-mixed image of a hash, for the characters and the digest shown.
inline uint64_t Finish(uint64_t z) {
  z ^= z >> 30;
  z *= 0xbf58476d1ce4e5b9ull;
  z ^= z >> 27;
  z *= 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

inline int FloatBits(float f) {
  int bits;
  static_assert(sizeof bits == sizeof f, "float is 32 bits");
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

} // namespace digest_detail

// The state the battle shows after a frame, as one value.
inline uint64_t FrameStateHash() {
  using namespace digest_detail;
  const int battle[] = {g_BattleFrame,    g_BattleScore,   g_BattleKills,      g_ClearTimer,
                        g_LiveEnemyCount, g_BossMaxHp,     g_PlayerHp,         g_PlayerX10,
                        g_PlayerY10,      g_PlayerHitWidth, g_PlayerHitHeight, g_Barrier,
                        g_SkillGauge,     g_SkillTimer,    g_DeathTimer,       g_BlinkTimer,
                        g_DecoyActive,    g_Combo};
  uint64_t h = Fold(0, FieldSum(battle));
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    const int gauge[] = {k, FloatBits(g_SlotEnergy[k]), g_SlotCooldown[k]};
    h = Fold(h, FieldSum(gauge));
  }
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i)
    if (ShotSlotInUse(i)) {
      const int shot[] = {i,          g_ShotPower[i], g_ShotType[i],     g_ShotX[i],
                          g_ShotY[i], g_ShotAttr[i],  g_ShotHitWidth[i], g_ShotHitHeight[i]};
      h = Fold(h, FieldSum(shot));
    }
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
    if (EnemySlotInUse(i)) {
      const int enemy[] = {i,                  g_EnemyContactDamage[i], g_EnemyType[i],
                           g_EnemyHp[i],       g_EnemyX[i],             g_EnemyY[i],
                           g_EnemyAge[i],      g_EnemyFlags[i],         g_EnemyDeathTimer[i],
                           g_EnemyHitWidth[i], g_EnemyHitHeight[i],     g_EnemyParamA[i],
                           g_EnemyParamB[i],   g_EnemyParamC[i],        FloatBits(g_EnemyAngle[i])};
      h = Fold(h, FieldSum(enemy));
    }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (BulletSlotInUse(i)) {
      const int bullet[] = {i,               g_BulletPower[i],  g_BulletType[i],
                            g_BulletX[i],    g_BulletY[i],      g_BulletAge[i],
                            g_BulletCode[i], g_BulletSprite[i], g_BulletHitWidth[i],
                            g_BulletHitHeight[i]};
      h = Fold(h, FieldSum(bullet));
    }
  return h;
}

// The 64 characters a frame's six bits are written with.
inline char FrameDigestChar(uint64_t running) {
  static const char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
  return kAlphabet[digest_detail::Finish(running) >> 58];
}

// The running digest of one battle: TakeFrame after every RunBattleFrame call, the first
// included.
class BattleDigest {
public:
  void TakeFrame() {
    running_ = digest_detail::Fold(running_, FrameStateHash());
    frames_ += FrameDigestChar(running_);
  }
  // The whole battle's digest, after its last frame.
  uint64_t Whole() const { return digest_detail::Finish(running_); }
  // One character per frame taken, in order.
  const std::string& Frames() const { return frames_; }

private:
  uint64_t running_ = 0;
  std::string frames_;
};

} // namespace test_support
