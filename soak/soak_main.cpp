// soak: plays every battle kind of the stage-id table headless with a random player and random
// loadouts, for a number of frames per kind, and checks every battle: the pools and the global
// indexes after every frame, the replay recorded in the battle played back to the same end
// (through the replay file for a sortie), and the process memory from battle to battle.
//   soak [frames per kind] [--seed N] [--only NAME[,NAME...]] [--data FOLDER] [--tolerance MB]
// One line per battle and a summary; exit code 1 on any fault, 2 on a bad command line.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "persistence/replay_files.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "soak/soak_input.h"
#include "soak/soak_loadout.h"
#include "soak/soak_random.h"
#include "state/asset_tables.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/player_state.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"
#include "support/headless_battle.h"
#include "support/pool_checks.h"

namespace {

constexpr int kDefaultFramesPerKind = 20000;
constexpr uint64_t kDefaultSeed = 20261212;
constexpr int kRunSeedRange = 100000000; // a sortie's battle seed is 0..99,999,999
constexpr int kStartExpMax = 60000;
constexpr int kFaultsShown = 5;          // fault lines printed per battle
constexpr int kBattleSeconds = 1800;     // a battle (with its playbacks) that runs longer hangs
constexpr int kPlaybacks = 2;            // each recording is played back twice
constexpr int kKey4RarityInTheTrial = 5000; // game key 4 ends the trial
constexpr int kKey4Rarity = 400;

struct Options {
  int framesPerKind = kDefaultFramesPerKind;
  uint64_t seed = kDefaultSeed;
  std::vector<std::string> only;
  std::string data;
  double toleranceMb = 8.0;
};

// ---- Memory ----

struct Memory {
  long rssKb = 0, hwmKb = 0;
};
Memory ReadMemory() {
  Memory m;
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    std::sscanf(line, "VmRSS: %ld", &m.rssKb);
    std::sscanf(line, "VmHWM: %ld", &m.hwmKb);
  }
  std::fclose(f);
  return m;
}

// ---- The watchdog: a battle that does not finish in its time is reported as a hang ----

char g_BattleName[64] = "start-up";
void OnAlarm(int) {
  char line[160];
  const int n = std::snprintf(line, sizeof line, "soak: HANG in %s at battle frame %d\n",
                              g_BattleName, g_BattleFrame);
  if (n > 0) (void)!write(2, line, size_t(n));
  _exit(3);
}

// ---- Weapons and stones over the battles ----

// Hands out the 56 weapon types in a shuffled order, three of different kinds per battle, so
// that each is fitted once before any is fitted again (as far as the kinds allow).
class WeaponDealer {
public:
  explicit WeaponDealer(uint64_t seed) : random_(seed) {}
  void Deal(int types[3]) {
    for (int s = 0; s < 3; ++s) {
      if (queue_.empty()) Refill();
      size_t pick = queue_.size();
      for (size_t i = 0; i < queue_.size() && pick == queue_.size(); ++i)
        if (KindFree(types, s, queue_[i])) pick = i;
      if (pick == queue_.size()) { // the queue holds only taken kinds: draw one outside it
        int t;
        do t = random_.Between(1, WEAPON_TYPE_COUNT);
        while (!KindFree(types, s, t));
        types[s] = t;
      } else {
        types[s] = queue_[pick];
        queue_.erase(queue_.begin() + long(pick));
      }
      fitted_[types[s] - 1] += 1;
    }
  }
  int TypesFitted() const {
    return int(std::count_if(fitted_, fitted_ + WEAPON_TYPE_COUNT, [](int n) { return n > 0; }));
  }

private:
  static bool KindFree(const int* types, int count, int t) {
    for (int s = 0; s < count; ++s)
      if (WeaponKind(types[s]) == WeaponKind(t)) return false;
    return true;
  }
  void Refill() {
    for (int t = 1; t <= WEAPON_TYPE_COUNT; ++t) queue_.push_back(t);
    for (size_t i = queue_.size() - 1; i > 0; --i)
      std::swap(queue_[i], queue_[size_t(random_.Between(0, int(i)))]);
  }
  soak::Random random_;
  std::vector<int> queue_;
  int fitted_[WEAPON_TYPE_COUNT] = {};
};

