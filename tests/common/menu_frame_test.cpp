// The menu screen frame, drawn into the kit's back buffer with solid-colour stand-ins for the
// glyph sheets and icons (each entry its own colour), then read back from a screenshot of the
// buffer: digit and letter figures, cells, cursor, pointer, panel and help lines. The quit test
// runs in child processes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "battle/battle_input.h"
#include "common/menu_frame.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/settings_record.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A folder of this test process's own, since CTest runs the tests of this file side by side.
// It is made at its first use and removed with what it holds when the process ends, whether its
// tests passed or not. Death-test children re-run the test and find the same folder through the
// environment; only the process that made it removes it (a forked child ends with the parent's
// copy of this record).
class ScratchFolder {
public:
  ScratchFolder() {
    const char* inherited = std::getenv(kInheritedName);
    if (inherited != nullptr) {
      path_ = inherited;
      return;
    }
    std::string pattern = ::testing::TempDir() + "menu_frame_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      // The temporary folder itself then, which is left as it is.
      ADD_FAILURE() << "cannot make a scratch folder " << pattern;
      path_ = ::testing::TempDir();
      return;
    }
    path_ = pattern;
    owner_ = ::getpid();
    ::setenv(kInheritedName, path_.c_str(), 1);
  }
  ~ScratchFolder() {
    if (owner_ != ::getpid()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

private:
  static constexpr const char* kInheritedName = "POKERONE_MENU_FRAME_SCRATCH";
  std::string path_;
  pid_t owner_ = 0;
};

std::string ScratchDir() {
  static const ScratchFolder folder;
  return folder.path();
}

void PutLittleEndian(std::vector<unsigned char>* out, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A solid 24-bit BMP of one colour.
void WriteSolidBmp(const std::string& path, int w, int h, Rgb c) {
  const int rowBytes = (3 * w + 3) / 4 * 4;
  std::vector<unsigned char> file(54 + size_t(rowBytes) * h, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutLittleEndian(&file, 2, uint32_t(file.size()), 4);
  PutLittleEndian(&file, 10, 54, 4);
  PutLittleEndian(&file, 14, 40, 4);
  PutLittleEndian(&file, 18, uint32_t(w), 4);
  PutLittleEndian(&file, 22, uint32_t(h), 4);
  PutLittleEndian(&file, 26, 1, 2);
  PutLittleEndian(&file, 28, 24, 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &file[54 + size_t(y) * rowBytes + 3 * x];
      p[0] = static_cast<unsigned char>(c.b);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.r);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
}

int LoadSolidImage(const std::string& name, int w, int h, Rgb c) {
  const std::string path = ScratchDir() + "/menu_frame_" + name + ".bmp";
  WriteSolidBmp(path, w, h, c);
  const int handle = LoadImageFile(path.c_str());
  std::remove(path.c_str());
  return handle;
}

// The back buffer as drawn so far, read back through a screenshot.
class Screen {
public:
  Screen() {
    const std::string path = ScratchDir() + "/menu_frame_screen.bmp";
    SaveScreenToBmp(0, 0, 640, 480, path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return;
    data_.resize(54 + 640 * 480 * 3);
    data_.resize(std::fread(data_.data(), 1, data_.size(), f));
    std::fclose(f);
    std::remove(path.c_str());
  }
  Rgb At(int x, int y) const {
    if (data_.size() < 54 + 640 * 480 * 3) return {-1, -1, -1};
    const int offset = data_[10] | data_[11] << 8;
    const unsigned char* p = &data_[offset + size_t(479 - y) * 1920 + 3 * x];
    return {p[2], p[1], p[0]};
  }
  bool Black(int x, int y) const { return At(x, y) == Rgb{0, 0, 0}; }

private:
  std::vector<unsigned char> data_;
};

// Stand-in colours: digit d of row r, letter k of row r, icon n.
Rgb DigitColor(int row, int d) { return {40 + 20 * d, 30 + 30 * row, 77}; }
Rgb LetterColor(int row, int k) { return {20 + 9 * k, 30 + 30 * row, 155}; }
Rgb IconColor(int n) { return {200, 10 + 2 * n, 60}; }
Rgb PlateColor(int c) { return {250, 100 + 50 * c, 50}; }
Rgb BoardColor(int c) { return {100 + 50 * c, 250, 150}; }

class MenuFrameTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    g_ColorWhite = MakeColor(255, 255, 255);
    g_ColorBlack = MakeColor(0, 0, 0);
    SetDefaultFontSize(20);
    g_SmallFont = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 15, 3, 3);
    for (int r = 0; r < 7; ++r)
      for (int d = 0; d < 10; ++d)
        g_DigitGlyphs[10 * r + d] = LoadSolidImage("digit", 12, 8, DigitColor(r, d));
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 26; ++k)
        g_LetterGlyphs[26 * r + k] = LoadSolidImage("letter", 18, 13, LetterColor(r, k));
    for (int n = 0; n < 90; ++n) g_SystemIcons[n] = LoadSolidImage("icon", 24, 24, IconColor(n));
    for (int c = 0; c < 4; ++c) {
      g_PanelTitleImages[c] = LoadSolidImage("plate", 40, 10, PlateColor(c));
      g_PanelBoardImages[c] = LoadSolidImage("board", 40, 60, BoardColor(c));
    }
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  void SetUp() override {
    SetBlendMode(0, 0);
    ClearDrawTarget();
  }
};

// What a right-aligned figure shows, read from the slots left of and at the units place: the
// digits from the highest slot drawn, e.g. "205"; "" when nothing was drawn.
std::string ReadDigits(const Screen& s, int row, int unitsX, int y, int pitch, int slots) {
  std::string shown;
  for (int k = slots - 1; k >= 0; --k) {
    const Rgb c = s.At(unitsX - pitch * k + 5, y + 7);
    if (c == Rgb{0, 0, 0}) {
      if (!shown.empty()) shown += '_'; // a gap inside the figure
      continue;
    }
    int digit = -1;
    for (int d = 0; d < 10; ++d)
      if (c == DigitColor(row, d)) digit = d;
    shown += digit < 0 ? '?' : char('0' + digit);
  }
  return shown;
}

TEST_F(MenuFrameTest, NumbersAreRightAlignedWithoutLeadingZerosAndKeepTheirLowDigits) {
  struct Case {
    int value, maxDigits, row;
    const char* shown;
  };
  const Case cases[] = {
      {0, 8, 6, "0"},           {9, 8, 6, "9"},
      {10, 8, 6, "10"},         {205, 8, 0, "205"},
      {99999999, 8, 6, "99999999"},
      {123456789, 8, 6, "23456789"}, // the higher digits of a larger value are dropped
      {1000, 3, 3, "000"},
      {2147483647, 10, 2, "2147483647"},
      {-5, 8, 6, ""},          // a negative value shows nothing rather than a foreign glyph
  };
  for (const Case& c : cases) {
    ClearDrawTarget();
    DrawDigitNumber(c.value, c.maxDigits, c.row, 600, 100, 12, 16, 14);
    EXPECT_EQ(ReadDigits(Screen(), c.row, 600, 100, 14, 11), c.shown) << c.value;
  }
}

TEST_F(MenuFrameTest, PaddedNumbersShowExactlyTheirDigitsAndGlyphsOutsideTheSheetsDrawNothing) {
  DrawDigitNumberPadded(7, 3, 6, 258, 336, 30, 48, 33);
  DrawDigitNumberPadded(1234, 2, 1, 600, 20, 12, 16, 14);
  DrawDigitGlyph(10, 0, 100, 400, 112, 416);
  DrawDigitGlyph(5, 7, 120, 400, 132, 416);
  DrawDigitGlyph(-1, 0, 140, 400, 152, 416);
  const Screen s;
  EXPECT_EQ(ReadDigits(s, 6, 258, 336, 33, 4), "007");
  EXPECT_EQ(ReadDigits(s, 1, 600, 20, 14, 4), "34");
  EXPECT_TRUE(s.Black(105, 407));
  EXPECT_TRUE(s.Black(125, 407));
  EXPECT_TRUE(s.Black(145, 407));
  EXPECT_TRUE(s.At(258 + 29, 336 + 47) == DigitColor(6, 7)) << "the glyph fills its box";
  EXPECT_TRUE(s.Black(258 + 30, 336 + 20)) << "right edge exclusive";
}

TEST_F(MenuFrameTest, WordsTakeTheirLettersFromTheRowAndLeaveSpacesEmpty) {
  DrawLetterWord("AB Za", 2, 185, 10, 15, 20, 20);
  const Screen s;
  EXPECT_TRUE(s.At(185 + 7, 20) == LetterColor(2, 0));
  EXPECT_TRUE(s.At(205 + 7, 20) == LetterColor(2, 1));
  EXPECT_TRUE(s.Black(225 + 7, 20));
  EXPECT_TRUE(s.At(245 + 7, 20) == LetterColor(2, 25));
  EXPECT_TRUE(s.Black(265 + 7, 20)) << "not a capital";
}

TEST_F(MenuFrameTest, CellsCursorAndPointerLandOnTheGrid) {
  const int icon = LoadSolidImage("item", 24, 24, {9, 99, 199});
  DrawMenuCell(11, -1, 1);   // available, no icon: the cell frame shows
  DrawMenuCell(99, -1, 0);   // unavailable: the locked frame
  DrawMenuCell(0, icon, 1);  // the item's icon covers its frame
  const Screen cells;
  EXPECT_TRUE(cells.At(48, 48) == IconColor(ICON_CELL_FRAME));
  EXPECT_TRUE(cells.At(95, 95) == IconColor(ICON_CELL_FRAME));
  EXPECT_TRUE(cells.Black(96, 96));
  EXPECT_TRUE(cells.At(432, 432) == IconColor(ICON_LOCKED_CELL));
  EXPECT_TRUE(cells.At(479, 479) == IconColor(ICON_LOCKED_CELL));
  EXPECT_TRUE((cells.At(24, 24) == Rgb{9, 99, 199}));

  // The pointer at the right edge of the grid: the animation covers column 9, the doubled
  // pointer sprite starts 12 pixels up and left of the pointer.
  ClearDrawTarget();
  g_MenuFrameCounter = 38;
  g_CursorX = 479;
  g_CursorY = 100;
  StepMenuCursor();
  EXPECT_EQ(g_MenuFrameCounter, 39);
  g_CursorX = 100;
  g_CursorY = 200;
  DrawMenuPointer();
  const Screen s;
  EXPECT_TRUE(s.At(432, 96) == IconColor(64));
  EXPECT_TRUE(s.At(479, 143) == IconColor(64));
  EXPECT_TRUE(s.Black(431, 96));
  EXPECT_TRUE(s.Black(432, 144));
  EXPECT_TRUE(s.At(88, 188) == IconColor(ICON_POINTER));
  EXPECT_TRUE(s.At(135, 235) == IconColor(ICON_POINTER));
  EXPECT_TRUE(s.Black(87, 188));
  EXPECT_TRUE(s.Black(136, 236));
}

TEST_F(MenuFrameTest, CursorAnimationShowsEachOfTwentyFramesForTwoFrames) {
  const int cases[][2] = {{0, 45}, {1, 45}, {2, 46}, {3, 46}, {38, 64}, {39, 64}, {40, 45},
                          {41, 45}, {1000001, 45}};
  for (const auto& c : cases) EXPECT_EQ(MenuCursorIcon(c[0]), c[1]) << c[0];
}

TEST_F(MenuFrameTest, PanelIsTranslucentInTheFrameColourAndReachesPastTheEdge) {
  g_SettingFrameColor = 2;
  DrawMenuPanel(MENU_PANEL_X);
  Screen s;
  const Rgb plate = PlateColor(2), board = BoardColor(2);
  const Rgb plateSeen = s.At(455, 75), boardSeen = s.At(639, 429);
  EXPECT_NEAR(plateSeen.r, plate.r * 150 / 255, 2);
  EXPECT_NEAR(plateSeen.g, plate.g * 150 / 255, 2);
  EXPECT_NEAR(boardSeen.g, board.g * 150 / 255, 2);
  EXPECT_NEAR(boardSeen.r, board.r * 150 / 255, 2);
  EXPECT_TRUE(s.Black(449, 75));
  EXPECT_TRUE(s.Black(455, 49));
  EXPECT_TRUE(s.Black(455, 100));
  EXPECT_TRUE(s.Black(455, 115)) << "gap between plate and board";
  EXPECT_TRUE(s.Black(455, 430));

  ClearDrawTarget();
  g_SettingFrameColor = 0;
  DrawMenuPanel(MENU_PANEL_X_SHIFTED);
  DrawMenuCell(0, -1, 1); // the blend mode is back to opaque afterwards
  s = Screen();
  EXPECT_TRUE(s.Black(489, 300));
  EXPECT_NEAR(s.At(490, 300).g, BoardColor(0).g * 150 / 255, 2);
  EXPECT_TRUE(s.At(10, 10) == IconColor(ICON_CELL_FRAME));
}

bool AnyLit(const Screen& s, int x1, int y1, int x2, int y2) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (!s.Black(x, y)) return true;
  return false;
}

