// The collision passes of a controlled battle frame: the ship against enemy bodies and enemy
// bullets (blink, barrier, the Cancer, Pisces and Serpentarius skills), player shots against
// enemies (carry-through, hit bits) and bullet-erasing shots against erasable bullets.
#pragma once

// A box in pixels, edges included.
struct HitBox {
  int left, top, right, bottom;
};

// The box of an enemy, bullet or shot: centre minus half the size to centre plus half, each
// half truncated.
HitBox CentredBox(int x, int y, int width, int height);
// The ship's box: like CentredBox but reaching the full size for odd sizes; 0 x 0 is a point.
HitBox ShipBox();
// Two boxes touch when they overlap or share an edge.
bool BoxesTouch(const HitBox& a, const HitBox& b);

constexpr int RAM_DAMAGE = 50;        // HP an enemy loses per frame to the ramming skill
constexpr int SHOT_CARRY_MAX = 200;   // carry 200 passes on all of a shot's excess power
constexpr int HIT_MASK_OTHER = 8;     // a hit by a shot of no weapon slot's type
constexpr int HIT_MASK_RAM = 16;      // a touch of the ship
constexpr int CANCER_ABSORB_BONUS = 100;

// The hit-mask bits (1, 2, 4) of the weapon slots holding this type, or 0 when no slot has it.
// One bit for a valid loadout; each slot is compared on its own, so a loadout that repeats a
// type gets the bits of every slot holding it.
int WeaponSlotMaskBits(int shotType);

// Each returns 0. Called in this order, each only while the ship is in control.
int CollidePlayerEnemies();
int CollidePlayerBullets();
int CollideShotsEnemies();
int EraseBulletsByShots();