// ---- One battle ----

struct Recording {
  int frames = 0;      // battle frames run
  bool ended = false;  // the battle ended (else the frame budget did)
  int endFrame = 0;
  uint64_t hash = 0;
  std::vector<char> key4; // per frame, for the weapon trial: game key 4 held
};

// What a battle kind needs from the soak's player.
int Key4Rarity(const BattleKind& kind) {
  return kind.kind == BATTLE_WEAPON_TRIAL ? kKey4RarityInTheTrial : kKey4Rarity;
}

const char* EndReason(const Recording& r, bool selfDestruct) {
  if (!r.ended) return "frame-budget";
  if (g_PlayerHp < 0 || g_DeathTimer > 0) return selfDestruct ? "self-destruct" : "destroyed";
  if (g_ClearTimer > 0) return "clear";
  return "quit";
}

// Runs battle frames until the battle ends or `limit` frames ran; `beforeFrame(n)` scripts the
// input of frame n, and after every frame the checkers run.
template <class BeforeFrame>
Recording RunFrames(int stageId, int limit, BeforeFrame beforeFrame, pool_checks::Report* report) {
  Recording r;
  pool_checks::Tracker tracker;
  while (r.frames < limit) {
    beforeFrame(r.frames);
    ++r.frames;
    const int ended = RunBattleFrame();
    if (report->faults.size() < size_t(kFaultsShown)) {
      const size_t before = report->faults.size();
      pool_checks::CheckAll(stageId, &tracker, report);
      for (size_t i = before; i < report->faults.size(); ++i)
        report->faults[i] = "frame " + std::to_string(g_BattleFrame) + ": " + report->faults[i];
    }
    if (ended == 1) {
      r.ended = true;
      break;
    }
  }
  kit::ClearActiveInputScript();
  r.endFrame = g_BattleFrame;
  return r;
}

// The start of every battle and playback: level 0 and no kills counted, as a sortie leaves
// them; the seed and the per-battle reset.
void StartBattle(int stageId, int runSeed, bool record) {
  for (int& k : g_KillCounts) k = 0;
  g_Level = 0;
  g_StageId = stageId;
  g_ReplayRecording = record ? 1 : 0;
  g_ReplayPlayback = record ? 0 : 1;
  g_ReplaySpeed = 4;
  g_RunSeed = runSeed;
  SeedRandom(runSeed);
  InitBattle();
}

struct Totals {
  int battles = 0, faultyBattles = 0, replayMismatches = 0, loadoutFailures = 0;
  long long frames = 0, playbackFrames = 0;
  int strong = 0, weak = 0, piloted = 0;
  int stonesFitted[STAR_STONE_COUNT] = {};
  std::vector<int> endCounts = std::vector<int>(5, 0);
  Memory warm, last;
  long maxRssKb = 0, largestStepKb = 0;
  bool memoryGrew = false;
  int memoryChecked = 0;
};

std::string ReplayFileOnDisk() {
  char path[REPLAY_PATH_SIZE];
  ReplayFilePath(0, path);
  return kit::DiskPath(path);
}

