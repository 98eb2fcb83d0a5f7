// Writes the seed corpora of the fuzz targets: files of each kind made by the game's own
// writers, and the damaged and crafted files the persistence tests hold the readers against.
//   build-fuzz/fuzz/make_seeds fuzz/corpus
// Run it again when a format changes; the files it writes are kept in the repository.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "persistence/check_value.h"
#include "persistence/loadout_files.h"
#include "persistence/replay_files.h"
#include "persistence/save_file.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "state/work_registers.h"
#include "support/save_values.h"

namespace {

// Absolute path of the corpus folder, set by main before any change of folder. Put joins every
// seed path to it, so seeds land there even while the process works in its temporary folder.
std::string g_Out;

// Splits on '\n' without the newlines. A text ending in '\n' gives no empty last line, so
// Join(Lines(t)) gives back t for a text ending in a newline, and "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Makes the kind's subfolder when it is missing; mkdir's failure on an existing folder is ignored.
// WriteDiskFile aborts when the file cannot be written.
void Put(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string dir = g_Out + "/" + folder;
  ::mkdir(dir.c_str(), 0755);
  fuzz::WriteDiskFile((dir + "/" + name).c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
}

// The check value on line `checkLine` (0-based) recomputed over lines first..checkLine-1.
void Recheck(std::vector<std::string>* lines, int first, int checkLine) {
  // Lines are read with atoi, so a line that is not a number counts as 0. Example: first 4 and
  // checkLine 109 take indexes 4..108, 105 values, and write the result on index 109.
  std::vector<int> values;
  for (int i = first; i < checkLine; ++i) values.push_back(std::atoi((*lines)[i].c_str()));
  (*lines)[checkLine] = std::to_string(CheckValueOf(values.data(), checkLine - first));
}

// A crafted edit gets its check value recomputed, so the reader passes the check and meets the bad
// value itself. An uncrafted one keeps the old check value, so the check itself is what the file
// tests.
struct Edit {
  const char* name;
  int line; // 1-based; the file is cut after it when text is empty
  const char* text;
  bool crafted;
};

// The file `good` with each edit applied, written as <folder>/<name><extension>; a crafted edit
// gets the check value over lines first..checkLine-1 (0-based) recomputed.
void PutEdits(const std::string& folder, const std::string& extension, const std::string& good,
              const std::vector<Edit>& edits, int first, int checkLine) {
  for (const Edit& e : edits) {
    std::vector<std::string> lines = Lines(good);
    lines[e.line - 1] = e.text;
    if (e.text[0] == '\0') lines.resize(static_cast<size_t>(e.line - 1));
    if (e.crafted) Recheck(&lines, first, checkLine);
    Put(folder, std::string(e.name) + extension, Join(lines));
  }
}

void SaveSeeds() {
  // Static so the 256 KiB stay off the stack. FormatSaveFile's return value is taken as the byte
  // count written into it.
  static char buffer[256 * 1024];
  // Resets every save number to the start state, so new_game.dat does not depend on what ran
  // before.
  fuzz::RestoreStartValues();
  std::string newGame(buffer, static_cast<size_t>(FormatSaveFile(buffer, sizeof buffer)));
  Put("save", "new_game.dat", newGame);
  SetDistinctSaveValues();
  Put("save", "distinct.dat",
      std::string(buffer, static_cast<size_t>(FormatSaveFile(buffer, sizeof buffer))));
  Put("save", "empty.dat", "");
  const std::vector<Edit> edits = {
      {"edited_number", 800, "1", false},        {"edited_check", 1194, "12345", false},
      {"text_for_number", 500, "abc", false},    {"trailing_text", 500, "0x", false},
      {"huge_number", 800, "99999999999999999999", false},
      {"negative_star_stone", 19, "-1", true},   {"weapon_type_57", 74, "57", true},
      {"part_id_64", 95, "64", true},            {"grant_code_21", 100, "21", true},
      {"negative_count", 135, "-1", true},       {"setting_past_options", 1177, "4", true},
      {"story_past_steps", 1166, "4", true},     {"armor_0", 2, "0", true},
      {"override_cp", 17, "77777", false},       {"short_file", 600, "", false},
      {"missing_check", 1194, "", false},
  };
  // Crafted save edits get the check value on index SAVE_NUMBER_COUNT, computed over every line
  // before it.
  PutEdits("save", ".dat", newGame, edits, 0, SAVE_NUMBER_COUNT);
}

void LoadoutSeeds() {
  // Set before the loadout is saved, which is then read back from soubi_02.eqp.
  g_WorkIndex = 2;
  g_SettingCommentOff = 1;
  fuzz::RestoreStartValues();
  std::strcpy(g_EquipSetNames[1], "名前");
  SaveLoadoutFile();
  // A relative path into the working folder, since main runs everything inside InWorkFolder.
  const std::string good = fuzz::ReadDiskFile(u8"セーブデータ保存用/soubi_02.eqp");
  Put("loadout", "new_game.eqp", good);
  Put("loadout", "empty.eqp", "");
  Put("loadout", "texts_only.eqp", "a　\nb　\nc　\nd　\n");
  std::vector<std::string> longName = Lines(good);
  // A first line replaced by a name longer than the file's other names, for the reader to cut.
  longName[0] = "ぽけろねぽけろねぽけろねぽけろねぽけろね";
  Put("loadout", "long_name.eqp", Join(longName));
  const std::vector<Edit> edits = {
      {"edited_stat", 5, "251", false},           {"edited_check", 110, "1", false},
      {"text_for_number", 20, "x", false},        {"short_file", 60, "", false},
      {"weapon_type_0", 47, "0", false},          {"negative_level", 13, "-1", true},
      {"base_level_past_cap", 27, "11", true},    {"weapon_type_57", 47, "57", true},
      {"star_stone_13", 68, "13", true},          {"part_id_64", 70, "64", true},
      {"negative_part_id", 78, "-1", true},       {"grant_code_21", 75, "21", true},
  };
  PutEdits("loadout", ".eqp", good, edits, 4, 109);
}

void ReplaySeeds() {
  fuzz::RestoreStartValues();
  g_SettingCommentOff = 1;
  std::strcpy(g_PilotName, "Ace");
  g_BattleFrame = 40;
  g_BattleScore = 123456;
  g_BattleKills = 321;
  g_DisplayLevel = 29;
  g_RunSeed = 98765432;
  g_ReplayStartExp = 30000;
  g_ReplayStageId = 7;
  // Forty input words, each the neutral word plus i % 256.
  for (int i = 0; i < 40; ++i) g_ReplayInput[i] = REPLAY_NEUTRAL_WORD + (i % 256);
  g_ReplayInput[3] = static_cast<int>(0x80000000u | 0x15); // the self-destruct bit
  SnapshotReplayLoadout();
  SaveReplay();
  const std::string good = fuzz::ReadDiskFile(u8"リプレイ保存用/replay_00.txt");
  Put("replay", "recorded.txt", good);
  std::vector<std::string> shortWords = Lines(good);
  // Keeps only the first 60 lines, so the file holds fewer words than recorded frames.
  shortWords.resize(60); // fewer words than frames: the rest are neutral
  Put("replay", "fewer_words.txt", Join(shortWords));
  const std::vector<Edit> edits = {
      {"armor_0", 14, "0", false},             {"stage_20", 9, "20", false},
      {"negative_stage", 9, "-1", false},      {"weapon_type_57", 11, "57", false},
      {"wrong_cost", 47, "21", false},         {"wrong_regen_class", 46, "0", false},
      {"wrong_interval", 48, "0", false},      {"wrong_stone_time", 55, "400", false},
      {"star_stone_13", 41, "13", false},      {"seed_past_range", 44, "100000000", false},
      {"negative_frames", 8, "-5", false},     {"level_past_range", 7, "99", false},
      {"text_for_number", 20, "abc", false},   {"word_no_number", 70, "1e5", false},
      {"header_cut_short", 30, "", false},
  };
  // No replay edit is crafted, so the 0, 0 range is never used by Recheck.
  PutEdits("replay", ".txt", good, edits, 0, 0);
}

void ConfigSeeds() {
  // Configuration files written as given: numbers outside their choices, short files, a text where
  // a number belongs, a number too large for an int, and names with spaces or too long.
  const char* const files[][2] = {
      {"full.ini", "0\n1\n2\n3\n36\n0\n1\n2\n7\nAce\n"},
      {"outside_choices.ini", "1\n200\n2\n37\n255\n4096\n8\n-3\n99\nx\n"},
      {"no_key_codes.ini", "1\n256\n-1\n1\n1\n"},
      {"window_only.ini", "0\n"},
      {"text_stops.ini", "0\n24\nabc\n5\n"},
      {"huge_number.ini", "0\n99999999999\n"},
      {"name_with_space.ini", "1 1 2 3 36 0 1 2 3 ぽけ ろね\n"},
      {"hidden_name.ini", "1 1 2 3 36 0 1 2 3 ぽけろねのひみつ\n"},
      {"long_name.ini", "1 1 2 3 36 0 1 2 3 ぽけろねぽけろねぽけろねぽけろねぽけろね\n"},
  };
  for (const auto& f : files) Put("config", f[0], f[1]);
}

void InputScriptSeeds() {
  // Input scripts covering comments, frame ranges, pumps, pad and stick entries, quoted text with
  // escapes, and a file with a frame 0 and a key of 256.
  const char* const files[][2] = {
      {"keys.txt", "# a comment\nframe 131 key 0x02\nframes 140-179 key 0xCB\n"
                   "frames 12 pumps 3-5 key 28\n"},
      {"pad_stick.txt", "frames 1-30 pad 0x10\nframes 5-9 stick -1000 1000\n"
                        "frame 40 pad 0xFFFFFFFF\n"},
      {"text.txt", "frame 10 text Ace\nframe 20 text \"a \\\"quoted\\\" \\\\ line\\n\" # done\n"},
      {"bad.txt", "frame 1 key 1\nframe 0 key 256\n"},
  };
  for (const auto& f : files) Put("input_script", f[0], f[1]);
}

} // namespace

// Takes exactly one argument, the corpus folder; otherwise it prints the usage and returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
    return 2;
  }
  char* here = ::getcwd(nullptr, 0);
  // A relative argument is resolved against the folder the program started in, before
  // PrepareProcess moves the process elsewhere.
  g_Out = argv[1][0] == '/' ? argv[1] : std::string(here) + "/" + argv[1];
  std::free(here);
  ::mkdir(g_Out.c_str(), 0755);
  fuzz::PrepareProcess();
  // Stays in the temporary working folder for every writer, so the game's own files go there and
  // the atexit hook removes them.
  fuzz::InWorkFolder there;
  SaveSeeds();
  LoadoutSeeds();
  ReplaySeeds();
  ConfigSeeds();
  InputScriptSeeds();
  return 0;
}
