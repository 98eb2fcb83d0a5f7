// The music of "データ/ＢＧＭ": one composed song per track name. The position in the list
// decides the use and so the mood (stage, boss, menu pool, title, ending, jingles); in the
// menu pool the name says the place (town, field, castle, dungeon, scene, theme).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "asset_names.h"
#include "datagen.h"
#include "music_compose.h"
#include "music_midi.h"

namespace datagen {

namespace {

using music::Mood;

constexpr const char* const* kMusicNames = kMusicFileNames;
constexpr int kMusicCount = kMusicFileCount;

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