// Plays the recording back `kPlaybacks` times and compares each end with the recording's. A
// sortie goes through its replay file: saved, the live loadout and settings changed, loaded
// back into a playback as the replay room does. The other kinds, which the game never
// records, play back from the words in memory with the loadout they were flown with; the
// trial's key 4, which the trial reads from the keyboard, is pressed again on its frames.
std::string CheckReplay(const BattleKind& kind, const Recording& rec, int startExp,
                        soak::Random* random, const int weapons[3], long long* playbackFrames,
                        pool_checks::Report* report) {
  const bool sortie = BattleKindIsSortie(kind.stageId);
  if (sortie) {
    if (SaveReplay() != 0) return "replay not saved";
    // What the playback must not depend on: the live loadout and the display settings.
    int others[3];
    for (int s = 0; s < 3; ++s) others[s] = weapons[(s + 1) % 3];
    soak::RandomLoadout(random, random->OneIn(2), others, random->Between(0, STAR_STONE_COUNT - 1));
    soak::RandomBattleSettings(random);
    g_Exp = random->Between(0, kStartExpMax);
  }
  std::string verdict = "ok";
  for (int run = 0; run < kPlaybacks && verdict == "ok"; ++run) {
    if (sortie) {
      g_Level = 0;
      g_CurrentSlot = 0;
      if (LoadReplay() != 0) return "replay refused by LoadReplay";
      if (g_ReplayStageId != kind.stageId) return "replay names another stage";
    } else {
      g_Exp = startExp;
    }
    StartBattle(kind.stageId, g_RunSeed, false);
    const Recording play = RunFrames(
        kind.stageId, rec.frames,
        [&](int n) {
          if (kind.kind != BATTLE_WEAPON_TRIAL) return;
          kit::InputScript script;
          if (rec.key4[size_t(n)] != 0) {
            kit::InputScriptEntry e;
            e.kind = kit::InputScriptEntry::Key;
            e.first = e.last = kit::PresentedFrames() + 1;
            e.value = g_KeyBindings[3];
            script.entries.push_back(e);
          }
          kit::SetActiveInputScript(script);
        },
        report);
    *playbackFrames += play.frames;
    const uint64_t hash = test_support::BattleStateHash();
    if (play.frames != rec.frames || play.ended != rec.ended || play.endFrame != rec.endFrame ||
        hash != rec.hash) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "playback %d: %d frames (%s) to frame %d, state %016" PRIx64
                    "; recorded %d frames (%s) to frame %d, state %016" PRIx64,
                    run + 1, play.frames, play.ended ? "ended" : "cut", play.endFrame, hash,
                    rec.frames, rec.ended ? "ended" : "cut", rec.endFrame, rec.hash);
      verdict = line;
    }
  }
  g_ReplayPlayback = 0;
  if (sortie) std::remove(ReplayFileOnDisk().c_str());
  return verdict;
}

