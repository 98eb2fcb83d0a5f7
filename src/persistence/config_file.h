// The configuration file "config.ini": window mode, the keys and pad buttons of the four game
// keys and the pilot name, read once at start-up into StartupConfig and never written.
#pragma once

#include "state/startup_config.h"

constexpr const char* CONFIG_FILE_PATH = "config.ini";

// The built-in pilot name that unlocks the hidden title: eight double-byte characters.
constexpr char HIDDEN_PILOT_NAME[] = "ぽけろねのひみつ";
static_assert(sizeof HIDDEN_PILOT_NAME == 17, "sixteen bytes of CP932 text and the terminator");

// Key choices 0..36 stand for the keys 0-9, A-Z and Space; entry c is the key code of choice c.
constexpr int KEY_CHOICE_COUNT = 37;
constexpr int KEY_CHOICE_CODES[KEY_CHOICE_COUNT] = {
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                         // 0-9
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, // A-P
    16, 19, 31, 20, 22, 47, 17, 45, 21, 44,                         // Q-Z
    57};                                                            // Space
// Pad choices 0..7 stand for pad buttons 1..8: the mask 16 << c.
constexpr int PAD_CHOICE_COUNT = 8;

// A key choice as the key code it stands for: 0..36 through the table, other codes 0..255 as
// they are; -1 for a value that is no key code.
int KeyCodeOfChoice(int choice);
// A pad choice as the button mask it stands for: 0..7 become 16 << c, other values are masks.
int PadMaskOfChoice(int choice);

// Fills StartupConfig from "config.ini". A missing file keeps every default. Values are read in
// order; the first value that is not a number ends the numbers (the later ones keep their
// defaults) and is read as the pilot name. A key value that is no key code keeps its default.
// The pilot name is one token, cut to 35 bytes on a character boundary. Returns 0.
int LoadConfig();
