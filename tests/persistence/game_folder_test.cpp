// The game's folder: its lock, which nothing in the folder defeats; what interrupted writes left
// is removed at start under that lock and nothing else; a save kept elsewhere through a symbolic
// link is written where it lives; replay names are claimed, so racing saves never replace each
// other.
#include "persistence_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "persistence/game_folder.h"
#include "persistence/replay_files.h"
#include "state/battle_state.h"
#include "support/refusal_lines.h"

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
  ASSERT_EQ(LockGameFolder(), FOLDER_LOCK_HELD);
  // What an interrupted write of each of the game's files leaves: the file's name, the writer's
  // mark and six letters or digits.
  const std::vector<std::string> leftovers = {
      save + "/qd_save.dat.pokerone-write-Ab12Cd",
      save + "/soubi_01.eqp.pokerone-write-xY9zzz",
      save + "/soubi_20.eqp.pokerone-write-AAAAAA",
      replays + "/replay_00.txt.pokerone-write-abc123",
      replays + "/replay_99.txt.pokerone-write-Q1w2E3",
      "shot/20240401120031.bmp.pokerone-write-zzzzzz",
      u8"デジタル書籍.html.pokerone-write-K0k0K0"};
  // A player's own copies beside the game's files (the names of earlier builds' temporary files
  // among them: a dot and six letters or digits, which a player's names share), names that look
  // alike but are not the game's temporary files, and the game's own files.
  const std::vector<std::string> others = {
      save + "/qd_save.dat.backup",        save + "/soubi_01.eqp.backup",
      save + "/soubi_20.eqp.mybest",       replays + "/replay_00.txt.backup",
      replays + "/replay_07.txt.record",   u8"デジタル書籍.html.backup",
      "shot/20240401120031.bmp.edited",    save + "/qd_save.dat.bak",
      save + "/qd_save.dat.old",           save + "/qd_save.dat.backup2",
      save + "/qd_save.dat.Ab12Cd",        save + "/qd_save.dat",
      save + "/qd_save.dat.pokerone-write-ABCDE",
      save + "/qd_save.dat.pokerone-write-ABCDEFG",
      save + "/qd_save.dat.pokerone-write-AB-DEF",
      save + "/qd_save.dat.pokerone-ABCDEF",
      save + "/soubi_21.eqp.pokerone-write-ABCDEF",
      save + "/soubi_00.eqp.pokerone-write-ABCDEF",
      save + "/soubi_1.eqp.pokerone-write-ABCDEF",
      save + "/replay_00.txt.pokerone-write-ABCDEF",
      save + "/notes.txt.pokerone-write-ABCDEF",
      save + "/.pokerone-write-ABCDEF",   replays + "/replay_00.txt",
      replays + "/replay_100.txt.pokerone-write-ABCDEF",
      replays + "/qd_save.dat.pokerone-write-ABCDEF",
      "shot/2024040112003.bmp.pokerone-write-ABCDEF",
      "shot/20240401120031.jpg.pokerone-write-ABCDEF",
      "shot/20240401120031.bmp",           "qd_save.dat.pokerone-write-ABCDEF",
      u8"デジタル書籍.htm.pokerone-write-ABCDEF"};
  for (const std::string& path : leftovers) WriteDisk(path, "part of a file");
  for (const std::string& path : others) WriteDisk(path, "kept");
  // Not regular files: a folder and a link with a leftover's name stay, and so does what the
  // link leads to.
  ASSERT_EQ(::mkdir((save + "/qd_save.dat.pokerone-write-FOLDER").c_str(), 0755), 0);
  WriteDisk("target", "kept");
  ASSERT_EQ(::symlink("../target", (replays + "/replay_01.txt.pokerone-write-LINKED").c_str()), 0);

  EXPECT_EQ(RemoveWriteLeftovers(), int(leftovers.size()));
  for (const std::string& path : leftovers) EXPECT_FALSE(FileExists(path)) << path;
  for (const std::string& path : others) EXPECT_EQ(ReadDisk(path), "kept") << path;
  EXPECT_TRUE(FileExists(save + "/qd_save.dat.pokerone-write-FOLDER"));
  EXPECT_TRUE(IsLink(replays + "/replay_01.txt.pokerone-write-LINKED"));
  EXPECT_EQ(ReadDisk("target"), "kept");
  // Missing folders are no failure.
  ASSERT_EQ(std::system("rm -rf shot"), 0);
  EXPECT_EQ(RemoveWriteLeftovers(), 0);
}

