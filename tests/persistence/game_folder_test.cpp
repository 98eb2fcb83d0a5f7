// The game's folder: what interrupted writes left is removed at start and nothing else; a save
// kept elsewhere through a symbolic link is written where it lives; replay names are claimed,
// so racing saves never replace each other.
#include "persistence_fixture.h"

#include <dirent.h>
#include <sys/wait.h>

#include <set>

#include "persistence/game_folder.h"
#include "persistence/replay_files.h"
#include "state/battle_state.h"

namespace {

using namespace persistence_test;

class GameFolder : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    ASSERT_EQ(::mkdir("shot", 0755), 0);
  }
  // Every name in a folder.
  static std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
    return names;
  }
  static bool IsLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
};

TEST_F(GameFolder, OnlyTheGamesOwnLeftoversAreRemoved) {
  const std::string save = kSaveFolder, replays = kReplayFolder;
  // What an interrupted write of each of the game's files leaves.
  const std::vector<std::string> leftovers = {
      save + "/qd_save.dat.Ab12Cd",         save + "/soubi_01.eqp.xY9zzz",
      save + "/soubi_20.eqp.AAAAAA",        replays + "/replay_00.txt.abc123",
      replays + "/replay_99.txt.Q1w2E3",    "shot/20240401120031.bmp.zzzzzz",
      u8"デジタル書籍.html.K0k0K0"};
  // Names that look alike but are not the game's temporary files, and the game's own files.
  const std::vector<std::string> others = {
      save + "/qd_save.dat",               save + "/qd_save.dat.bak",
      save + "/qd_save.dat.ABCDE",         save + "/qd_save.dat.ABCDEFG",
      save + "/qd_save.dat.AB-DEF",        save + "/soubi_21.eqp.ABCDEF",
      save + "/soubi_00.eqp.ABCDEF",       save + "/soubi_1.eqp.ABCDEF",
      save + "/replay_00.txt.ABCDEF",      save + "/notes.txt.ABCDEF",
      save + "/pokerone.lock",             replays + "/replay_00.txt",
      replays + "/replay_100.txt.ABCDEF",  replays + "/qd_save.dat.ABCDEF",
      "shot/2024040112003.bmp.ABCDEF",     "shot/20240401120031.jpg.ABCDEF",
      "shot/20240401120031.bmp",           "qd_save.dat.ABCDEF",
      u8"デジタル書籍.htm.ABCDEF"};
  for (const std::string& path : leftovers) WriteDisk(path, "part of a file");
  for (const std::string& path : others) WriteDisk(path, "kept");
  // Not regular files: a folder and a link with a leftover's name stay, and so does what the
  // link leads to.
  ASSERT_EQ(::mkdir((save + "/qd_save.dat.FOLDER").c_str(), 0755), 0);
  WriteDisk("target", "kept");
  ASSERT_EQ(::symlink("../target", (replays + "/replay_01.txt.LINKED").c_str()), 0);

  EXPECT_EQ(RemoveWriteLeftovers(), int(leftovers.size()));
  for (const std::string& path : leftovers) EXPECT_FALSE(FileExists(path)) << path;
  for (const std::string& path : others) EXPECT_EQ(ReadDisk(path), "kept") << path;
  EXPECT_TRUE(FileExists(save + "/qd_save.dat.FOLDER"));
  EXPECT_TRUE(IsLink(replays + "/replay_01.txt.LINKED"));
  EXPECT_EQ(ReadDisk("target"), "kept");
  // Missing folders are no failure.
  ASSERT_EQ(std::system("rm -rf shot"), 0);
  EXPECT_EQ(RemoveWriteLeftovers(), 0);
}

