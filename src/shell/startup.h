#pragma once

// Installs the hooks through which lower layers reach the screens above them at run time: the
// result screen after a cleared battle, and the save before a menu screen quits. WinMain does
// this first; the test programs do it at their start as well.
void InstallStartupHooks();

// Configures and starts the kit, loads every asset, prepares the player's state and enters the
// base menu. Returns -1 when the kit cannot start.
int WinMain();
