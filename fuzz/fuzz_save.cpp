// The save file reader on any bytes. FUZZ_RECOMPUTE_CHECK=1 puts the check value computed over
// the input's numbers in place of its own, so that the fuzzer reaches the range checks and the
// writer; 0 reads the input as given.
#include <cstdint>

#include "fuzz_support.h"
#include "persistence/check_value.h"
#include "persistence/save_file.h"
#include "state/campaign_state.h"
#include "state/loadout.h"

#ifndef FUZZ_RECOMPUTE_CHECK
#define FUZZ_RECOMPUTE_CHECK 1
#endif

namespace {

const char* const kSavePath = u8"セーブデータ保存用/qd_save.dat";

struct SaveState {
  std::vector<int> values;
  int stored, work;
  bool operator==(const SaveState& o) const {
    return values == o.values && stored == o.stored && work == o.work;
  }
};
SaveState Take(const FieldList& fields) {
  return {fuzz::LiveValues(fields), g_StoredChecksum, static_cast<int>(g_ChecksumWork)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkFolder here;
  static FileField storage[SAVE_NUMBER_COUNT];
  static FieldList fields;
  CollectSaveFields(&fields, storage);

  fuzz::RestoreStartValues();
  g_StoredChecksum = 0;
  g_ChecksumWork = 0;
  const std::string content =
      FUZZ_RECOMPUTE_CHECK ? fuzz::WithCheckValueRecomputed(data, size, 0, SAVE_NUMBER_COUNT)
                           : std::string(reinterpret_cast<const char*>(data), size);
  fuzz::WriteDiskFile(kSavePath, reinterpret_cast<const uint8_t*>(content.data()), content.size());

  const SaveState before = Take(fields);
  const bool accepted = fuzz::Returned(LoadGameData);
  // Whatever the reader thought of it, the player's file stays as it was.
  FUZZ_CHECK(fuzz::ReadDiskFile(kSavePath) == content);
  if (!accepted) {
    FUZZ_CHECK(Take(fields) == before); // a refused file changes nothing
    return 0;
  }
  const std::vector<fuzz::Token> tokens =
      fuzz::SplitTokens(reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                        SAVE_LINE_COUNT);
  if (tokens.empty()) {
    FUZZ_CHECK(Take(fields) == before); // an empty file is a first start: nothing read
    return 0;
  }

  // Accepted: every value within the range the game indexes with, each the number in the file,
  // and a check value that matches unless the CP line holds the override.
  FUZZ_CHECK(fuzz::FieldsWithinRanges(fields));
  FUZZ_CHECK(tokens.size() == static_cast<size_t>(SAVE_LINE_COUNT));
  const std::vector<int> loaded = fuzz::LiveValues(fields);
  for (int i = 0; i < SAVE_NUMBER_COUNT; ++i)
    FUZZ_CHECK(std::strtoll(tokens[i].text.c_str(), nullptr, 10) == loaded[i]);
  const uint32_t computed = CheckValueOf(loaded.data(), SAVE_NUMBER_COUNT);
  FUZZ_CHECK(static_cast<uint32_t>(g_StoredChecksum) == computed ||
             g_CustomPoints == SAVE_CHECK_OVERRIDE_CP);

  // The writer: the same bytes when the file was written as the writer writes (one "%d" line per
  // number, the matching check value, nothing more); in every case a file the reader takes back
  // to the same values, and that the writer then writes again byte for byte.
  static char written[256 * 1024];
  const int length = FormatSaveFile(written, sizeof written);
  FUZZ_CHECK(length > 0);
  const std::string first(written, static_cast<size_t>(length));
  if (fuzz::CanonicalNumberLines(content) &&
      static_cast<uint32_t>(g_StoredChecksum) == computed &&
      std::count(content.begin(), content.end(), '\n') == SAVE_LINE_COUNT)
    FUZZ_CHECK(first == content);
  fuzz::WriteDiskFile(kSavePath, reinterpret_cast<const uint8_t*>(first.data()), first.size());
  fuzz::RestoreStartValues();
  FUZZ_CHECK(fuzz::Returned(LoadGameData));
  FUZZ_CHECK(fuzz::LiveValues(fields) == loaded);
  FUZZ_CHECK(FormatSaveFile(written, sizeof written) == length);
  FUZZ_CHECK(std::string(written, static_cast<size_t>(length)) == first);
  return 0;
}
