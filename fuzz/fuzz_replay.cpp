// The replay readers on any bytes, as replay_00: the header scan of the replay browser and the
// load of a playback, then the writer on what was loaded.
#include <cstdint>

#include "fuzz_support.h"
#include "persistence/replay_files.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "state/work_registers.h"

namespace {

const char* const kPath = u8"リプレイ保存用/replay_00.txt";
const char* const kWrittenPath = u8"リプレイ保存用/replay_01.txt";
constexpr int kTexts = 5;
// Longer replays are read and checked but not written back: the writer's file of 200,000 words
// would slow every run without reaching other code.
constexpr int kRoundTripFrames = 20000;

// Every row of the replay browser.
fuzz::Snapshot HeaderRows() {
  fuzz::Snapshot s;
  s.Add(g_ReplayExists);
  s.Add(g_ReplayPilotNames);
  s.Add(g_ReplayTitles);
  s.Add(g_ReplayComment1);
  s.Add(g_ReplayComment2);
  s.Add(g_ReplayComment3);
  s.Add(g_ReplayHdrScore);
  s.Add(g_ReplayHdrLevel);
  s.Add(g_ReplayHdrFrames);
  s.Add(g_ReplayHdrStage);
  s.Add(g_ReplayHdrKills);
  s.Add(g_ReplayHdrWeapon1);
  s.Add(g_ReplayHdrWeapon2);
  s.Add(g_ReplayHdrWeapon3);
  s.Add(g_ReplayHdrArmor);
  s.Add(g_ReplayHdrVernier);
  s.Add(g_ReplayHdrForce);
  s.Add(g_ReplayHdrEngine);
  s.Add(g_ReplayHdrAbility);
  s.Add(g_ReplayHdrSupply);
  s.Add(g_ReplayHdrSpec);
  s.Add(g_ReplayHdrMagazine);
  s.Add(g_ReplayHdrStarStone);
  s.Add(g_ReplayHdrCp);
  s.Add(g_ReplayHdrStick);
  return s;
}

// Everything a playback load may write besides the rows: the words, the stage and the loadout.
fuzz::Snapshot PlaybackState() {
  fuzz::Snapshot s;
  s.Add(g_ReplayInput);
  s.Add(g_ReplayFrameCount);
  s.Add(g_ReplayStageId);
  return s;
}

void FreshState() {
  fuzz::RestoreStartValues();
  std::memset(g_ReplayExists, 0, sizeof g_ReplayExists);
  std::memset(g_ReplayPilotNames, 0, sizeof g_ReplayPilotNames);
  std::memset(g_ReplayTitles, 0, sizeof g_ReplayTitles);
  std::memset(g_ReplayComment1, 0, sizeof g_ReplayComment1);
  std::memset(g_ReplayHdrFrames, 0, sizeof g_ReplayHdrFrames);
  std::memset(g_ReplayHdrKills, 0, sizeof g_ReplayHdrKills);
  std::memset(g_ReplayInput, 0, sizeof g_ReplayInput);
  g_ReplayFrameCount = 0;
  g_ReplayStageId = 0;
  g_RunSeed = 0;
  g_SettingCommentOff = 1;   // the writer asks for no texts
  g_SettingSoundEffects = 2; // no refusal sound: the kit's audio is not started
  g_ReplaySortieTaken = 0;
}

// The numbers of the header image within the ranges of the header's fields.
bool ImageWithinRanges(const FieldList& fields, const ReplayHeaderImage& image) {
  for (int i = 0; i < fields.count; ++i)
    if (image.numbers[i] < fields.fields[i].min || image.numbers[i] > fields.fields[i].max)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkFolder here;
  static FileField storage[REPLAY_HEADER_NUMBERS];
  static FieldList fields;
  CollectReplayHeaderFields(&fields, storage);
  // The loadout lines of the header: fields 5.. point at the live values a playback loads.
  FieldList live{storage + REPLAY_AT_WEAPON, REPLAY_LOADOUT_NUMBERS, REPLAY_LOADOUT_NUMBERS};
  const fuzz::Snapshot rows = HeaderRows();
  const fuzz::Snapshot playback = PlaybackState();

  FreshState();
  fuzz::WriteDiskFile(kPath, data, size);
  const std::vector<fuzz::Token> tokens = fuzz::SplitTokens(data, size, kTexts);

  // The header on its own, from the bytes.
  static ReplayHeaderImage image;
  TextCursor cursor;
  StartCursor(&cursor, reinterpret_cast<const char*>(data), static_cast<int>(size));
  const bool intact = ReadReplayHeader(&cursor, &image);
  if (intact) {
    FUZZ_CHECK(ImageWithinRanges(fields, image));
    FUZZ_CHECK(fuzz::TextCutFromToken(image.pilot, REPLAY_PILOT_SIZE, tokens[0].text));
    for (int i = 0; i < 4; ++i)
      FUZZ_CHECK(fuzz::TextCutFromToken(image.texts[i], REPLAY_TEXT_SIZE, tokens[1 + i].text));
  }

  // The scan lists the file exactly when its header is intact, with that header; a file it does
  // not list leaves its row as it was.
  std::vector<std::string> rowsBefore = rows.Take();
  ScanReplayHeaders();
  FUZZ_CHECK(g_ReplayExists[0] == (intact ? 1 : 0));
  for (int s = 1; s < REPLAY_LIST_COUNT; ++s) FUZZ_CHECK(g_ReplayExists[s] == 0);
  if (intact) {
    FUZZ_CHECK(std::strcmp(g_ReplayPilotNames[0], image.pilot) == 0);
    FUZZ_CHECK(std::strcmp(g_ReplayComment3[0], image.texts[3]) == 0);
    FUZZ_CHECK(g_ReplayHdrStage[0] == image.numbers[REPLAY_AT_STAGE]);
    FUZZ_CHECK(g_ReplayHdrFrames[0] == image.numbers[REPLAY_AT_FRAMES]);
    FUZZ_CHECK(g_ReplayHdrStarStone[0] == image.numbers[REPLAY_AT_STAR_STONE]);
    FUZZ_CHECK(g_ReplayHdrWeapon3[0] == image.numbers[REPLAY_AT_WEAPON + 2]);
  } else {
    FUZZ_CHECK(rows.Take() == rowsBefore);
  }

  // The load for a playback: a refused file changes nothing.
  rowsBefore = rows.Take();
  const std::vector<std::string> playbackBefore = playback.Take();
  const std::vector<int> loadoutBefore = fuzz::LiveValues(live);
  const int expBefore = g_Exp;
  g_CurrentSlot = 0;
  const int result = LoadReplay();
  FUZZ_CHECK(fuzz::ReadDiskFile(kPath) == std::string(reinterpret_cast<const char*>(data), size));
  if (result != 0) {
    FUZZ_CHECK(result == -1);
    FUZZ_CHECK(rows.Take() == rowsBefore);
    FUZZ_CHECK(playback.Take() == playbackBefore);
    FUZZ_CHECK(fuzz::LiveValues(live) == loadoutBefore);
    FUZZ_CHECK(g_Exp == expBefore);
    return 0;
  }
  FUZZ_CHECK(intact);
  FUZZ_CHECK(fuzz::FieldsWithinRanges(live));
  FUZZ_CHECK(fuzz::LiveValues(live) ==
             std::vector<int>(image.numbers + REPLAY_AT_WEAPON,
                              image.numbers + REPLAY_AT_WEAPON + REPLAY_LOADOUT_NUMBERS));
  FUZZ_CHECK(g_ReplayStageId == image.numbers[REPLAY_AT_STAGE]);
  FUZZ_CHECK(g_ReplayFrameCount == image.numbers[REPLAY_AT_FRAMES]);
  FUZZ_CHECK(std::strcmp(g_ReplayTitles[0], image.texts[0]) == 0);

  // The writer on what was loaded, as a sortie flown with it would leave the battle state;
  // reading its file back gives the same header numbers, pilot and words. The titles are the
  // ones the writer asks for (none here: each is a full-width space).
  const int frames = image.numbers[REPLAY_AT_FRAMES];
  if (frames > kRoundTripFrames) return 0;
  CopyTextBounded(g_PilotName, PILOT_NAME_SIZE, image.pilot);
  g_BattleScore = image.numbers[REPLAY_AT_SCORE];
  g_DisplayLevel = image.numbers[REPLAY_AT_LEVEL];
  g_BattleFrame = frames;
  g_BattleKills = image.numbers[REPLAY_AT_KILLS];
  for (int i = 0; i < REPLAY_LOADOUT_NUMBERS; ++i)
    g_ReplaySortieValues[i] = image.numbers[REPLAY_AT_WEAPON + i];
  g_ReplaySortieTaken = 1;
  static int words[REPLAY_MAX_FRAMES];
  std::memcpy(words, g_ReplayInput, sizeof words);
  const ReplayHeaderImage first = image;
  FUZZ_CHECK(SaveReplay() == 0);

  // The writer puts a full-width space after every text (so that an empty one is still a
  // token): the pilot comes back with it, cut to its row, and each title as two of them.
  const std::string pilotBack = std::string(first.pilot) + FULL_WIDTH_SPACE;
  const std::string titleBack = std::string(FULL_WIDTH_SPACE) + FULL_WIDTH_SPACE;
  FreshState();
  ScanReplayHeaders();
  FUZZ_CHECK(g_ReplayExists[1] == 1);
  FUZZ_CHECK(fuzz::TextCutFromToken(g_ReplayPilotNames[1], REPLAY_PILOT_SIZE, pilotBack));
  FUZZ_CHECK(fuzz::TextCutFromToken(g_ReplayComment2[1], REPLAY_TEXT_SIZE, titleBack));
  FUZZ_CHECK(g_ReplayHdrScore[1] == first.numbers[REPLAY_AT_SCORE]);
  FUZZ_CHECK(g_ReplayHdrLevel[1] == first.numbers[REPLAY_AT_LEVEL]);
  FUZZ_CHECK(g_ReplayHdrFrames[1] == frames);
  FUZZ_CHECK(g_ReplayHdrKills[1] == first.numbers[REPLAY_AT_KILLS]);
  FUZZ_CHECK(g_ReplayHdrCp[1] == first.numbers[REPLAY_AT_CP]);
  FUZZ_CHECK(g_ReplayHdrStick[1] == first.numbers[REPLAY_AT_STICK]);

  FreshState();
  g_CurrentSlot = 1;
  FUZZ_CHECK(LoadReplay() == 0);
  ::unlink(kWrittenPath);
  FUZZ_CHECK(std::memcmp(g_ReplayInput, words, sizeof words) == 0);
  FUZZ_CHECK(fuzz::TextCutFromToken(g_ReplayTitles[1], REPLAY_TEXT_SIZE, titleBack));
  FUZZ_CHECK(g_ReplayFrameCount == frames);
  FUZZ_CHECK(fuzz::LiveValues(live) ==
             std::vector<int>(first.numbers + REPLAY_AT_WEAPON,
                              first.numbers + REPLAY_AT_WEAPON + REPLAY_LOADOUT_NUMBERS));
  FUZZ_CHECK(g_Exp == first.numbers[REPLAY_AT_START_EXP]);
  FUZZ_CHECK(g_ReplayStageId == first.numbers[REPLAY_AT_STAGE]);
  return 0;
}
