#include "garage/development/development_menu.h"

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/input_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kTabIconInset = 12;

// A tab: its icon, its panel texts when the pointer is on its cell, and its routine.
struct Tab {
  int icon; // g_FacilityIcons cell
  const char* english;
  const char* japanese;
  struct {
    int y;
    const char* text;
  } lines[6];
  int (*update)();
};
constexpr Tab kTabs[DEVELOPMENT_TAB_COUNT] = {
    {21, "Arms shop", "兵器開発",
     {{150, "武器を開発します"}, {190, "総獲得スコアにより"}, {210, "品揃えが変化します"},
      {250, "開発にはCapital"}, {270, "を使用します。"}},
     UpdateArmsShopTab},
    {20, "Parts shop", "部品開発",
     {{150, "パーツを開発します"}, {190, "スコアランクにより"}, {210, "品揃えが変化します"},
      {250, "開発にはCapital"}, {270, "を使用します。"}},
     UpdatePartsShopTab},
    {22, "Main shop", "物質開発",
     {{150, "カスタメイド限界を"}, {170, "広げます。"}, {210, "パーツの開発状況により"},
      {230, "開発限界が変化します"}, {270, "開発にはPoint"}, {290, "を使用します。"}},
     UpdateMainShopTab},
    {23, "Crystal shop", "星石開発",
     {{150, "星石を開発します"}, {190, "総ＬＶにより"}, {210, "品揃えが変化します"},
      {250, "開発にはCapital"}, {270, "を使用します。"}},
     UpdateCrystalShopTab},
    {14, "Item shop", "道具開発",
     {{150, "アイテムを開発します"}, {190, "ＬＶランクにより"}, {210, "品揃えが変化します"},
      {250, "開発にはCapital"}, {270, "を使用します。"}},
     UpdateItemShopTab},
    {13, "Book shop", "資料開発",
     {{150, "資料を開発します"}, {190, "総スコアと総ＬＶで"}, {210, "品揃えが変化します"},
      {250, "開発にはCapital"}, {270, "を使用します。"}},
     UpdateBookShopTab},
};

// Tab t on cell t + 1 of row 0: the current one over its whole cell, the others at half size.
void DrawTabRow() {
  for (int t = 0; t < DEVELOPMENT_TAB_COUNT; ++t) {
    const int x = MENU_CELL_SIZE * (t + 1);
    const int icon = g_FacilityIcons[kTabs[t].icon];
    if (t == g_NewSlot)
      DrawPicture(x, 0, x + MENU_CELL_SIZE, MENU_CELL_SIZE, icon);
    else
      DrawPicture(x + kTabIconInset, kTabIconInset, x + MENU_CELL_SIZE - kTabIconInset,
                  MENU_CELL_SIZE - kTabIconInset, icon);
  }
}

// The pointer on a tab cell: that tab's texts, and key 1 makes it current.
void HandleTabCell() {
  const int t = g_CursorCell - 1;
  if (t < 0 || t >= DEVELOPMENT_TAB_COUNT) return;
  const Tab& tab = kTabs[t];
  DrawSmallWhite(kTextX, 55, tab.english);
  DrawDefaultWhite(kTextX, 70, tab.japanese);
  for (const auto& line : tab.lines)
    if (line.text != nullptr) DrawSmallWhite(kTextX, line.y, line.text);
  if (g_Buttons[0] == 1) g_NewSlot = t;
}

} // namespace

int RunDevelopmentFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  if (g_Button4 == 1) g_NewSlot += 1;
  if (g_NewSlot < 0 || g_NewSlot >= DEVELOPMENT_TAB_COUNT) g_NewSlot = 0;
  DrawTabRow();
  DrawMenuPanel(kPanelX);
  HandleTabCell();
  kTabs[g_NewSlot].update();
  // After the goods: the lowest row of cells ends two pixels below the help lines' top.
  DrawMenuHelp("１キー　決定、購入", "４キー　店を変える", MENU_HELP_BACK_TO_MAIN);
  StepMenuCursor();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

int RunDevelopmentMenu() {
  while (RunDevelopmentFrame() == 0) {
  }
  return 0;
}