// A write killed while it went through a link leaves its temporary file beside the file the
// link leads to: it is removed there too, and nothing else of that folder is.
TEST_F(GameFolder, LeftoversBesideTheFilesLinksLeadToAreRemoved) {
  ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
  ASSERT_EQ(::symlink("../elsewhere/keep.dat", SavePath().c_str()), 0);
  ASSERT_EQ(::symlink("elsewhere/page.html", u8"デジタル書籍.html"), 0);
  WriteDisk("elsewhere/keep.dat", "the save");
  const std::vector<std::string> leftovers = {"elsewhere/keep.dat.pokerone-write-Ab12Cd",
                                              "elsewhere/page.html.pokerone-write-zz99zz"};
  const std::vector<std::string> others = {"elsewhere/keep.dat.backup",
                                           "elsewhere/other.dat.pokerone-write-Ab12Cd",
                                           "elsewhere/keep.da.pokerone-write-Ab12Cd"};
  for (const std::string& path : leftovers) WriteDisk(path, "part of a file");
  for (const std::string& path : others) WriteDisk(path, "kept");

  ASSERT_EQ(LockGameFolder(), FOLDER_LOCK_HELD);
  EXPECT_EQ(RemoveWriteLeftovers(), int(leftovers.size()));
  for (const std::string& path : leftovers) EXPECT_FALSE(FileExists(path)) << path;
  for (const std::string& path : others) EXPECT_EQ(ReadDisk(path), "kept") << path;
  EXPECT_EQ(ReadDisk("elsewhere/keep.dat"), "the save");
}

// The lock is the save folder's own: whatever stands where earlier builds kept a lock file
// cannot keep the game from locking, the lock makes no file and holds nothing open for
// writing (the file system may still be remounted read-only).
TEST_F(GameFolder, NothingInTheSaveFolderDefeatsTheLock) {
  const std::string lockFile = DiskPath(kSaveFolder, "pokerone.lock");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"nothing", [] {}},
      {"a folder", [&] { ASSERT_EQ(::mkdir(lockFile.c_str(), 0755), 0); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0); }},
      {"a link that leads nowhere",
       [&] { ASSERT_EQ(::symlink("missing/pokerone.lock", lockFile.c_str()), 0); }},
      {"another user's file of mode 000",
       [&] {
         WriteDisk(lockFile, "");
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(lockFile.c_str(), 65534, 65534), 0);
         }
         ASSERT_EQ(::chmod(lockFile.c_str(), 0), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf '" + lockFile + "'").c_str()), 0);
    c.make();
    const std::set<std::string> before = Names(kSaveFolder);
    WriteDisk(DiskPath(kSaveFolder, "qd_save.dat.pokerone-write-Ab12Cd"), "part of a save");
    EXPECT_EQ(LockGameFolder(), FOLDER_LOCK_HELD);
    EXPECT_EQ(RemoveWriteLeftovers(), 1) << "the lock was taken, so the cleanup ran";
    EXPECT_EQ(Names(kSaveFolder), before) << "the lock made or removed a file";
  }
  // Every descriptor of this process that leads into the test's folder is open for reading only.
  int intoFolder = 0;
  for (const std::string& fd : Names("/proc/self/fd")) {
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    if (std::string(target).rfind(dir_, 0) != 0) continue;
    ++intoFolder;
    std::ifstream info("/proc/self/fdinfo/" + fd);
    std::string key, flags;
    while (info >> key >> flags && key != "flags:") {
    }
    EXPECT_EQ(std::stoi(flags, nullptr, 8) & O_ACCMODE, O_RDONLY) << target;
  }
  EXPECT_GE(intoFolder, 1) << "the save folder's lock is held open";
}

