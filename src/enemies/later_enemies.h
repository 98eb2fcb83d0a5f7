// What the enemies of the later stages share: the edge a spawn point lies on for those that may
// come in from any side, their velocity into the field and the angle that turns a sprite drawn
// facing down toward that motion, the box turned for an up-or-down mover, the late exit that lets
// them start outside the field, the bullet that takes only the enemy's position and a power, and
// the small spark fired somewhere leftward.
#pragma once

#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"

// The edge an enemy enters from, numbered by the quarter turns of its sprite.
enum EntryEdge { kEntryTop = 0, kEntryRight = 1, kEntryBottom = 2, kEntryLeft = 3 };

// The edge of a spawn point, tested in this order: x <= 0 the left edge, else x >= 640 the
// right edge, else y <= 0 the top edge; anywhere else counts as the bottom edge.
inline EntryEdge EntryEdgeOf(int x, int y) {
  if (x <= 0) return kEntryLeft;
  if (x >= 640) return kEntryRight;
  if (y <= 0) return kEntryTop;
  return kEntryBottom;
}

// The angle that turns a sprite drawn facing down to face away from its edge: a quarter turn
// per edge number (0, pi/2, pi, 3 pi/2 in single precision).
constexpr float kEntryFacing[4] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
// The quarter turns worked out as a count times pi/2 give the same single-precision angles.
static_assert(float(3 * double(1.5707964f)) == kEntryFacing[kEntryLeft]);
static_assert(float(2 * double(1.5707964f)) == kEntryFacing[kEntryBottom]);

// The heading of the motion away from the edge (0 along +x, growing clockwise).
constexpr float kEntryHeading[4] = {1.5707964f, 3.1415927f, 4.712389f, 0.0f};

// The velocity away from the edge at `speed` pixels per frame.
inline int EntryVx(EntryEdge e, int speed) {
  return e == kEntryLeft ? speed : e == kEntryRight ? -speed : 0;
}
inline int EntryVy(EntryEdge e, int speed) {
  return e == kEntryTop ? speed : e == kEntryBottom ? -speed : 0;
}
inline bool EntersSideways(EntryEdge e) { return e == kEntryLeft || e == kEntryRight; }

// How an entering type stores its angle and box: the angle faced away from its edge or 0 (for
// the types that work out their drawing angle each frame), and the row's box kept for every
// edge or, given for a sideways mover, turned a quarter for an up-or-down mover.
enum EntryAngle { kFaceAwayFromEdge, kAngleZero };
enum EntryBox { kSameBox, kTurnedBoxUpOrDown };

// The spawn values of an entering type at the spawn point: velocity `speed` away from its edge,
// the angle and the box as asked.
inline EnemySpawnValues EnteringSpawnValues(const EnemyRow& row, int speed, EntryAngle angle,
                                            EntryBox box) {
  const EntryEdge e = EntryEdgeOf(g_SpawnX, g_SpawnY);
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.vx = EntryVx(e, speed);
  v.vy = EntryVy(e, speed);
  v.angle = angle == kFaceAwayFromEdge ? kEntryFacing[e] : 0.0f;
  if (box == kTurnedBoxUpOrDown && !EntersSideways(e)) {
    v.hitWidth = row.hitHeight;
    v.hitHeight = row.hitWidth;
  }
  return v;
}

// Spawns an entering type as EnteringSpawnValues says. False, with nothing changed, when the
// pool is full.
inline bool SpawnEntering(const EnemyRow& row, int speed, EntryAngle angle, EntryBox box) {
  if (!FindFreeEnemySlot()) return false;
  FillEnemySlot(EnteringSpawnValues(row, speed, angle, box));
  return true;
}

// One frame's step of the enemy by its velocity.
inline void MoveByVelocity(int slot) {
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
}

// The late exit of the entering enemies: once older than 100 frames, leaving the field
// (centre outside -20..660 x -20..500) is an escape; before that they may stand outside it.
inline bool LateExitDue(int slot) { return g_EnemyAge[slot] > 100 && EnemyOutsideField(slot); }

// A bullet from the enemy's centre with the given power; every other argument of SpawnArgs keeps
// what it last held, for the caller to set what its bullet reads.
inline void PlaceBulletAtEnemy(int slot, int power) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  g_SpawnPower = power;
}

// A small straight spark from the enemy's centre, 5 px per frame somewhere leftward: power 10,
// behaviour code 0, heading 135 to 225 degree units (one draw).
inline void FireLeftwardSpark(int slot) {
  PlaceBulletAtEnemy(slot, 10);
  g_SpawnCode = 0;
  g_SpawnParam1 = 5;
  const int spread = RandomUpTo(90);
  g_SpawnAngle = EnemyDegreeUnits(spread + 135);
  SpawnEnemyBulletType48();
}
