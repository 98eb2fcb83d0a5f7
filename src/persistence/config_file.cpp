#include "persistence/config_file.h"

#include <cstring>

#include "persistence/file_text.h"
#include "platform/kit.h"

namespace {

constexpr int kConfigCapacity = 64 * 1024;
constexpr int kKeyCodeMax = 255; // the kit keeps 256 key states

} // namespace

int KeyCodeOfChoice(int choice) {
  if (choice >= 0 && choice < KEY_CHOICE_COUNT) return KEY_CHOICE_CODES[choice];
  if (choice >= 0 && choice <= kKeyCodeMax) return choice;
  return -1;
}

int PadMaskOfChoice(int choice) {
  if (choice >= 0 && choice < PAD_CHOICE_COUNT) return 16 << choice;
  return choice;
}

int LoadConfig() {
  static char buffer[kConfigCapacity];
  int size = 0;
  if (ReadWholeFile(CONFIG_FILE_PATH, buffer, kConfigCapacity, &size) != 0) return 0;

  TextCursor cursor;
  StartCursor(&cursor, buffer, size);
  // Nine numbers: the window flag, four key choices, four pad choices.
  int* const targets[1 + 2 * GAME_KEY_COUNT] = {
      &g_WindowedFlag,  &g_KeyBindings[0], &g_KeyBindings[1], &g_KeyBindings[2],
      &g_KeyBindings[3], &g_PadBindings[0], &g_PadBindings[1], &g_PadBindings[2],
      &g_PadBindings[3]};
  for (int i = 0; i < 1 + 2 * GAME_KEY_COUNT; ++i) {
    int value;
    if (!ReadNumberToken(&cursor, &value)) break;
    if (i == 0) {
      g_WindowedFlag = value;
    } else if (i <= GAME_KEY_COUNT) {
      const int code = KeyCodeOfChoice(value);
      if (code >= 0) *targets[i] = code;
    } else {
      *targets[i] = PadMaskOfChoice(value);
    }
  }
  ReadTextToken(&cursor, g_PilotName, PILOT_NAME_SIZE);

  // The whole name, terminator included, so that a longer name beginning with it differs.
  if (std::memcmp(g_PilotName, HIDDEN_PILOT_NAME, sizeof HIDDEN_PILOT_NAME) == 0)
    g_HiddenTitleUnlocked = 1;
  return 0;
}
