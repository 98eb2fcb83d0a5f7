#include "common/slot_lanes.h"
#include "state/input_state.h"
#include "state/loadout_state.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_laws_inline.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_routines.h"

// Each type 1..56 calls its own routine; any other value (a crafted loadout or a stray shot
// type) does nothing.
namespace {

using WeaponRoutine = int (*)();
constexpr int kWeaponTypeCount = 56;

// The routines of types 1..56 at index type - 1: one indirect call per shot.
constexpr WeaponRoutine kFireRoutines[kWeaponTypeCount] = {
    FireWeapon01, FireWeapon02, FireWeapon03, FireWeapon04, FireWeapon05, FireWeapon06,
    FireWeapon07, FireWeapon08, FireWeapon09, FireWeapon10, FireWeapon11, FireWeapon12,
    FireWeapon13, FireWeapon14, FireWeapon15, FireWeapon16, FireWeapon17, FireWeapon18,
    FireWeapon19, FireWeapon20, FireWeapon21, FireWeapon22, FireWeapon23, FireWeapon24,
    FireWeapon25, FireWeapon26, FireWeapon27, FireWeapon28, FireWeapon29, FireWeapon30,
    FireWeapon31, FireWeapon32, FireWeapon33, FireWeapon34, FireWeapon35, FireWeapon36,
    FireWeapon37, FireWeapon38, FireWeapon39, FireWeapon40, FireWeapon41, FireWeapon42,
    FireWeapon43, FireWeapon44, FireWeapon45, FireWeapon46, FireWeapon47, FireWeapon48,
    FireWeapon49, FireWeapon50, FireWeapon51, FireWeapon52, FireWeapon53, FireWeapon54,
    FireWeapon55, FireWeapon56};
constexpr WeaponRoutine kShotRoutines[kWeaponTypeCount] = {
    UpdateShot01, UpdateShot02, UpdateShot03, UpdateShot04, UpdateShot05, UpdateShot06,
    UpdateShot07, UpdateShot08, UpdateShot09, UpdateShot10, UpdateShot11, UpdateShot12,
    UpdateShot13, UpdateShot14, UpdateShot15, UpdateShot16, UpdateShot17, UpdateShot18,
    UpdateShot19, UpdateShot20, UpdateShot21, UpdateShot22, UpdateShot23, UpdateShot24,
    UpdateShot25, UpdateShot26, UpdateShot27, UpdateShot28, UpdateShot29, UpdateShot30,
    UpdateShot31, UpdateShot32, UpdateShot33, UpdateShot34, UpdateShot35, UpdateShot36,
    UpdateShot37, UpdateShot38, UpdateShot39, UpdateShot40, UpdateShot41, UpdateShot42,
    UpdateShot43, UpdateShot44, UpdateShot45, UpdateShot46, UpdateShot47, UpdateShot48,
    UpdateShot49, UpdateShot50, UpdateShot51, UpdateShot52, UpdateShot53, UpdateShot54,
    UpdateShot55, UpdateShot56};

bool IsWeaponType(int type) { return type >= 1 && type <= kWeaponTypeCount; }

void FireWeaponOfType(int type) {
  if (IsWeaponType(type)) kFireRoutines[type - 1]();
}

void UpdateShotOfType(int type) {
  if (IsWeaponType(type)) kShotRoutines[type - 1]();
}

// Shots fill the pool from the front, so a pass ends with a long run of free slots. Groups of
// 16 free slots are passed over with one test each before NextSlotInUse finishes the search;
// the answer is NextSlotInUse's.
constexpr int kFreeRun = 4 * SLOT_LANES;

bool AnyShotInUse16(int at) {
  const SlotLanes zero = SplatLanes(0);
  const SlotLanes inUse = (LoadLanes(g_ShotPower + at) > zero) |
                          (LoadLanes(g_ShotPower + at + SLOT_LANES) > zero) |
                          (LoadLanes(g_ShotPower + at + 2 * SLOT_LANES) > zero) |
                          (LoadLanes(g_ShotPower + at + 3 * SLOT_LANES) > zero);
  return LaneBits(inUse) != 0;
}

__attribute__((noinline)) int SearchShotInUse(int from) {
  if (from >= 0) {
    // Most gaps between shots are short: the next four slots first, with one test.
    if (from + SLOT_LANES <= SHOT_SLOT_COUNT) {
      const int bits = LaneBits(LoadLanes(g_ShotPower + from) > SplatLanes(0));
      if (bits != 0) return from + LowestBit(bits);
      from += SLOT_LANES;
    }
    while (from + kFreeRun <= SHOT_SLOT_COUNT && !AnyShotInUse16(from)) from += kFreeRun;
  }
  return NextSlotInUse(g_ShotPower, from, SHOT_SLOT_COUNT);
}

// Most often the very next slot holds a shot: that test stays in the loop.
inline int NextShotInUse(int from) {
  if (from >= 0 && from < SHOT_SLOT_COUNT && ShotSlotInUse(from)) return from;
  return SearchShotInUse(from);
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

namespace {
// RunPoolPass's loop over the shot pool, with the search above. With drawing skipped the laws
// of the commonest types run in place; every other type, and every type while drawing, through
// its routine.
template <bool kDrawingSkipped>
void RunShotPass() {
  int slot = NextShotInUse(0);
  while (slot < SHOT_SLOT_COUNT) {
    g_CurrentSlot = slot;
    const int type = g_ShotType[slot];
    if (kDrawingSkipped && type == 4) shot_laws::MoveShotType04<false>(slot);
    else if (kDrawingSkipped && type == 7) shot_laws::MoveShotType07<false>(slot);
    else UpdateShotOfType(type);
    slot = NextShotInUse(g_CurrentSlot + 1);
  }
  g_CurrentSlot = slot;
}
} // namespace

int UpdatePlayerShots() {
  if (DrawingSkipped()) RunShotPass<true>();
  else RunShotPass<false>();
  return 0;
}