// Runs `body` in a child process in `folder` and keeps the child (and what it locked) alive
// until `release` is called; returns once the body has run.
class OtherGame {
public:
  explicit OtherGame(const std::string& folder) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(hold_), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(hold_[1]);
      const char held = ::chdir(folder.c_str()) == 0 && LockGameFolder() == FOLDER_LOCK_HELD;
      if (::write(ready[1], &held, 1) != 1) _exit(2);
      char end;
      if (::read(hold_[0], &end, 1) != 0) _exit(3); // until the pipe closes
      _exit(0);
    }
    ::close(ready[1]);
    ::close(hold_[0]);
    char held = 0;
    EXPECT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    held_ = held != 0;
  }
  ~OtherGame() { Release(); }
  bool Held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    ::close(hold_[1]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

private:
  pid_t pid_ = 0;
  int hold_[2] = {-1, -1};
  bool held_ = false;
};

// Without the folder's lock (another game holds it, or it cannot be taken) the game removes no
// leftover: it may be another game's write in progress. A lock that cannot be taken is named
// with the system's reason.
TEST_F(GameFolder, NoLeftoverIsRemovedWithoutTheLock) {
  const std::string replay = DiskPath(kReplayFolder, "replay_00.txt.pokerone-write-Ab12Cd");
  const std::string save = DiskPath(kSaveFolder, "qd_save.dat.pokerone-write-Ab12Cd");
  WriteDisk(replay, "another game's replay being written");
  WriteDisk(save, "another game's save being written");
  {
    OtherGame other(dir_);
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(LockGameFolder(), FOLDER_LOCK_TAKEN);
    EXPECT_STREQ(GameFolderHeldAt(), FOLDER_LOCK_PATH);
    EXPECT_STREQ(GameFolderHeldThrough(), "");
    EXPECT_EQ(RemoveWriteLeftovers(), 0);
    EXPECT_TRUE(FileExists(replay));
    EXPECT_TRUE(FileExists(save));
  }
  const struct {
    const char* what;
    const char* command;
    const char* reason;
  } cases[] = {{"no save folder", u8"rm -r セーブデータ保存用", "No such file or directory"},
               {"a file in the save folder's place", u8"touch セーブデータ保存用", "Not a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(c.command), 0);
    WriteDisk(replay, "another game's replay being written");
    int lock = 0;
    const std::string said = test_support::StderrOf([&] { lock = LockGameFolder(); });
    EXPECT_EQ(lock, FOLDER_LOCK_NONE);
    EXPECT_EQ(said, "pokerone: cannot lock (a second game in this folder is not kept out) " + dir_ +
                        "/" + kSaveFolder + ": " + c.reason + "\n");
    EXPECT_STREQ(GetKitFileFailure(), c.reason);
    EXPECT_EQ(RemoveWriteLeftovers(), 0);
    EXPECT_TRUE(FileExists(replay));
  }
}

// Two game folders whose saves lead to one file through links are one folder: while a game
// runs in one, a game in the other finds the file's folder held, and names that folder (as the
// system names it), not its own.
TEST_F(GameFolder, ASaveLinkedIntoAHeldFolderIsHeld) {
  ASSERT_EQ(::mkdir("shared", 0755), 0);
  WriteDisk("shared/keep.dat", "the save");
  ASSERT_EQ(::mkdir("first", 0755), 0);
  ASSERT_EQ(::mkdir((std::string("first/") + kSaveFolder).c_str(), 0755), 0);
  ASSERT_EQ(::symlink("../../shared/keep.dat",
                      (std::string("first/") + kSaveFolder + "/qd_save.dat").c_str()),
            0);
  ASSERT_EQ(::symlink("../shared/keep.dat", SavePath().c_str()), 0);
  WriteDisk("shared/keep.dat.pokerone-write-Ab12Cd", "the first game's save being written");
  OtherGame first(dir_ + "/first");
  ASSERT_TRUE(first.Held());
  EXPECT_EQ(LockGameFolder(), FOLDER_LOCK_TAKEN);
  char* shared = ::realpath("shared", nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(std::string(GameFolderHeldAt()), shared);
  std::free(shared);
  EXPECT_STREQ(GameFolderHeldThrough(), "セーブデータ保存用/qd_save.dat");
  EXPECT_EQ(RemoveWriteLeftovers(), 0);
  EXPECT_TRUE(FileExists("shared/keep.dat.pokerone-write-Ab12Cd"));
  first.Release();
  EXPECT_EQ(LockGameFolder(), FOLDER_LOCK_HELD);
  EXPECT_EQ(RemoveWriteLeftovers(), 1);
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
