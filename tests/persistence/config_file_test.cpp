// The configuration file: defaults, key and pad choices, short and malformed files, the pilot
// name and the hidden pilot name.
#include "persistence_fixture.h"

#include "persistence/config_file.h"

namespace {

using namespace persistence_test;

// The settings live in globals that outlast a single test, so each test starts from the same
// defaults.
class ConfigFile : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    ResetConfig();
  }
  // The defaults are windowed mode, key codes 2, 3, 4 and 57, pad values 16 to 128, an empty pilot
  // name and the hidden title locked.
  static void ResetConfig() {
    g_WindowedFlag = 1;
    const int keys[4] = {2, 3, 4, 57}, pads[4] = {16, 32, 64, 128};
    for (int i = 0; i < 4; ++i) {
      g_KeyBindings[i] = keys[i];
      g_PadBindings[i] = pads[i];
    }
    g_PilotName[0] = '\0';
    g_HiddenTitleUnlocked = 0;
  }
  // Load resets first, so whatever a short file leaves unread keeps its default rather than the
  // value of an earlier case.
  static void Load(const std::string& content) {
    ResetConfig();
    WriteDisk("config.ini", content);
    LoadConfig();
  }
};

// The arrow key codes are checked here even though ResetConfig never sets them.
TEST_F(ConfigFile, NoFileKeepsTheDefaults) {
  LoadConfig();
  EXPECT_EQ(g_WindowedFlag, 1);
  EXPECT_EQ(std::vector<int>(g_KeyBindings, g_KeyBindings + 4), (std::vector<int>{2, 3, 4, 57}));
  EXPECT_EQ(std::vector<int>(g_PadBindings, g_PadBindings + 4),
            (std::vector<int>{16, 32, 64, 128}));
  EXPECT_EQ(std::vector<int>(g_ArrowKeyCodes, g_ArrowKeyCodes + 4),
            (std::vector<int>{200, 208, 203, 205}));
  EXPECT_STREQ(g_PilotName, "");
  EXPECT_EQ(g_HiddenTitleUnlocked, 0);
}

// The line holds the window flag and then the four key choices, and only the first choice is
// varied.
TEST_F(ConfigFile, KeyChoicesStandForTheirKeys) {
  // The keys 0-9, A-Z and Space in choice order, as DirectInput codes.
  const int expected[37] = {11, 2,  3,  4,  5,  6,  7,  8,  9,  10, 30, 48, 46,
                            32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25,
                            16, 19, 31, 20, 22, 47, 17, 45, 21, 44, 57};
  for (int choice = 0; choice < 37; ++choice) {
    Load("0 " + std::to_string(choice) + " 1 2 3\n");
    EXPECT_EQ(g_KeyBindings[0], expected[choice]) << "choice " << choice;
  }
  // The second choice is 1, which maps to code 2, so the other slots read their own choices.
  EXPECT_EQ(g_KeyBindings[1], 2);
}

// The pad choices 0, 1, 2 and 7 become 16, 32, 64 and 2048, which is 16 shifted left by the
// choice. Key values outside 0 to 255 keep the default, while other out-of-range values pass
// through unchanged. The first token that is not a number ends the numbers and becomes the pilot
// name, and only one token is taken.
TEST_F(ConfigFile, ValuesAreReadAndConvertedInOrder) {
  struct Case {
    const char* what;
    const char* content;
    int windowed;
    std::vector<int> keys, pads;
    const char* pilot;
  };
  const Case cases[] = {
      {"a full file", "0\n1\n2\n3\n36\n0\n1\n2\n7\nAce\n", 0, {2, 3, 4, 57}, {16, 32, 64, 2048},
       "Ace"},
      {"codes outside the choices", "1\n200\n2\n37\n255\n4096\n8\n-3\n99\nx\n", 1,
       {200, 3, 37, 255}, {4096, 8, -3, 99}, "x"},
      {"key values that are no key code", "1\n256\n-1\n1\n1\n", 1, {2, 3, 2, 2},
       {16, 32, 64, 128}, ""},
      {"only the window flag", "0\n", 0, {2, 3, 4, 57}, {16, 32, 64, 128}, ""},
      {"text stops the numbers", "0\n24\nabc\n5\n", 0, {24, 3, 4, 57}, {16, 32, 64, 128},
       "abc"},
      {"a huge number stops the numbers", "0\n99999999999\n", 0, {2, 3, 4, 57},
       {16, 32, 64, 128}, "99999999999"},
      {"a name with a space", "1 1 2 3 36 0 1 2 3 ぽけ ろね\n", 1, {2, 3, 4, 57},
       {16, 32, 64, 128}, "ぽけ"},
  };
  for (const Case& c : cases) {
    Load(c.content);
    EXPECT_EQ(g_WindowedFlag, c.windowed) << c.what;
    EXPECT_EQ(std::vector<int>(g_KeyBindings, g_KeyBindings + 4), c.keys) << c.what;
    EXPECT_EQ(std::vector<int>(g_PadBindings, g_PadBindings + 4), c.pads) << c.what;
    EXPECT_STREQ(g_PilotName, c.pilot) << c.what;
  }
}

TEST_F(ConfigFile, AnOverlongPilotNameIsCutOnACharacterBoundary) {
  // 'a' then 20 double-byte characters: 41 bytes; 35 bytes of room keep 'a' and 17 of them.
  std::string name = "a";
  for (int i = 0; i < 20; ++i) name += "ぽ";
  Load("1 1 2 3 36 0 1 2 3 " + name + "\n");
  EXPECT_EQ(std::strlen(g_PilotName), 35u);
  EXPECT_EQ(std::string(g_PilotName), name.substr(0, 35));
}

// Only an exact match unlocks the title: the hidden name with one extra character does not, and
// neither do its first 14 characters.
TEST_F(ConfigFile, OnlyTheExactHiddenNameUnlocksTheHiddenTitle) {
  const std::string prefix = "1 1 2 3 36 0 1 2 3 ";
  Load(prefix + HIDDEN_PILOT_NAME + "\n");
  EXPECT_EQ(g_HiddenTitleUnlocked, 1);
  Load(prefix + HIDDEN_PILOT_NAME + "x\n");
  EXPECT_EQ(g_HiddenTitleUnlocked, 0);
  Load(prefix + std::string(HIDDEN_PILOT_NAME).substr(0, 14) + "\n");
  EXPECT_EQ(g_HiddenTitleUnlocked, 0);
}

} // namespace
