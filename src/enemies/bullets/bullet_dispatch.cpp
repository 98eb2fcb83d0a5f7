#include "common/slot_lanes.h"
#include "enemies/bullets/bullet_laws_inline.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "state/work_registers.h"

namespace {

// Each bullet type's case calls its update routine once the routine is written; until then,
// and for any value outside 1..50, the case does nothing.
void UpdateBulletOfType(int type) {
  switch (type) {
    case BULLET_TYPE_EXPLOSION: UpdateExplosion(); break;
    case 2: UpdateEnemyBulletType02(); break;
    case 3: UpdateEnemyBulletType03(); break;
    case 4: UpdateEnemyBulletType04(); break;
    case 5: UpdateEnemyBulletType05(); break;
    case 6: UpdateEnemyBulletType06(); break;
    case 7: UpdateEnemyBulletType07(); break;
    case 8: UpdateEnemyBulletType08(); break;
    case 9: UpdateEnemyBulletType09(); break;
    case 10: UpdateEnemyBulletType10(); break;
    case 11: UpdateEnemyBulletType11(); break;
    case 12: UpdateEnemyBulletType12(); break;
    case 13: UpdateEnemyBulletType13(); break;
    case 14: UpdateEnemyBulletType14(); break;
    case 15: UpdateEnemyBulletType15(); break;
    case 16: UpdateEnemyBulletType16(); break;
    case 17: UpdateEnemyBulletType17(); break;
    case 18: UpdateEnemyBulletType18(); break;
    case 19: UpdateEnemyBulletType19(); break;
    case 20: /* UpdateEnemyBulletType20(); */ break;
    case 21: /* UpdateEnemyBulletType21(); */ break;
    case 22: /* UpdateEnemyBulletType22(); */ break;
    case 23: /* UpdateEnemyBulletType23(); */ break;
    case 24: /* UpdateEnemyBulletType24(); */ break;
    case 25: /* UpdateEnemyBulletType25(); */ break;
    case 26: UpdateEnemyBulletType26(); break;
    case 27: /* UpdateEnemyBulletType27(); */ break;
    case 28: UpdateEnemyBulletType28(); break;
    case 29: UpdateEnemyBulletType29(); break;
    case 30: UpdateEnemyBulletType30(); break;
    case 31: /* UpdateEnemyBulletType31(); */ break;
    case 32: /* UpdateEnemyBulletType32(); */ break;
    case 33: /* UpdateEnemyBulletType33(); */ break;
    case 34: /* UpdateEnemyBulletType34(); */ break;
    case 35: /* UpdateEnemyBulletType35(); */ break;
    case 36: /* UpdateEnemyBulletType36(); */ break;
    case 37: /* UpdateEnemyBulletType37(); */ break;
    case 38: /* UpdateEnemyBulletType38(); */ break;
    case 39: /* UpdateEnemyBulletType39(); */ break;
    case 40: /* UpdateEnemyBulletType40(); */ break;
    case 41: /* UpdateEnemyBulletType41(); */ break;
    case 42: /* UpdateEnemyBulletType42(); */ break;
    case 43: UpdateEnemyBulletType43(); break;
    case 44: UpdateEnemyBulletType44(); break;
    case 45: UpdateEnemyBulletType45(); break;
    case 46: UpdateEnemyBulletType46(); break;
    case 47: UpdateEnemyBulletType47(); break;
    case 48: UpdateEnemyBulletType48(); break;
    case 49: UpdateEnemyBulletType49(); break;
    case 50: UpdateEnemyBulletType50(); break;
    default: break;
  }
}

// The same inside the pass with drawing skipped (the drawing resets deferred): explosions and
// the commonest bullet types run in place on the slot the pass has put in g_CurrentSlot,
// knowing that nothing is drawn; the others go through their routines.
void UpdateBulletOfTypeDeferred(int slot, int type) {
  switch (type) {
    case BULLET_TYPE_EXPLOSION: UpdateExplosionUndrawn(slot); break;
    case 2: MoveBulletType02<true>(slot); break;
    case 3: MoveBulletType03<true>(slot); break;
    case 4: MoveBulletType04<true>(slot); break;
    case 5: MoveBulletType05<true>(slot); break;
    case 6: MoveBulletType06<true>(slot); break;
    case 10: MoveBulletType10<true>(slot); break;
    case 11: MoveBulletType11<true>(slot); break;
    case 12: MoveBulletType12<true>(slot); break;
    case 14: MoveBulletType14<true>(slot); break;
    case 15: MoveBulletType15<true>(slot); break;
    case 16: MoveBulletType16<true>(slot); break;
    case 19: MoveBulletType19<true>(slot); break;
    default: UpdateBulletOfType(type); break;
  }
}

} // namespace

int UpdateEnemyBullets() {
  DeferBulletDrawResets();
  // The deferral holds for the whole pass: nothing in it skips drawing or stops skipping.
  if (g_BulletDrawResetsDeferred)
    RunPoolPass(g_BulletPower, BULLET_SLOT_COUNT,
                [](int slot) { UpdateBulletOfTypeDeferred(slot, g_BulletType[slot]); });
  else
    RunPoolPass(g_BulletPower, BULLET_SLOT_COUNT,
                [](int slot) { UpdateBulletOfType(g_BulletType[slot]); });
  MakeOwedBulletDrawReset();
  return 0;
}