TEST_F(MenuFrameTest, HelpLinesFollowTheSettingAndPanelTextsSitOnPlateAndBoard) {
  g_SettingHideHelp = 1;
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  EXPECT_FALSE(AnyLit(Screen(), 0, 425, 640, 480));

  g_SettingHideHelp = 0;
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  Screen s;
  EXPECT_TRUE(AnyLit(s, 20, 430, 260, 450)) << "key 1";
  EXPECT_TRUE(AnyLit(s, 20, 450, 260, 475)) << "key 4";
  EXPECT_TRUE(AnyLit(s, 270, 430, 640, 450)) << "key 2";
  EXPECT_TRUE(AnyLit(s, 270, 450, 640, 475)) << "key 3";
  EXPECT_FALSE(AnyLit(s, 0, 0, 640, 425));

  ClearDrawTarget();
  DrawPanelHeading(MENU_PANEL_X, "Archives", "資料部");
  DrawPanelLine(MENU_PANEL_X, 2, "テスト");
  s = Screen();
  EXPECT_TRUE(AnyLit(s, 460, 55, 640, 70));
  EXPECT_TRUE(AnyLit(s, 460, 70, 640, 95));
  EXPECT_TRUE(AnyLit(s, 460, 190, 640, 208)) << "line 2 at y 190";
  EXPECT_FALSE(AnyLit(s, 460, 150, 640, 188)) << "lines 0 and 1 empty";
  EXPECT_FALSE(AnyLit(s, 0, 0, 459, 480));
}

