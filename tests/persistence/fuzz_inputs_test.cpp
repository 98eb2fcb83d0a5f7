// The files the fuzz targets start from (fuzz/corpus) and the files they found that broke a
// reader (tests/persistence/fuzz_findings), each read by the game's reader: it takes the file or
// refuses it, never crashes, and what it takes lies within the ranges the game indexes with. The
// files the game's own writers made must still be taken, so that a change of a format shows here
// before it leaves the fuzzers' seeds stale (fuzz/make_seeds.cpp writes them again).
#include "persistence_fixture.h"

#include <sys/wait.h>

#include <filesystem>
#include <functional>

#include "persistence/config_file.h"
#include "persistence/loadout_files.h"
#include "persistence/replay_files.h"
#include "state/startup_config.h"
#include "state/work_registers.h"

namespace {

using namespace persistence_test;
namespace fs = std::filesystem;

// Every file of a format: the seeds and the findings.
std::vector<std::string> InputsOf(const std::string& format) {
  std::vector<std::string> files;
  const std::string source = POKERONE_TEST_SOURCE_DIR;
  for (const std::string& dir :
       {source + "/fuzz/corpus/" + format, source + "/tests/persistence/fuzz_findings/" + format}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Named(const std::string& path, const char* name) {
  return fs::path(path).filename() == name;
}

// A reader that ends the program on a refused file runs in a child: 0 taken (and every value in
// its range, else 2), 1 refused.
bool TakenOrRefused(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}
// What a file must do: be taken (the writers' own files) or be taken or refused.
std::function<bool(int)> Outcome(bool written) {
  if (written) return ::testing::ExitedWithCode(0);
  return TakenOrRefused;
}

bool WithinRanges(void (*collect)(FieldList*, FileField*), int count) {
  std::vector<FileField> storage(static_cast<size_t>(count));
  FieldList fields;
  collect(&fields, storage.data());
  for (int i = 0; i < fields.count; ++i)
    if (*fields.fields[i].value < fields.fields[i].min ||
        *fields.fields[i].value > fields.fields[i].max)
      return false;
  return true;
}

class FuzzInputs : public PersistenceTest {};

TEST_F(FuzzInputs, SaveFilesAreTakenOrRefused) {
  const std::vector<std::string> files = InputsOf("save");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    WriteDisk(SavePath(), ReadDisk(file));
    const bool written = Named(file, "new_game.dat") || Named(file, "distinct.dat");
    EXPECT_EXIT(
        {
          LoadGameData();
          std::exit(WithinRanges(CollectSaveFields, SAVE_NUMBER_COUNT) ? 0 : 2);
        },
        Outcome(written), "")
        << file;
  }
}

TEST_F(FuzzInputs, LoadoutFilesAreTakenOrRefused) {
  const std::vector<std::string> files = InputsOf("loadout");
  ASSERT_FALSE(files.empty());
  g_WorkIndex = 1;
  for (const std::string& file : files) {
    WriteDisk(DiskPath(kSaveFolder, "soubi_01.eqp"), ReadDisk(file));
    EXPECT_EXIT(
        {
          PeekLoadoutFile();
          for (int s = 0; s < 3; ++s)
            if (g_PreviewWeapon[s] < 0 || g_PreviewWeapon[s] > WEAPON_TYPE_COUNT) std::exit(2);
          LoadLoadoutFile();
          std::exit(WithinRanges(CollectLoadoutFields, LOADOUT_NUMBER_COUNT) ? 0 : 2);
        },
        Outcome(Named(file, "new_game.eqp")), "")
        << file;
  }
}

TEST_F(FuzzInputs, ReplayFilesAreTakenOrRefused) {
  const std::vector<std::string> files = InputsOf("replay");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    WriteDisk(DiskPath(kReplayFolder, "replay_00.txt"), ReadDisk(file));
    ScanReplayHeaders();
    g_CurrentSlot = 0;
    const std::vector<int> before = LiveSaveValues();
    const int result = LoadReplay();
    if (result == 0) {
      EXPECT_EQ(g_ReplayExists[0], 1) << file; // a file played is listed
    }
    if (Named(file, "recorded.txt") || Named(file, "fewer_words.txt")) {
      EXPECT_EQ(result, 0) << file;
    }
    if (result == 0) {
      FileField storage[REPLAY_HEADER_NUMBERS];
      FieldList fields;
      CollectReplayHeaderFields(&fields, storage);
      for (int i = REPLAY_AT_WEAPON; i < fields.count; ++i)
        EXPECT_TRUE(*fields.fields[i].value >= fields.fields[i].min &&
                    *fields.fields[i].value <= fields.fields[i].max)
            << file << " number " << i;
      EXPECT_TRUE(g_ReplayStageId >= 0 && g_ReplayStageId <= 19) << file;
    } else {
      EXPECT_EQ(LiveSaveValues(), before) << file;
    }
    RestoreStartValues();
  }
}

TEST_F(FuzzInputs, ConfigurationFilesGiveKeyCodesTheKitHas) {
  const std::vector<std::string> files = InputsOf("config");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    WriteDisk("config.ini", ReadDisk(file));
    const int keys[4] = {2, 3, 4, 57};
    std::copy(keys, keys + 4, g_KeyBindings);
    g_PilotName[0] = '\0';
    LoadConfig();
    for (int code : g_KeyBindings) EXPECT_TRUE(code >= 0 && code <= 255) << file;
    EXPECT_LT(std::strlen(g_PilotName), static_cast<size_t>(PILOT_NAME_SIZE)) << file;
  }
}

} // namespace