// How a player may keep the save elsewhere: a link by a relative or an absolute path, a chain
// of two links, a link to a file not made yet.
TEST_F(GameFolder, ASaveFileThatIsALinkIsWrittenThroughIt) {
  struct Case {
    const char* what;
    const char* link;   // what qd_save.dat links to, "@" standing for the test's folder
    const char* target; // the file that must get the save, from the test's folder
    bool chained;       // the link leads to a second link in the test's folder
  };
  const Case cases[] = {
      {"relative link", "../elsewhere/keep.dat", "elsewhere/keep.dat", false},
      {"absolute link", "@/elsewhere/keep.dat", "elsewhere/keep.dat", false},
      {"chain of links", "../hop", "elsewhere/keep.dat", true},
      {"link to a file not made yet", "../elsewhere/new.dat", "elsewhere/new.dat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system("rm -rf elsewhere hop"), 0);
    ::unlink(SavePath().c_str());
    ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
    if (std::string(c.target) == "elsewhere/keep.dat") WriteDisk(c.target, "old save");
    std::string link = c.link;
    if (link[0] == '@') link = dir_ + link.substr(1);
    ASSERT_EQ(::symlink(link.c_str(), SavePath().c_str()), 0);
    if (c.chained) {
      ASSERT_EQ(::symlink("elsewhere/keep.dat", "hop"), 0);
    }

    g_Coins = 4321;
    SaveGameData();
    EXPECT_TRUE(IsLink(SavePath())) << "the link stays a link";
    if (c.chained) {
      EXPECT_TRUE(IsLink("hop"));
    }
    const std::vector<std::string> lines = SplitLines(ReadDisk(c.target));
    ASSERT_EQ(lines.size(), 1194u);
    EXPECT_EQ(ReadDisk(SavePath()), ReadDisk(c.target));
    // Nothing left beside the link or beside the file.
    EXPECT_EQ(Names(kSaveFolder), (std::set<std::string>{"qd_save.dat"}));
    EXPECT_EQ(Names("elsewhere").size(), 1u);

    RestoreStartValues();
    LoadGameData();
    EXPECT_EQ(g_Coins, 4321);
    RestoreStartValues();
  }
}

class ReplayNames : public GameFolder {
protected:
  static std::string FilePath(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "replay_%02d.txt", slot);
    return DiskPath(kReplayFolder, name);
  }
};

TEST_F(ReplayNames, ANameTakenSinceTheLookIsPassedOverNeverReplaced) {
  // Another game wrote replay_00 and replay_01 after this one saw 00 free; a link that leads
  // nowhere stands at 02 (a look through it finds nothing there).
  WriteDisk(FilePath(0), "the other game's replay");
  WriteDisk(FilePath(1), "another");
  ASSERT_EQ(::symlink("nowhere.txt", FilePath(2).c_str()), 0);
  EXPECT_EQ(WriteReplayToFreeName(0, "mine", 4), 3);
  EXPECT_EQ(ReadDisk(FilePath(0)), "the other game's replay");
  EXPECT_EQ(ReadDisk(FilePath(1)), "another");
  EXPECT_FALSE(FileExists(DiskPath(kReplayFolder, "nowhere.txt")));
  EXPECT_EQ(ReadDisk(FilePath(3)), "mine");
  EXPECT_EQ(Names(kReplayFolder).size(), 4u) << "no temporary file left";

  // Every name taken: nothing written, and the caller refuses.
  for (int slot = 4; slot < REPLAY_SLOT_COUNT; ++slot) WriteDisk(FilePath(slot), "full");
  EXPECT_EQ(WriteReplayToFreeName(0, "late", 4), -1);
  EXPECT_EQ(Names(kReplayFolder).size(), size_t(REPLAY_SLOT_COUNT));
}

TEST_F(ReplayNames, RacingSavesEachKeepTheirOwnFile) {
  // Several processes save a replay at the same moment: each must end in a file of its own.
  constexpr int kSavers = 8;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> savers;
  for (int i = 0; i < kSavers; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char start;
      if (::read(go[0], &start, 1) != 0) _exit(3); // all start when the pipe closes
      g_BattleFrame = 2000;
      g_BattleKills = 100 + i; // tells the files apart
      _exit(SaveReplay() == 0 ? 0 : 2);
    }
    savers.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (pid_t pid : savers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> kills;
  for (int slot = 0; slot < kSavers; ++slot) {
    const std::vector<std::string> lines = SplitLines(ReadDisk(FilePath(slot)));
    ASSERT_EQ(lines.size(), 55u + 2000u) << "replay " << slot;
    kills.insert(lines[9]);
  }
  EXPECT_EQ(kills.size(), size_t(kSavers)) << "a replay was replaced by another";
  EXPECT_EQ(Names(kReplayFolder).size(), size_t(kSavers));
}

} // namespace
