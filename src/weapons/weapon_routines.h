// The weapon family: the two dispatchers of the battle frame and the routines of the 56 types.
// FireWeaponNN fills new shots from the ship's position in g_PlayerX, g_PlayerY for weapon slot
// g_WorkIndex; UpdateShotNN moves, draws and removes the shot in g_CurrentSlot. Both take no
// arguments and return 0. The fire routines of types 1, 9, 17, 25, 33, 42 and 49 are also called
// by the satellites of type 56, from the satellite's position and inside the shot pass.
#pragma once

// For weapon slots 0, 1, 2 in order: a slot whose key is down, whose energy covers its cost and
// whose cooldown is 0 pays the cost, restarts the cooldown, loses its never-fired flag and fires
// its weapon type (a value outside 1..56 fires nothing but still pays).
int FireWeapons();
// Runs the routine of every shot in use, slots 0 to 199 in order; a shot made during the pass in
// a slot above the current one is updated in the same pass.
int UpdatePlayerShots();

int FireWeapon01();
int UpdateShot01();
int FireWeapon02();
int UpdateShot02();
int FireWeapon03();
int UpdateShot03();
int FireWeapon04();
int UpdateShot04();
int FireWeapon05();
int UpdateShot05();
int FireWeapon06();
int UpdateShot06();
int FireWeapon07();
int UpdateShot07();
int FireWeapon08();
int UpdateShot08();
int FireWeapon09();
int UpdateShot09();
int FireWeapon10();
int UpdateShot10();
int FireWeapon11();
int UpdateShot11();
int FireWeapon12();
int UpdateShot12();
int FireWeapon13();
int UpdateShot13();
int FireWeapon14();
int UpdateShot14();
int FireWeapon15();
int UpdateShot15();
int FireWeapon16();
int UpdateShot16();
int FireWeapon17();
int UpdateShot17();
int FireWeapon18();
int UpdateShot18();
int FireWeapon19();
int UpdateShot19();
int FireWeapon20();
int UpdateShot20();
int FireWeapon21();
int UpdateShot21();
int FireWeapon22();
int UpdateShot22();
int FireWeapon23();
int UpdateShot23();
int FireWeapon24();
int UpdateShot24();
int FireWeapon25();
int UpdateShot25();
int FireWeapon26();
int UpdateShot26();
int FireWeapon27();
int UpdateShot27();
int FireWeapon28();
int UpdateShot28();
int FireWeapon29();
int UpdateShot29();
int FireWeapon30();
int UpdateShot30();
int FireWeapon31();
int UpdateShot31();
int FireWeapon32();
int UpdateShot32();
int FireWeapon33();
int UpdateShot33();
int FireWeapon34();
int UpdateShot34();
int FireWeapon35();
int UpdateShot35();
int FireWeapon36();
int UpdateShot36();
int FireWeapon37();
int UpdateShot37();
int FireWeapon38();
int UpdateShot38();
int FireWeapon39();
int UpdateShot39();
int FireWeapon40();
int UpdateShot40();
int FireWeapon41();
int UpdateShot41();
int FireWeapon42();
int UpdateShot42();
int FireWeapon43();
int UpdateShot43();
int FireWeapon44();
int UpdateShot44();
int FireWeapon45();
int UpdateShot45();
int FireWeapon46();
int UpdateShot46();
int FireWeapon47();
int UpdateShot47();
int FireWeapon48();
int UpdateShot48();
int FireWeapon49();
int UpdateShot49();
int FireWeapon50();
int UpdateShot50();
int FireWeapon51();
int UpdateShot51();
int FireWeapon52();
int UpdateShot52();
int FireWeapon53();
int UpdateShot53();
int FireWeapon54();
int UpdateShot54();
int FireWeapon55();
int UpdateShot55();
int FireWeapon56();
int UpdateShot56();
