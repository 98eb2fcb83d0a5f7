// The save file through the game's own start-up: a file of a player well into the game, with
// Windows line ends and numbers written in other forms, is loaded by the start-up, and the save
// at the end of the run writes every value back unchanged.
#include "persistence_fixture.h"

#include <sys/wait.h>

#include <cstdio>

#include "shell/startup.h"
#include "state/loadout.h"
#include "state/stage_records_rules.h"

namespace {

using namespace persistence_test;

class StartupRoundTrip : public PersistenceTest {};

// Kept for the exit handler of the child that runs the game.
std::string s_ExpectedSave;
std::string s_ChildDir;

// Runs when the game ends, whichever way it ends: compares the save file with what the
// start-up was given and leaves the child's folder clean.
void ReportSavedFile() {
  const std::string saved = ReadDisk(DiskPath(kSaveFolder, "qd_save.dat"));
  std::fprintf(stderr, "save file %s\n", saved == s_ExpectedSave ? "kept every value" : "changed");
  if (::chdir("/") == 0) std::system(("rm -rf '" + s_ChildDir + "'").c_str());
}

bool EndedByItself(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

TEST_F(StartupRoundTrip, EveryValueSurvivesAStartAndTheSaveThatEndsTheRun) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  ASSERT_EQ(::symlink((std::string(build) + u8"/データ").c_str(), u8"データ"), 0);

  // A state that the start-up itself leaves as it is: the CP and the total points agree with
  // the loadout and the records, today's daily refresh is done, and no title screen is shown.
  SetDistinctSaveValues();
  g_SettingTitleMode = 0;
  g_LastPlayDate[0] = 9999;
  g_LastPlayDate[1] = 12;
  g_LastPlayDate[2] = 31;
  ComputeCustomPoints();
  g_TotalPoints = ComputeTotalPoints();
  static char buffer[256 * 1024];
  const int size = FormatSaveFile(buffer, sizeof buffer);
  ASSERT_GT(size, 0);
  s_ExpectedSave.assign(buffer, static_cast<size_t>(size));

  // The same values as a Windows text-mode writer leaves them, one with a sign and zeros.
  std::vector<std::string> lines = SplitLines(s_ExpectedSave);
  ASSERT_EQ(lines.size(), 1194u);
  lines[799] = "+000" + lines[799];
  std::string windows;
  for (const std::string& line : lines) windows += line + "\r\n";
  WriteDisk(SavePath(), windows);
  RestoreStartValues();

  const std::string script = dir_ + "/input.txt";
  WriteDisk(script, "frames 5-8 key 0x01\n"); // Esc after a few frames
  ::setenv("POKERONE_INPUT", script.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "600", 1); // a run that ignores Esc ends without a save
  EXPECT_EXIT(
      {
        s_ChildDir = dir_;
        std::atexit(ReportSavedFile);
        std::exit(WinMain() == 0 ? 0 : 5);
      },
      EndedByItself, "save file kept every value");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
}

} // namespace
