// The configuration reader on any bytes as "config.ini". It refuses nothing: what it cannot
// read keeps its default. Nothing writes the file, so there is no writer to hold it against.
#include <cstdint>

#include "fuzz_support.h"
#include "persistence/config_file.h"
#include "state/startup_config.h"

namespace {

struct Config {
  int windowed;
  int keys[GAME_KEY_COUNT];
  int pads[GAME_KEY_COUNT];
  char pilot[PILOT_NAME_SIZE];
  int hidden;
};
Config g_Defaults;

void Take(Config* c) {
  c->windowed = g_WindowedFlag;
  std::memcpy(c->keys, g_KeyBindings, sizeof c->keys);
  std::memcpy(c->pads, g_PadBindings, sizeof c->pads);
  std::memcpy(c->pilot, g_PilotName, sizeof c->pilot);
  c->hidden = g_HiddenTitleUnlocked;
}
void Put(const Config& c) {
  g_WindowedFlag = c.windowed;
  std::memcpy(g_KeyBindings, c.keys, sizeof c.keys);
  std::memcpy(g_PadBindings, c.pads, sizeof c.pads);
  std::memcpy(g_PilotName, c.pilot, sizeof c.pilot);
  g_HiddenTitleUnlocked = c.hidden;
}

// The game's rule for a number token, without its range.
bool NumberToken(const std::string& token, int* value) {
  TextCursor cursor;
  StartCursor(&cursor, token.data(), static_cast<int>(token.size()));
  return ReadNumberToken(&cursor, value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareProcess();
  Take(&g_Defaults);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkFolder here;
  Put(g_Defaults);
  fuzz::WriteDiskFile(CONFIG_FILE_PATH, data, size);
  FUZZ_CHECK(LoadConfig() == 0);

  // What the file says, token by token: up to nine numbers, then the pilot name.
  constexpr int kNumbers = 1 + 2 * GAME_KEY_COUNT;
  const std::vector<fuzz::Token> tokens = fuzz::SplitTokens(data, size, kNumbers + 1);
  Config want = g_Defaults;
  int used = 0;
  for (; used < kNumbers && used < static_cast<int>(tokens.size()); ++used) {
    int v = 0;
    if (!NumberToken(tokens[used].text, &v)) break;
    if (used == 0) want.windowed = v;
    else if (used <= GAME_KEY_COUNT) want.keys[used - 1] = KeyCodeOfChoice(v) >= 0 ? KeyCodeOfChoice(v) : want.keys[used - 1];
    else want.pads[used - 1 - GAME_KEY_COUNT] = PadMaskOfChoice(v);
  }
  Config got;
  Take(&got);
  FUZZ_CHECK(got.windowed == want.windowed);
  FUZZ_CHECK(std::memcmp(got.pads, want.pads, sizeof got.pads) == 0);
  // Key codes index the kit's 256 key states.
  for (int k = 0; k < GAME_KEY_COUNT; ++k) {
    FUZZ_CHECK(got.keys[k] == want.keys[k]);
    FUZZ_CHECK(got.keys[k] >= 0 && got.keys[k] <= 255);
  }
  if (used < static_cast<int>(tokens.size()))
    FUZZ_CHECK(fuzz::TextCutFromToken(got.pilot, PILOT_NAME_SIZE, tokens[used].text));
  else
    FUZZ_CHECK(std::memcmp(got.pilot, g_Defaults.pilot, sizeof got.pilot) == 0);
  FUZZ_CHECK(got.hidden == (std::memcmp(got.pilot, HIDDEN_PILOT_NAME, sizeof HIDDEN_PILOT_NAME) == 0
                                ? 1
                                : g_Defaults.hidden));
  return 0;
}
