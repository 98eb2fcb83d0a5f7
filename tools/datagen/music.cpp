// The music of "データ/ＢＧＭ": one composed song per track name. The position in the list
// decides the use and so the mood (stage, boss, menu pool, title, ending, jingles); in the
// menu pool the name says the place (town, field, castle, dungeon, scene, theme).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "datagen.h"
#include "music_compose.h"
#include "music_midi.h"

namespace datagen {

namespace {

using music::Mood;

constexpr const char* kMusicNames[] = {
    "boss11", "battle06", "vomel-scene14", "boss03", "boss04", "battle01", "p_midi094_battle16",
    "vomel-battle01", "p_midi042_battle11", "battle10", "vomel-battle04", "battle03",
    "vomel-battle05", "battle05a", "boss05", "boss01", "battle02", "scene16",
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
constexpr int kMusicCount = int(sizeof(kMusicNames) / sizeof(kMusicNames[0]));
static_assert(kMusicCount == 145, "one name per music slot");

constexpr int kStageFirst = 0, kBossFirst = 18, kMenuFirst = 38, kTitle = 138, kEnding = 139,
              kJingleFirst = 140;

bool Has(const char* name, const char* word) { return std::strstr(name, word) != nullptr; }

Mood MoodOf(int index) {
  if (index >= kJingleFirst) return Mood::Jingle;
  if (index == kEnding) return Mood::Ending;
  if (index == kTitle) return Mood::Title;
  if (index < kBossFirst) return Mood::Stage;
  if (index < kMenuFirst) return Mood::Boss;
  const char* n = kMusicNames[index];
  if (Has(n, "dungeon") || Has(n, "remain")) return Mood::Dungeon;
  if (Has(n, "ctown")) return Mood::Town; // the town around a castle
  if (Has(n, "castle")) return Mood::Castle;
  if (Has(n, "field") || Has(n, "valley") || Has(n, "forest") || Has(n, "mount"))
    return Mood::Field;
  if (Has(n, "scene") || Has(n, "event")) return Mood::Scene;
  if (Has(n, "theme") || Has(n, "bgm")) return Mood::Theme;
  return Mood::Town;
}

uint64_t SeedOf(int index) {
  uint64_t h = 0xCBF29CE484222325ull; // FNV-1a of the name, mixed with the slot
  for (const char* s = kMusicNames[index]; *s; ++s) h = (h ^ uint8_t(*s)) * 0x100000001B3ull;
  return h ^ (uint64_t(index + 1) * 0x9E3779B97F4A7C15ull);
}

} // namespace

bool GenerateMusic(const std::string& dataDir) {
  static_assert(kStageFirst == 0, "stage tracks open the list");
  bool ok = true;
  for (int i = 0; i < kMusicCount; ++i) {
    const music::Song song = music::Compose(MoodOf(i), SeedOf(i), kMusicNames[i]);
    const std::string path = dataDir + "/ＢＧＭ/" + kMusicNames[i] + ".mid";
    if (!music::WriteFile(path, music::WriteSmf(song))) {
      std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

} // namespace datagen