// One battle of a kind with at most `limit` frames. Returns the frames it ran.
int PlayBattle(const BattleKind& kind, int number, int limit, const Options& o,
               WeaponDealer* dealer, Totals* t) {
  std::snprintf(g_BattleName, sizeof g_BattleName, "%s #%d", kind.name, number);
  alarm(kBattleSeconds);
  soak::Random random(soak::DeriveSeed(o.seed, uint64_t(kind.stageId), uint64_t(number)));
  const int runSeed = int(random.Next() % kRunSeedRange);
  const bool strong = t->battles % 2 == 0;
  int weapons[3];
  dealer->Deal(weapons);
  const int stone = t->battles % STAR_STONE_COUNT;
  const bool fitted = soak::RandomLoadout(&random, strong, weapons, stone);
  soak::RandomBattleSettings(&random);
  const int startExp = random.Between(0, kStartExpMax);
  g_Exp = startExp;
  (strong ? t->strong : t->weak) += 1;
  t->stonesFitted[stone] += 1;

  // The sortie's preparation: seed, start EXP, stage and the loadout taken for the replay.
  g_ReplayStartExp = startExp;
  g_ReplayStageId = kind.stageId;
  g_RunSeed = runSeed;
  if (BattleKindIsSortie(kind.stageId)) SnapshotReplayLoadout();
  StartBattle(kind.stageId, runSeed, true);
  // In every third battle of a kind (a third of the kinds in the first round) a pilot steers
  // most of the time.
  const bool piloted = (kind.stageId + number) % 3 == 0;
  t->piloted += piloted ? 1 : 0;
  stage_pilot::Pilot pilot;
  soak::Player player(random.Next(), Key4Rarity(kind), piloted ? &pilot : nullptr);
  pool_checks::Report report;
  std::vector<char> key4;
  Recording rec = RunFrames(
      kind.stageId, limit,
      [&](int) { key4.push_back(player.ScriptNextFrame() ? 1 : 0); }, &report);
  g_ReplayRecording = 0;
  rec.hash = test_support::BattleStateHash();
  rec.key4 = key4;
  const char* reason = EndReason(rec, player.PressedSelfDestruct());
  const char* kReasons[5] = {"clear", "destroyed", "self-destruct", "quit", "frame-budget"};
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(reason, kReasons[i]) == 0) t->endCounts[size_t(i)] += 1;
  const int recordedArmor = g_Armor, recordedForce = g_Force;

  const std::string replay =
      CheckReplay(kind, rec, startExp, &random, weapons, &t->playbackFrames, &report);
  alarm(0);

  // Memory after the battle, against the level reached once every kind has been played.
  const Memory m = ReadMemory();
  t->largestStepKb = std::max(t->largestStepKb, t->battles > 0 ? m.rssKb - t->last.rssKb : 0L);
  t->maxRssKb = std::max(t->maxRssKb, m.rssKb);
  t->last = m;
  std::string memory = "warm-up";
  if (t->warm.rssKb > 0) {
    const long growthKb = m.rssKb - t->warm.rssKb;
    ++t->memoryChecked;
    const bool grew = growthKb > long(o.toleranceMb * 1024);
    t->memoryGrew = t->memoryGrew || grew;
    memory = (grew ? "GREW " : "") + std::to_string(growthKb) + " kB";
  }

  t->battles += 1;
  t->frames += rec.frames;
  const bool faulty = !report.Clean() || !fitted;
  t->faultyBattles += faulty ? 1 : 0;
  t->loadoutFailures += fitted ? 0 : 1;
  t->replayMismatches += replay == "ok" ? 0 : 1;
  std::printf("%-12s #%-3d seed %8d %s %s weapons %2d %2d %2d stone %2d armor %4d force %3d  "
              "frames %5d end %-13s checks %s  replay %s  rss %ld kB (%s)\n",
              kind.name, number, runSeed, strong ? "strong" : "weak  ",
              piloted ? "piloted" : "random ", weapons[0], weapons[1],
              weapons[2], stone, recordedArmor, recordedForce, rec.frames, reason,
              faulty ? "FAULT" : "ok", replay.c_str(), m.rssKb, memory.c_str());
  if (!fitted) std::printf("    no loadout the department accepts was found\n");
  for (const std::string& f : report.faults) std::printf("    %s\n", f.c_str());
  std::fflush(stdout);
  return rec.frames;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) {
      o->seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--only" && hasValue) {
      std::string list = argv[++i];
      for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        o->only.push_back(list.substr(at, comma - at));
        at = comma + 1;
      }
    } else if (a == "--data" && hasValue) {
      o->data = argv[++i];
    } else if (a == "--tolerance" && hasValue) {
      o->toleranceMb = std::atof(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      o->framesPerKind = std::atoi(a.c_str());
      if (o->framesPerKind < 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool Chosen(const Options& o, const BattleKind& kind) {
  return o.only.empty() || std::find(o.only.begin(), o.only.end(), kind.name) != o.only.end();
}

// A fresh working folder with the replay folder, and the data folder linked in when given.
bool EnterWorkFolder(const Options& o, std::string* folder) {
  char name[] = "/tmp/pokerone_soak_XXXXXX";
  if (mkdtemp(name) == nullptr) return false;
  *folder = name;
  if (mkdir((*folder + "/" + u8"リプレイ保存用").c_str(), 0755) != 0) return false;
  if (!o.data.empty()) {
    char* real = realpath(o.data.c_str(), nullptr);
    if (real == nullptr) return false;
    const std::string target = std::string(real) + "/" + u8"データ";
    std::free(real);
    if (symlink(target.c_str(), (*folder + "/" + u8"データ").c_str()) != 0) return false;
  }
  return chdir(name) == 0;
}

} // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr, "usage: soak [frames per kind] [--seed N] [--only NAME,...] "
                         "[--data FOLDER] [--tolerance MB]\n");
    return 2;
  }
  std::string folder;
  if (!EnterWorkFolder(o, &folder)) {
    std::perror("soak: working folder");
    return 2;
  }
  signal(SIGALRM, OnAlarm);
  if (!test_support::StartHeadlessKit()) {
    std::fprintf(stderr, "soak: the kit did not start\n");
    return 2;
  }
  if (!o.data.empty()) LoadAssetTables();
  const auto started = std::chrono::steady_clock::now();
  const int developed = soak::DevelopEverything();
  for (int& seen : g_StoryProgress) seen = 3; // every scene seen: no story path in a battle
  g_SettingExpConversion = 2;
  std::printf("soak: seed %" PRIu64 ", %d frames per battle kind, %s data, %d development steps "
              "bought\n",
              o.seed, o.framesPerKind, o.data.empty() ? "without" : "with the", developed);

  std::vector<const BattleKind*> kinds;
  for (const BattleKind& kind : BATTLE_KINDS)
    if (Chosen(o, kind)) kinds.push_back(&kind);
  if (kinds.empty()) {
    std::fprintf(stderr, "soak: no battle kind of that name\n");
    return 2;
  }
  std::vector<int> left(kinds.size(), o.framesPerKind), played(kinds.size(), 0);
  WeaponDealer dealer(soak::DeriveSeed(o.seed, 0xdea1, 0));
  Totals t;
  // Round after round every kind with frames left plays one battle; the memory after the
  // first round is the level the later battles are held to.
  for (int round = 1;; ++round) {
    bool any = false;
    for (size_t k = 0; k < kinds.size(); ++k) {
      if (left[k] <= 0) continue;
      any = true;
      left[k] -= PlayBattle(*kinds[k], ++played[k], left[k], o, &dealer, &t);
    }
    if (!any) break;
    if (round == 1) t.warm = ReadMemory();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int stones = 0;
  for (int n : t.stonesFitted) stones += n > 0;
  std::printf("\nsoak summary: %zu battle kinds, %d battles, %lld frames played and %lld played "
              "back, %.0f s\n",
              kinds.size(), t.battles, t.frames, t.playbackFrames, seconds);
  std::printf("  ends: %d clear, %d destroyed, %d self-destruct, %d quit, %d frame budget\n",
              t.endCounts[0], t.endCounts[1], t.endCounts[2], t.endCounts[3], t.endCounts[4]);
  std::printf("  players: %d random, %d piloted; loadouts: %d strong, %d weak, %d of %d weapon "
              "types and %d of %d star stones fitted, %d not accepted\n",
              t.battles - t.piloted, t.piloted, t.strong, t.weak, dealer.TypesFitted(), WEAPON_TYPE_COUNT, stones, STAR_STONE_COUNT,
              t.loadoutFailures);
  std::printf("  checks: %d battles with faults, %d replays that did not play back the same\n",
              t.faultyBattles, t.replayMismatches);
  const Memory end = ReadMemory();
  if (t.memoryChecked > 0)
    std::printf("  memory: VmRSS %ld kB after the first round, %ld kB at the end (%+ld kB), "
                "largest %ld kB, largest step between two battles %+ld kB, VmHWM %ld kB; "
                "%d battles held to +%.0f MB: %s\n",
                t.warm.rssKb, end.rssKb, end.rssKb - t.warm.rssKb, t.maxRssKb, t.largestStepKb,
                end.hwmKb, t.memoryChecked, o.toleranceMb, t.memoryGrew ? "GREW" : "ok");
  else
    std::printf("  memory: VmRSS %ld kB, VmHWM %ld kB (one round only: no battle after the "
                "warm-up to hold to it)\n",
                end.rssKb, end.hwmKb);
  const bool failed = t.faultyBattles > 0 || t.replayMismatches > 0 || t.memoryGrew;
  std::printf("soak: %s\n", failed ? "FAILED" : "passed");
  ShutdownKit();
  if (chdir("/") == 0) std::system(("rm -rf '" + folder + "'").c_str());
  return failed ? 1 : 0;
}
