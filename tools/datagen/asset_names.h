// File names (without folder and extension) of the music and sound-effect tables, by entry:
// shared by the generator, which writes them, and the game, which loads them in this order.
// Plain ASCII literals: this header is compiled both as UTF-8 and with the CP932 charset.
#pragma once

// Sizes kMusicFileNames below, so its last entry is index 144, the final result jingle. Because
// the array's bound comes from this constant and not from its initializer, a list with more names
// than the count fails to compile, while a list with fewer leaves the trailing entries as null
// pointers instead of failing. The generator and the game therefore always see exactly this many
// entries. The index ranges written above the table are plain numbers, so changing the count or
// the order of the names means moving those ranges with it.
constexpr int kMusicFileCount = 145;
// Sizes kSoundFileNames the same way, so its indices run from 0 to 108 and ten entries follow the
// system block. A name that appears more than once, such as bom11 or swing36_b, still takes one
// slot per appearance, so entries are told apart by index, never by name. Every name is plain
// ASCII, so the copy that rewrites plain literals into CP932 escapes leaves these strings as they
// stand, and both builds of this header hold identical bytes.
constexpr int kSoundFileCount = 109;

// "データ/ＢＧＭ/<name>.mid". 0-17 stage tracks, 18-37 boss tracks, 38-137 the menu pool,
// 138 the title, 139 the ending, 140-144 the result jingles.
constexpr const char* kMusicFileNames[kMusicFileCount] = {
    "boss11", "battle06", "vomel-scene14", "boss03", "boss04", "battle01",
    "p_midi094_battle16", "vomel-battle01", "p_midi042_battle11", "battle10", "vomel-battle04",
    "battle03", "vomel-battle05", "battle05a", "boss05", "boss01", "battle02", "scene16",
    "p_midi115_battle20", "vomel-boss08", "p_midi082_boss04", "vomel-boss01",
    "p_midi062_battle14", "vomel-boss09", "p_midi047_battle12", "p_midi014_battle07", "boss07",
    "vomel-boss04", "p_midi015_boss01", "p_midi007_battle03", "p_midi033_battle10",
    "p_midi025_battle09", "p_midi078_boss03", "p_midi035_boss02", "p_midi087_boss05",
    "p_midi096_battle17", "p_midi109_boss09", "p_midi101_boss07", "p_midi008_bgm03",
    "p_midi010_town01", "p_midi012_town02", "p_midi016_town03", "p_midi017_town04",
    "p_midi019_town05", "p_midi021_town06", "p_midi029_town07", "p_midi030_town08",
    "p_midi036_town09", "p_midi039_town10", "p_midi041_town11", "p_midi051_town12",
    "p_midi053_town13", "p_midi068_town14", "p_midi071_town15", "p_midi073_town16",
    "p_midi076_town16", "p_midi092_town17", "p_midi098_town18", "p_midi099_town19",
    "p_midi106_event23", "vomel-theme01", "vomel-theme02", "vomel-theme03", "vomel-theme04",
    "vomel-town01", "vomel-town02", "vomel-town03", "vomel-town04", "vomel-town05",
    "vomel-town06", "vomel-town07", "vomel-town08", "vomel-town09", "vomel-town10",
    "vomel-town11", "vomel-castle01", "vomel-castle02", "vomel-castle03", "vomel-dungeon05",
    "vomel-dungeon06", "vomel-field01", "vomel-field05", "vomel-field06", "vomel-field08",
    "vomel-field09", "vomel-scene04", "vomel-scene05", "vomel-scene10", "town01", "town02",
    "town03", "town04", "town05", "town06", "town07", "town08", "town09", "town10", "town11",
    "town12", "town13", "town14", "town15", "town16", "town17", "town18", "town19", "town20",
    "valley01", "castle02", "castle04", "ctown01", "ctown02", "ctown03", "field05", "forest03",
    "mount03", "remain01", "scene01", "scene02", "scene03", "scene04", "scene05", "scene06",
    "scene09", "scene11", "scene15", "scene17", "scene23", "theme02", "theme03", "theme04",
    "theme06", "theme07", "theme08", "theme09", "theme10", "theme11", "theme01", "theme05",
    "jingle01", "jingle02", "vomel-fanfare04", "p_midi056_jingle05", "p_midi102_jingle09",
};

// "データ/効果音/<name>.wav". Several entries share a file; 86-98 are the system sounds.
constexpr const char* kSoundFileNames[kSoundFileCount] = {
    "bosu17", "don00", "don15", "bom14", "gun10", "swing10", "swing10r", "swing04", "hit81",
    "swing34", "fire02", "bom11", "freeze00", "freeze02", "buble03", "swing00", "crash16_c",
    "swing36_a", "swing36_b", "swing41", "water02", "water01_b", "rain01", "buble02", "bosu30",
    "swing29", "bom13_c", "warp01", "swing23_a", "swing15", "swing27", "eco00", "unari00",
    "jya01", "swing03", "swing02", "swing38", "whip00", "hit01", "mecha15", "swing36_b",
    "swing07", "bom11", "bom29", "hit00", "animal01", "animal00", "bosu20", "shoot19",
    "mecha20", "gun11_r", "shoot21", "shoot22", "power36", "swing36_b", "swing06_r",
    "mecha13_a", "gun11", "bell03", "arrow00", "arrow02", "voice033", "smoke00", "don20",
    "pyoro28", "swing37_b", "swing40_a", "swing16", "warp02", "swing07", "voice011", "pyoro30",
    "warp01", "swing22", "shoot09", "swing02", "bom11", "bom15", "biri02", "biri03", "swing38",
    "shoot21", "shoot22", "bom13", "gun12", "gun11", "bosu00", "bom20_a", "hit27", "power36",
    "power21", "coin06", "cursor00_a", "cursor18", "weapon00", "beep14", "eco03", "power39",
    "alarm01", "swing34", "bosu11_c", "buble01", "mecha33", "noise20", "sha00", "noise15",
    "bom34", "sha_5", "shoot13",
};
