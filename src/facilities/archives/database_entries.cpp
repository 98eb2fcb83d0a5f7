// The database's entry 0 and pickups, and the lookups of the entry tables by position.
#include "facilities/archives/database_entries.h"

// Entry 0 has no DatabaseEnemy row; DrawMachineEntry prints this name above the campaign totals.
const char* const DATABASE_MACHINE_NAME = "ボルガノッサ";
// Sprite cell 0 at the default centre (240, 240) and scale 1.
constexpr DatabasePicture DATABASE_MACHINE_PICTURE = Sprite(0);

// Rows: name, picture, effect lines in drawing order.
constexpr DatabasePickup DATABASE_PICKUPS_191_200[10] = {
    {"プディング", Shot(59, 2.0), {"耐久５０回復"}},
    {"１５ショート", Shot(60, 2.0), {"耐久２割回復"}},
    {"ドラゴンキラー", Shot(61, 2.0), {"ＥＮ＋１０００"}},
    {"ソウダンデショー", Shot(62, 2.0), {"ＥＮ＋基本補充×２００"}},
    {"９９ボックス", Shot(63, 2.0), {"耐久１割回復", "ＥＮ＋基本補充×１００"}},
    {"リンゴ", Shot(64, 2.0), {"星石ゲージ満タン", "解放中は発動時間延長"}},
    {"スリーピーゴーグル", Shot(65, 2.0),
     {"敵全体に無限ダメージ", "ボス耐久詳細表示", "一定時間無敵", "シールド回復"}},
    {"クリスタル", Shot(66), {"スコアを＋する"}},
    {"フシギナ", Shot(67, 2.0), {"ＥＸＰ＋１０００"}},
    {"マキシマムトマト", Shot(68, 2.0),
     {"耐久完全修復", "エネルギー完全補充", "星石ゲージ満タン", "星石最大値低下",
      "ボス耐久詳細表示", "シールド回復", "ＥＸＰ＋１０００"}},
};

// Positions 0 and 201 or more give -1. Two blocks trade places and every other position shows one
// below: 84 → 131, 101 → 148, 102 → 83, 149 → 130, 83 → 82, 150 → 149, 200 → 199. So elements
// 0..199 are each shown by exactly one position.
int DatabaseCounterElement(int position) {
  if (position < 1 || position >= DATABASE_ENTRY_COUNT) return -1;
  if (position >= 84 && position <= 101) return position + 47;
  if (position >= 102 && position <= 149) return position - 19;
  return position - 1;
}

// Three tables are joined end to end. Each is indexed by position minus its first position: 75 →
// DATABASE_ENEMIES_75_149[0], 150 → DATABASE_BOSSES_150_190[0], 190 → DATABASE_BOSSES_150_190[40].
const DatabaseEnemy* DatabaseEnemyAt(int position) {
  if (position >= 1 && position <= 74) return &DATABASE_ENEMIES_1_74[position - 1];
  if (position >= 75 && position <= 149) return &DATABASE_ENEMIES_75_149[position - 75];
  if (position >= 150 && position <= DATABASE_LAST_ENEMY)
    return &DATABASE_BOSSES_150_190[position - 150];
  return nullptr;
}

// 191 maps to row 0 and 200 to row 9; any other position gives nullptr.
const DatabasePickup* DatabasePickupAt(int position) {
  if (position < DATABASE_FIRST_PICKUP || position >= DATABASE_ENTRY_COUNT) return nullptr;
  return &DATABASE_PICKUPS_191_200[position - DATABASE_FIRST_PICKUP];
}
