#pragma once

// Configures and starts the kit, loads every asset, prepares the player's state and enters the
// base menu. Returns -1 when the kit cannot start.
int WinMain();
