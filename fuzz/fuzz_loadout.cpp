// The loadout file reader (load and preview) on any bytes, as file 1. FUZZ_RECOMPUTE_CHECK=1
// puts the check value computed over the input's numbers in place of its own; 0 reads the input
// as given.
#include <cstdint>

#include "fuzz_support.h"
#include "persistence/check_value.h"
#include "persistence/loadout_files.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/work_registers.h"

#ifndef FUZZ_RECOMPUTE_CHECK
#define FUZZ_RECOMPUTE_CHECK 1
#endif

namespace {

const char* const kPath = u8"セーブデータ保存用/soubi_01.eqp";
constexpr int kTexts = 4;

struct Rows {
  char names[LOADOUT_FILE_COUNT][LOADOUT_NAME_SIZE];
  char comment1[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
  char comment2[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
  char comment3[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
};
Rows g_StartRows;

void SaveRows(Rows* rows) {
  std::memcpy(rows->names, g_EquipSetNames, sizeof rows->names);
  std::memcpy(rows->comment1, g_EquipSetComment1, sizeof rows->comment1);
  std::memcpy(rows->comment2, g_EquipSetComment2, sizeof rows->comment2);
  std::memcpy(rows->comment3, g_EquipSetComment3, sizeof rows->comment3);
}
void PutRows(const Rows& rows) {
  std::memcpy(g_EquipSetNames, rows.names, sizeof rows.names);
  std::memcpy(g_EquipSetComment1, rows.comment1, sizeof rows.comment1);
  std::memcpy(g_EquipSetComment2, rows.comment2, sizeof rows.comment2);
  std::memcpy(g_EquipSetComment3, rows.comment3, sizeof rows.comment3);
}

// Everything the loadout reader and the preview may write.
fuzz::Snapshot Records() {
  fuzz::Snapshot s;
  s.Add(g_EquipSetNames);
  s.Add(g_EquipSetComment1);
  s.Add(g_EquipSetComment2);
  s.Add(g_EquipSetComment3);
  s.Add(g_StoredChecksum);
  s.Add(g_ChecksumWork);
  return s;
}
// The preview as it stands before the first peek.
void ResetPreviews() {
  g_PreviewArmor = g_PreviewVernier = g_PreviewForce = g_PreviewEngine = g_PreviewStarStone = 0;
  for (int& a : g_PreviewAbility) a = 0;
  for (int s = 0; s < 3; ++s)
    g_PreviewWeapon[s] = g_PreviewSupply[s] = g_PreviewSpec[s] = g_PreviewMagazine[s] = 0;
}

char* const kRowTexts[kTexts] = {g_EquipSetNames[0], g_EquipSetComment1[0],
                                 g_EquipSetComment2[0], g_EquipSetComment3[0]};
constexpr int kRowSizes[kTexts] = {LOADOUT_NAME_SIZE, LOADOUT_COMMENT_SIZE, LOADOUT_COMMENT_SIZE,
                                   LOADOUT_COMMENT_SIZE};

void FreshState() {
  fuzz::RestoreStartValues();
  PutRows(g_StartRows);
  g_StoredChecksum = 0;
  g_ChecksumWork = 0;
  g_SettingCommentOff = 1;   // the writer takes the rows as they stand
  g_SettingSoundEffects = 2; // no refusal sound: the kit's audio is not started
  g_WorkIndex = 1;
  ResetPreviews();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareProcess();
  SaveRows(&g_StartRows);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkFolder here;
  static FileField storage[LOADOUT_NUMBER_COUNT];
  static FieldList fields;
  CollectLoadoutFields(&fields, storage);
  const fuzz::Snapshot records = Records();

  FreshState();
  const std::string content =
      FUZZ_RECOMPUTE_CHECK
          ? fuzz::WithCheckValueRecomputed(data, size, kTexts, LOADOUT_NUMBER_COUNT)
          : std::string(reinterpret_cast<const char*>(data), size);
  fuzz::WriteDiskFile(kPath, reinterpret_cast<const uint8_t*>(content.data()), content.size());
  const std::vector<fuzz::Token> tokens =
      fuzz::SplitTokens(reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                        kTexts + LOADOUT_NUMBER_COUNT + 1);

  const std::vector<std::string> recordsBefore = records.Take();
  const std::vector<int> valuesBefore = fuzz::LiveValues(fields);
  const bool returned = fuzz::Returned(LoadLoadoutFile);
  FUZZ_CHECK(fuzz::ReadDiskFile(kPath) == content);
  // A file with no more than its texts holds no loadout: nothing is loaded.
  const bool loaded = returned && tokens.size() > static_cast<size_t>(kTexts);
  if (!loaded) {
    FUZZ_CHECK(records.Take() == recordsBefore);
    FUZZ_CHECK(fuzz::LiveValues(fields) == valuesBefore);
  } else {
    FUZZ_CHECK(fuzz::FieldsWithinRanges(fields));
    for (int i = 0; i < kTexts; ++i)
      FUZZ_CHECK(fuzz::TextCutFromToken(kRowTexts[i], kRowSizes[i], tokens[i].text));
    const std::vector<int> loadedValues = fuzz::LiveValues(fields);
    for (int i = 0; i < LOADOUT_NUMBER_COUNT; ++i)
      FUZZ_CHECK(std::strtoll(tokens[kTexts + i].text.c_str(), nullptr, 10) == loadedValues[i]);
    FUZZ_CHECK(static_cast<uint32_t>(g_StoredChecksum) ==
               CheckValueOf(loadedValues.data(), LOADOUT_NUMBER_COUNT));

    // The writer writes each text with a full-width space after it (so that an empty text
    // is still a token): what comes back is the text and that space, cut to the row. Every
    // number comes back as it was.
    Rows rowsLoaded;
    SaveRows(&rowsLoaded);
    FUZZ_CHECK(fuzz::Returned(SaveLoadoutFile));
    FreshState();
    FUZZ_CHECK(fuzz::Returned(LoadLoadoutFile));
    FUZZ_CHECK(fuzz::LiveValues(fields) == loadedValues);
    const char* loadedTexts[kTexts] = {rowsLoaded.names[0], rowsLoaded.comment1[0],
                                       rowsLoaded.comment2[0], rowsLoaded.comment3[0]};
    for (int i = 0; i < kTexts; ++i)
      FUZZ_CHECK(fuzz::TextCutFromToken(kRowTexts[i], kRowSizes[i],
                                        std::string(loadedTexts[i]) + FULL_WIDTH_SPACE));
    fuzz::WriteDiskFile(kPath, reinterpret_cast<const uint8_t*>(content.data()), content.size());
  }

  // The preview of the same file: its texts cut to their rows, figures within their ranges.
  FreshState();
  FUZZ_CHECK(fuzz::Returned(PeekLoadoutFile));
  FUZZ_CHECK(fuzz::ReadDiskFile(kPath) == content);
  for (int i = 0; i < kTexts && i < static_cast<int>(tokens.size()); ++i)
    FUZZ_CHECK(fuzz::TextCutFromToken(kRowTexts[i], kRowSizes[i], tokens[i].text));
  for (int s = 0; s < 3; ++s) {
    FUZZ_CHECK(g_PreviewWeapon[s] >= 0 && g_PreviewWeapon[s] <= WEAPON_TYPE_COUNT);
    FUZZ_CHECK(g_PreviewSupply[s] >= 0 && g_PreviewSupply[s] <= ABILITY_LEVEL_CAP + 5);
    FUZZ_CHECK(g_PreviewSpec[s] >= 0 && g_PreviewSpec[s] <= ABILITY_LEVEL_CAP + 5);
    FUZZ_CHECK(g_PreviewMagazine[s] >= 0 && g_PreviewMagazine[s] <= ABILITY_LEVEL_CAP + 5);
  }
  for (int a : g_PreviewAbility) FUZZ_CHECK(a >= 0 && a <= ABILITY_LEVEL_CAP + 5);
  FUZZ_CHECK(g_PreviewStarStone >= 0 && g_PreviewStarStone < STAR_STONE_COUNT);
  return 0;
}
