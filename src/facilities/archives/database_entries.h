// The fixed content of the database: 201 entries by position. Position 0 is the player's
// machine (drawn with the campaign totals), 1 to 149 the regular enemies, 150 the weapon trial's
// target, 151 to 190 the bosses with their parts and minions, 191 to 200 the ten pickups. Each
// entry from 1 on shows one kill counter; the enemies' figures are the database's own.
#pragma once

constexpr int DATABASE_ENTRY_COUNT = 201;
constexpr int DATABASE_LAST_ENEMY = 190;
constexpr int DATABASE_FIRST_PICKUP = 191;
constexpr int DATABASE_PICTURES = 4;
constexpr int DATABASE_ARMAMENTS = 4;
constexpr int DATABASE_EFFECT_LINES = 7;

// The picture sheet a database picture comes from; NONE marks an unused picture place.
enum DatabaseSheet { DATABASE_NONE, DATABASE_SPRITE, DATABASE_SHOT, DATABASE_BULLET, DATABASE_EFFECT };

// The drawing state set around an entry's pictures and reset after them.
enum DatabaseDrawingState {
  DATABASE_PLAIN,
  DATABASE_SUBTRACTIVE, // subtractive blend with 255
  DATABASE_DARKENED,    // tint 50, 50, 50
  DATABASE_RED,         // tint 255, 0, 0
};

// One picture draw: a cell of a sheet centred on (x, y) at a scale and an angle in radians.
struct DatabasePicture {
  int sheet = DATABASE_NONE;
  int index = 0;
  int x = 240;
  int y = 240;
  double scale = 1.0;
  double angle = 0.0;
};

constexpr DatabasePicture Sprite(int index, double scale = 1.0, int x = 240, int y = 240) {
  return {DATABASE_SPRITE, index, x, y, scale, 0.0};
}
constexpr DatabasePicture Shot(int index, double scale = 1.0) {
  return {DATABASE_SHOT, index, 240, 240, scale, 0.0};
}
constexpr DatabasePicture Bullet(int index, double scale = 1.0) {
  return {DATABASE_BULLET, index, 240, 240, scale, 0.0};
}
constexpr DatabasePicture Effect(int index, double scale = 1.0) {
  return {DATABASE_EFFECT, index, 240, 240, scale, 0.0};
}
constexpr DatabasePicture Turned(int index, double scale, double angle) {
  return {DATABASE_SPRITE, index, 240, 240, scale, angle};
}

// A kind of attack and its attack value; the first of every enemy is its ramming.
struct DatabaseArmament {
  const char* name = nullptr; // nullptr: an unused armament row
  int attack = 0;
};

// An enemy, boss, part, minion or the trial target (positions 1..190).
struct DatabaseEnemy {
  const char* name;
  DatabasePicture pictures[DATABASE_PICTURES];
  int durability, score, exp, width, height;
  DatabaseArmament armaments[DATABASE_ARMAMENTS];
  const char* stage; // the stage label
  int drawingState = DATABASE_PLAIN;
};

// A pickup (positions 191..200): its name, picture and effect lines.
struct DatabasePickup {
  const char* name;
  DatabasePicture picture;
  const char* effects[DATABASE_EFFECT_LINES]; // nullptr after the last line
};

// The name and picture of entry 0, the player's machine.
extern const char* const DATABASE_MACHINE_NAME;
extern const DatabasePicture DATABASE_MACHINE_PICTURE;

// The tables by family, each in order of position.
extern const DatabaseEnemy DATABASE_ENEMIES_1_74[74];
extern const DatabaseEnemy DATABASE_ENEMIES_75_149[75];
extern const DatabaseEnemy DATABASE_BOSSES_150_190[41];
extern const DatabasePickup DATABASE_PICKUPS_191_200[10];

// The kill counter element (index into g_KillCounts) that entry 1..200 shows: position - 1,
// except that positions 84..101 show elements 131..148 and positions 102..149 elements 83..130.
// -1 for position 0 and any position outside the table.
int DatabaseCounterElement(int position);
// Entry 1..190, or nullptr for any other position.
const DatabaseEnemy* DatabaseEnemyAt(int position);
// Entry 191..200, or nullptr for any other position.
const DatabasePickup* DatabasePickupAt(int position);