// ---- The quit test, in child processes ----

std::string FreshFolder(const std::string& name) {
  const std::string dir = ScratchDir() + "/menu_frame_" + name;
  std::system(("rm -rf '" + dir + "'").c_str());
  ::mkdir(dir.c_str(), 0755);
  ::mkdir((dir + u8"/\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf"
                 u8"\xe4\xbf\x9d\xe5\xad\x98\xe7\x94\xa8")
              .c_str(),
          0755);
  return dir;
}

bool SaveFileIn(const std::string& dir) {
  struct stat info;
  const std::string path = dir + "/\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96\xe3\x83\x87\xe3\x83\xbc"
                                 "\xe3\x82\xbf\xe4\xbf\x9d\xe5\xad\x98\xe7\x94\xa8/qd_save.dat";
  return ::stat(path.c_str(), &info) == 0;
}

// In the child: the kit starts with Esc held from the first frame (or nothing) and one quit
// test runs in `dir`. Exit code 1 from the quit path, 0 when the test let the frame go on.
[[noreturn]] void QuitTestIn(const std::string& dir, const std::string& script, int save) {
  if (::chdir(dir.c_str()) != 0) std::exit(3);
  std::FILE* f = std::fopen("input.txt", "wb");
  if (f == nullptr) std::exit(3);
  std::fputs(script.c_str(), f);
  std::fclose(f);
  ::setenv("POKERONE_INPUT", "input.txt", 1);
  if (InitializeKit() != 0) std::exit(3);
  CheckMenuQuit(save);
  ShutdownKit();
  std::exit(0);
}

TEST(MenuQuit, EscHeldEndsTheScreenInItsFirstFrameAfterTheSaveWhereItSaves) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string saving = FreshFolder("quit_saving");
  EXPECT_EXIT(QuitTestIn(saving, "frames 1-5 key 0x01\n", 1), ::testing::ExitedWithCode(1), "");
  EXPECT_TRUE(SaveFileIn(saving));

  const std::string plain = FreshFolder("quit_plain");
  EXPECT_EXIT(QuitTestIn(plain, "frames 1-5 key 0x01\n", 0), ::testing::ExitedWithCode(1), "");
  EXPECT_FALSE(SaveFileIn(plain));

  const std::string staying = FreshFolder("quit_staying");
  EXPECT_EXIT(QuitTestIn(staying, "frames 1-5 key 0x02\n", 1), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(SaveFileIn(staying));
  for (const std::string& dir : {saving, plain, staying}) std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
