/*
 * Runs one frame of every enemy. UpdateEnemies walks the pool through RunPoolPass; for each slot
 * it visits, the slot's type number picks an update routine from a table indexed by type, that
 * routine runs, and then the slot's hit mask is cleared. The table is checked against
 * ENEMY_TYPE_LAST at compile time, so a type added without its row fails the build. A type with no
 * row, or a number outside the table, is skipped and the slot stays as it is.
 */
#include "common/slot_lanes.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "enemies/enemy_types.h"
#include "state/work_registers.h"

namespace {

// The update routine of each type by its number; none for 0, for type 106 (no such type) and
// for any value outside 1..ENEMY_TYPE_LAST. One call through the table, in place of a jump through a switch
// and then a call, for every enemy on every frame.
using EnemyUpdate = int (*)();
// There is one row per number from 0 through ENEMY_TYPE_LAST, so with 201 the table has 202 rows
// and row 201 is the last type.
constexpr int kEnemyTypeLimit = ENEMY_TYPE_LAST + 1;
// Under aggregate initialization, rows left out of this list would be null and their types would
// silently do nothing. The row count check below turns that into a build error.
constexpr EnemyUpdate kEnemyUpdates[kEnemyTypeLimit] = {
    nullptr, UpdateEnemyType001, UpdateEnemyType002, UpdateEnemyType003,
    UpdateEnemyType004, UpdateEnemyType005, UpdateEnemyType006, UpdateEnemyType007,
    UpdateEnemyType008, UpdateEnemyType009, UpdateEnemyType010, UpdateEnemyType011,
    UpdateEnemyType012, UpdateEnemyType013, UpdateEnemyType014, UpdateEnemyType015,
    UpdateEnemyType016, UpdateEnemyType017, UpdateEnemyType018, UpdateEnemyType019,
    UpdateEnemyType020, UpdateEnemyType021, UpdateEnemyType022, UpdateEnemyType023,
    UpdateEnemyType024, UpdateEnemyType025, UpdateEnemyType026, UpdateEnemyType027,
    UpdateEnemyType028, UpdateEnemyType029, UpdateEnemyType030, UpdateEnemyType031,
    UpdateEnemyType032, UpdateEnemyType033, UpdateEnemyType034, UpdateEnemyType035,
    UpdateEnemyType036, UpdateEnemyType037, UpdateEnemyType038, UpdateEnemyType039,
    UpdateEnemyType040, UpdateEnemyType041, UpdateEnemyType042, UpdateEnemyType043,
    UpdateEnemyType044, UpdateEnemyType045, UpdateEnemyType046, UpdateEnemyType047,
    UpdateEnemyType048, UpdateEnemyType049, UpdateEnemyType050, UpdateEnemyType051,
    UpdateEnemyType052, UpdateEnemyType053, UpdateEnemyType054, UpdateEnemyType055,
    UpdateEnemyType056, UpdateEnemyType057, UpdateEnemyType058, UpdateEnemyType059,
    UpdateEnemyType060, UpdateEnemyType061, UpdateEnemyType062, UpdateEnemyType063,
    UpdateEnemyType064, UpdateEnemyType065, UpdateEnemyType066, UpdateEnemyType067,
    UpdateEnemyType068, UpdateEnemyType069, UpdateEnemyType070, UpdateEnemyType071,
    UpdateEnemyType072, UpdateEnemyType073, UpdateEnemyType074, UpdateEnemyType075,
    UpdateEnemyType076, UpdateEnemyType077, UpdateEnemyType078, UpdateEnemyType079,
    UpdateEnemyType080, UpdateEnemyType081, UpdateEnemyType082, UpdateEnemyType083,
    UpdateEnemyType084, UpdateEnemyType085, UpdateEnemyType086, UpdateEnemyType087,
    UpdateEnemyType088, UpdateEnemyType089, UpdateEnemyType090, UpdateEnemyType091,
    UpdateEnemyType092, UpdateEnemyType093, UpdateEnemyType094, UpdateEnemyType095,
    UpdateEnemyType096, UpdateEnemyType097, UpdateEnemyType098, UpdateEnemyType099,
    UpdateEnemyType100, UpdateEnemyType101, UpdateEnemyType102, UpdateEnemyType103,
    UpdateEnemyType104, UpdateEnemyType105, nullptr, UpdateEnemyType107,
    UpdateEnemyType108, UpdateEnemyType109, UpdateEnemyType110, UpdateEnemyType111,
    UpdateEnemyType112, UpdateEnemyType113, UpdateEnemyType114, UpdateEnemyType115,
    UpdateEnemyType116, UpdateEnemyType117, UpdateEnemyType118, UpdateEnemyType119,
    UpdateEnemyType120, UpdateEnemyType121, UpdateEnemyType122, UpdateEnemyType123,
    UpdateEnemyType124, UpdateEnemyType125, UpdateEnemyType126, UpdateEnemyType127,
    UpdateEnemyType128, UpdateEnemyType129, UpdateEnemyType130, UpdateEnemyType131,
    UpdateEnemyType132, UpdateEnemyType133, UpdateEnemyType134, UpdateEnemyType135,
    UpdateEnemyType136, UpdateEnemyType137, UpdateEnemyType138, UpdateEnemyType139,
    UpdateEnemyType140, UpdateEnemyType141, UpdateEnemyType142, UpdateEnemyType143,
    UpdateEnemyType144, UpdateEnemyType145, UpdateEnemyType146, UpdateEnemyType147,
    UpdateEnemyType148, UpdateEnemyType149, UpdateEnemyType150, UpdateEnemyType151,
    UpdateEnemyType152, UpdateEnemyType153, UpdateEnemyType154, UpdateEnemyType155,
    UpdateEnemyType156, UpdateEnemyType157, UpdateEnemyType158, UpdateEnemyType159,
    UpdateEnemyType160, UpdateEnemyType161, UpdateEnemyType162, UpdateEnemyType163,
    UpdateEnemyType164, UpdateEnemyType165, UpdateEnemyType166, UpdateEnemyType167,
    UpdateEnemyType168, UpdateEnemyType169, UpdateEnemyType170, UpdateEnemyType171,
    UpdateEnemyType172, UpdateEnemyType173, UpdateEnemyType174, UpdateEnemyType175,
    UpdateEnemyType176, UpdateEnemyType177, UpdateEnemyType178, UpdateEnemyType179,
    UpdateEnemyType180, UpdateEnemyType181, UpdateEnemyType182, UpdateEnemyType183,
    UpdateEnemyType184, UpdateEnemyType185, UpdateEnemyType186, UpdateEnemyType187,
    UpdateEnemyType188, UpdateEnemyType189, UpdateEnemyType190, UpdateEnemyType191,
    UpdateEnemyType192, UpdateEnemyType193, UpdateEnemyType194, UpdateEnemyType195,
    UpdateEnemyType196, UpdateEnemyType197, UpdateEnemyType198, UpdateEnemyType199,
    UpdateEnemyType200, UpdateEnemyType201,
};
// Each entry sits at its own number: the ends and both sides of the gap at 106 pin the rows.
static_assert(kEnemyUpdates[1] == UpdateEnemyType001 && kEnemyUpdates[105] == UpdateEnemyType105 &&
              kEnemyUpdates[106] == nullptr && kEnemyUpdates[107] == UpdateEnemyType107 &&
              kEnemyUpdates[201] == UpdateEnemyType201, "the table is out of step with the types");
// Counts the non-null rows at compile time. With ENEMY_TYPE_LAST at 201 it must give 200: the 201
// types less the missing 106.
constexpr int CountUpdateRows() {
  int rows = 0;
  for (EnemyUpdate update : kEnemyUpdates) rows += update != nullptr ? 1 : 0;
  return rows;
}
// A raised ENEMY_TYPE_LAST needs its row: every type but 106 has one.
static_assert(CountUpdateRows() == ENEMY_TYPE_LAST - 1, "a type has no update routine");

// No slot is passed in; the update routines read the slot they act on from g_CurrentSlot.
void UpdateEnemyOfType(int type) {
  // The unsigned cast folds both bounds into one test. Type -1 becomes the largest unsigned value
  // and type 202 equals the limit, so both return before the table is read; 0..201 pass.
  if (unsigned(type) >= unsigned(kEnemyTypeLimit)) return;
  const EnemyUpdate update = kEnemyUpdates[type];
  // Rows 0 and 106 hold null, so a slot of either type runs nothing here this frame and is neither
  // moved nor freed.
  if (update != nullptr) update();
}

} // namespace

// The pass is given g_EnemyContactDamage, the field FreeCurrentEnemySlot zeroes to free a slot,
// over the pool's ENEMY_SLOT_COUNT slots.
int UpdateEnemies() {
  RunPoolPass(g_EnemyContactDamage, ENEMY_SLOT_COUNT, [](int slot) {
    // The mask is cleared only after the update, so a hit-flash draw made during the update still
    // sees this frame's hits. It is cleared even when the update freed the slot.
    UpdateEnemyOfType(g_EnemyType[slot]);
    g_EnemyHitMask[slot] = 0; // this frame's hits have had their flash
  });
  // Always 0; the results of the type routines are dropped.
  return 0;
}
