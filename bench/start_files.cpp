// Not a benchmark: the start's loading of the data folder in the working directory, and which of
// its slots it left empty. Prints the work each kind's plan reserved, the processor time it took
// and the work charged, the files left out by kind (for the allowance and for processor time), the
// memory each kind's budget holds, and every table entry with no
// handle, one line each (`g_SpriteImages[3]`), so that two folders or two machines can be compared
// file by file. bench/start_slots.py runs it with --list.
#include <cstdio>
#include <cstdlib>

#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "platform/kit_data_files.h"
#include "platform/kit_image.h"
#include "platform/kit_music_file.h"
#include "state/asset_tables.h"

namespace {

struct Table {
  const char* name;
  const int* handles;
  int count;
};

#define TABLE(t) Table{#t, t, int(sizeof(t) / sizeof(t[0]))}

const Table kTables[] = {
    TABLE(g_SpriteImages),     TABLE(g_BackgroundImages), Table{"g_MenuBackground", &g_MenuBackground, 1},
    TABLE(g_EffectImages),     TABLE(g_PanelTitleImages), TABLE(g_PanelBoardImages),
    TABLE(g_LogoGlyphs),       TABLE(g_ExplosionFrames1), TABLE(g_ExplosionFrames2),
    TABLE(g_ExplosionFrames3), TABLE(g_ExplosionFrames4), TABLE(g_ExplosionFrames5),
    TABLE(g_ExplosionFrames6), TABLE(g_ExplosionFrames7), TABLE(g_ExplosionFrames8),
    TABLE(g_ExplosionFrames9), TABLE(g_ExplosionFrames10), TABLE(g_ExplosionFrames11),
    TABLE(g_BulletSprites),    TABLE(g_ShotSprites),      TABLE(g_WeaponIcons),
    TABLE(g_SystemIcons),      TABLE(g_PartIcons),        TABLE(g_SkillIcons),
    TABLE(g_FrameIcons),       TABLE(g_ZodiacIcons),      TABLE(g_FacilityIcons),
    TABLE(g_BookIcons),        TABLE(g_LetterGlyphs),     TABLE(g_DigitGlyphs),
    TABLE(g_MusicHandles),     TABLE(g_SoundHandles),
};

} // namespace

int main() {
  setenv("POKERONE_HEADLESS", "1", 0);
  if (InitializeKit() != 0) return 3;
  const int refused = LoadAssetTables();
  static constexpr const char* kKinds[3] = {"pictures", "music", "sounds"};
  for (int k = 0; k < 3; ++k)
    std::printf("%s: planned %lld units, took %.3f s, left for the allowance %d, for memory %d, for "
                "time %d\n",
                kKinds[k], (long long)kit::StartWorkPlanned(kit::DataShare(k)),
                double(kit::StartWorkProcessorNs(kit::DataShare(k))) * 1e-9,
                FilesLeftUnread(k, nullptr, 0), FilesLeftForMemory(k, nullptr, 0),
                FilesLeftForTime(k, nullptr, 0));
  // Every slot left empty: those counted above, and the files refused for what they hold.
  std::printf("charged %lld units of %lld; %d files not loaded\n", (long long)kit::StartWorkCharged(),
              (long long)kit::kStartWorkAllowance, refused);
  std::printf("memory: pictures %.1f MB, sounds %.1f MB, tracks %.1f MB of their budgets\n",
              double(kit::PictureBytesInUse()) / (1 << 20), double(kit::SoundBytesInUse()) / (1 << 20),
              double(kit::MusicBudgetBytes() - kit::MusicMemoryLeft()) / (1 << 20));
  for (const Table& t : kTables)
    for (int i = 0; i < t.count; ++i)
      if (t.handles[i] == -1) std::printf("empty %s[%d]\n", t.name, i);
  ShutdownKit();
  return 0;
}
