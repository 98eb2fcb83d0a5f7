#include "common/slot_lanes.h"
#include "state/input_state.h"
#include "state/loadout_state.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_routines.h"

// Each type 1..56 calls its own routine; any other value (a crafted loadout or a stray shot
// type) does nothing.
namespace {

void FireWeaponOfType(int type) {
  switch (type) {
    case 1: FireWeapon01(); break;
    case 2: FireWeapon02(); break;
    case 3: FireWeapon03(); break;
    case 4: FireWeapon04(); break;
    case 5: FireWeapon05(); break;
    case 6: FireWeapon06(); break;
    case 7: FireWeapon07(); break;
    case 8: FireWeapon08(); break;
    case 9: FireWeapon09(); break;
    case 10: FireWeapon10(); break;
    case 11: FireWeapon11(); break;
    case 12: FireWeapon12(); break;
    case 13: FireWeapon13(); break;
    case 14: FireWeapon14(); break;
    case 15: FireWeapon15(); break;
    case 16: FireWeapon16(); break;
    case 17: FireWeapon17(); break;
    case 18: FireWeapon18(); break;
    case 19: FireWeapon19(); break;
    case 20: FireWeapon20(); break;
    case 21: FireWeapon21(); break;
    case 22: FireWeapon22(); break;
    case 23: FireWeapon23(); break;
    case 24: FireWeapon24(); break;
    case 25: FireWeapon25(); break;
    case 26: FireWeapon26(); break;
    case 27: FireWeapon27(); break;
    case 28: FireWeapon28(); break;
    case 29: FireWeapon29(); break;
    case 30: FireWeapon30(); break;
    case 31: FireWeapon31(); break;
    case 32: FireWeapon32(); break;
    case 33: FireWeapon33(); break;
    case 34: FireWeapon34(); break;
    case 35: FireWeapon35(); break;
    case 36: FireWeapon36(); break;
    case 37: FireWeapon37(); break;
    case 38: FireWeapon38(); break;
    case 39: FireWeapon39(); break;
    case 40: FireWeapon40(); break;
    case 41: FireWeapon41(); break;
    case 42: FireWeapon42(); break;
    case 43: FireWeapon43(); break;
    case 44: FireWeapon44(); break;
    case 45: FireWeapon45(); break;
    case 46: FireWeapon46(); break;
    case 47: FireWeapon47(); break;
    case 48: FireWeapon48(); break;
    case 49: FireWeapon49(); break;
    case 50: FireWeapon50(); break;
    case 51: FireWeapon51(); break;
    case 52: FireWeapon52(); break;
    case 53: FireWeapon53(); break;
    case 54: FireWeapon54(); break;
    case 55: FireWeapon55(); break;
    case 56: FireWeapon56(); break;
    default: break;
  }
}

void UpdateShotOfType(int type) {
  switch (type) {
    case 1: UpdateShot01(); break;
    case 2: UpdateShot02(); break;
    case 3: UpdateShot03(); break;
    case 4: UpdateShot04(); break;
    case 5: UpdateShot05(); break;
    case 6: UpdateShot06(); break;
    case 7: UpdateShot07(); break;
    case 8: UpdateShot08(); break;
    case 9: UpdateShot09(); break;
    case 10: UpdateShot10(); break;
    case 11: UpdateShot11(); break;
    case 12: UpdateShot12(); break;
    case 13: UpdateShot13(); break;
    case 14: UpdateShot14(); break;
    case 15: UpdateShot15(); break;
    case 16: UpdateShot16(); break;
    case 17: UpdateShot17(); break;
    case 18: UpdateShot18(); break;
    case 19: UpdateShot19(); break;
    case 20: UpdateShot20(); break;
    case 21: UpdateShot21(); break;
    case 22: UpdateShot22(); break;
    case 23: UpdateShot23(); break;
    case 24: UpdateShot24(); break;
    case 25: UpdateShot25(); break;
    case 26: UpdateShot26(); break;
    case 27: UpdateShot27(); break;
    case 28: UpdateShot28(); break;
    case 29: UpdateShot29(); break;
    case 30: UpdateShot30(); break;
    case 31: UpdateShot31(); break;
    case 32: UpdateShot32(); break;
    case 33: UpdateShot33(); break;
    case 34: UpdateShot34(); break;
    case 35: UpdateShot35(); break;
    case 36: UpdateShot36(); break;
    case 37: UpdateShot37(); break;
    case 38: UpdateShot38(); break;
    case 39: UpdateShot39(); break;
    case 40: UpdateShot40(); break;
    case 41: UpdateShot41(); break;
    case 42: UpdateShot42(); break;
    case 43: UpdateShot43(); break;
    case 44: UpdateShot44(); break;
    case 45: UpdateShot45(); break;
    case 46: UpdateShot46(); break;
    case 47: UpdateShot47(); break;
    case 48: UpdateShot48(); break;
    case 49: UpdateShot49(); break;
    case 50: UpdateShot50(); break;
    case 51: UpdateShot51(); break;
    case 52: UpdateShot52(); break;
    case 53: UpdateShot53(); break;
    case 54: UpdateShot54(); break;
    case 55: UpdateShot55(); break;
    case 56: UpdateShot56(); break;
    default: break;
  }
}

bool SlotMayFire(int s) {
  return g_Buttons[s] == 1 && g_SlotEnergy[s] >= float(g_SlotCost[s]) && g_SlotCooldown[s] == 0;
}

} // namespace

int FireWeapons() {
  for (g_WorkIndex = 0; g_WorkIndex < WEAPON_SLOT_COUNT; ++g_WorkIndex) {
    const int s = g_WorkIndex;
    if (!SlotMayFire(s)) continue;
    g_SlotEnergy[s] -= float(g_SlotCost[s]);
    g_SlotCooldown[s] = g_SlotInterval[s];
    g_SlotUnused[s] = 0;
    FireWeaponOfType(g_SlotWeaponType[s]);
  }
  return 0;
}

int UpdatePlayerShots() {
  RunPoolPass(g_ShotPower, SHOT_SLOT_COUNT, [](int slot) { UpdateShotOfType(g_ShotType[slot]); });
  return 0;
}
