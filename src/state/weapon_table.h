// The 56 weapon types: identity texts, the figures a weapon slot copies and shows, and the
// derived figures both the weapon slot screen and the arms shop show. Type t = 8 x element +
// class + 1 (element 0..6, class 0..7); its icon is g_WeaponIcons cell t - 1 and its owned
// flag g_WeaponOwned entry t - 1. Prices and unlock rules belong to the arms shop.
#pragma once

#include "state/campaign_state.h"

// Family words: what the player is told the shots carry.
enum WeaponFamily { FAMILY_NORMAL, FAMILY_PIERCING, FAMILY_BARRIER, FAMILY_SLASH };
// Attack direction, effective distance and area words.
enum WeaponDirection {
  DIR_FRONT, DIR_BACK, DIR_FRONT_BACK, DIR_UP_DOWN, DIR_DIAGONAL, DIR_ALL, DIR_CENTRE
};
enum WeaponReach { REACH_NEAR, REACH_MIDDLE, REACH_NEAR_MIDDLE, REACH_MIDDLE_FAR, REACH_ALL };
enum WeaponArea { AREA_SMALL, AREA_MEDIUM, AREA_LARGE };
// The label of the further rating.
enum WeaponExtra { EXTRA_SPEED, EXTRA_AREA, EXTRA_TIME };

struct WeaponRow {
  const char* code;
  const char* name;
  WeaponFamily family;     // as the weapon slot screen names it
  WeaponFamily shopFamily; // as the arms shop names it (differs for types 40 and 56)
  const char* shopLine;
  WeaponDirection direction;
  WeaponReach reach;
  WeaponArea area;
  int power;    // base damage of one shot
  int count;    // shots per firing (above 1000) or hits, shown as count mod 1000
  int cost;     // energy per firing
  int regenClass;
  int interval; // frames between firings
  WeaponExtra extraLabel;
  int extraValue;
};

extern const WeaponRow WEAPON_TABLE[WEAPON_TYPE_COUNT];

// True for a type 1..56.
constexpr bool WeaponTypeValid(int type) { return type >= 1 && type <= WEAPON_TYPE_COUNT; }
// The row of a valid type.
inline const WeaponRow& WeaponRowOf(int type) { return WEAPON_TABLE[type - 1]; }

// Element 0..6 and class 0..7 of a type.
constexpr int WeaponElement(int type) { return (type - 1) / 8; }
constexpr int WeaponClass(int type) { return (type - 1) % 8; }

// The number shown beside 発射数 or ヒット数, and whether the label is 発射数.
int WeaponShownCount(const WeaponRow& row);
bool WeaponCountIsShots(const WeaponRow& row);
// 破壊力 = power x shown count; 効率 = shown count x power x regen class x 100 / cost, in that
// order, truncating.
int WeaponDestructivePower(const WeaponRow& row);
int WeaponEfficiency(const WeaponRow& row);

// Words of a type: element (紅蓮 ..), kind (メイン ..), family (通常 ..), extra label (速度 ..).
const char* WeaponElementWord(int type);
const char* WeaponKindWord(int type);
const char* WeaponFamilyWord(WeaponFamily family);
const char* WeaponExtraWord(WeaponExtra extra);
// The descriptor lines, label and spacing included ("攻撃方向　　 前", "間合　　　    近中遠",
// "範囲　　　    小").
const char* WeaponDirectionLine(WeaponDirection d);
const char* WeaponReachLine(WeaponReach r);
const char* WeaponAreaLine(WeaponArea a);
