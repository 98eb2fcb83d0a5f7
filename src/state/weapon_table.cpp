/*
 * Holds a constant row for each weapon type and turns rows and enumerated values into figures and
 * display texts. Each WEAPON_TABLE row gives two strings, two families, a third string, a
 * direction, a reach, an area, six numbers and an extra. The row functions derive the shown count,
 * whether that count means shots, the destructive power and the efficiency from a row's count,
 * power, regenClass and cost. The word and line functions index fixed arrays directly with no
 * range check, so each argument must already lie inside its array.
 */
#include "state/weapon_table.h"

// The two family columns are equal in every row except rows 40 and 56, where they differ. With
// fewer rows than WEAPON_TYPE_COUNT, the rest would be zero-filled with null strings; with more
// rows, the table would not compile.
const WeaponRow WEAPON_TABLE[WEAPON_TYPE_COUNT] = {
    {"GR-M-FM02", "フレイムツヴァイ", FAMILY_NORMAL, FAMILY_NORMAL, "２連バルカン砲", DIR_FRONT, REACH_ALL, AREA_SMALL, 40, 1002, 20, 2, 4, EXTRA_SPEED, 200}, // 1
    {"GR-M-FMSH", "イフリートブレス", FAMILY_NORMAL, FAMILY_NORMAL, "誘導火炎放射", DIR_FRONT, REACH_ALL, AREA_MEDIUM, 49, 1001, 14, 2, 2, EXTRA_SPEED, 100}, // 2
    {"GR-S-EXPLODE", "エクスプロード", FAMILY_PIERCING, FAMILY_PIERCING, "炸裂爆弾", DIR_FRONT, REACH_MIDDLE, AREA_MEDIUM, 30, 30, 1300, 10, 25, EXTRA_AREA, 100}, // 3
    {"GR-S-3RAY", "ケルベロス", FAMILY_PIERCING, FAMILY_PIERCING, "３又レーザー", DIR_FRONT, REACH_ALL, AREA_MEDIUM, 55, 19, 1500, 10, 20, EXTRA_AREA, 25}, // 4
    {"GR-Z-FMSW", "フラムベルジュ", FAMILY_SLASH, FAMILY_SLASH, "爆熱剣", DIR_FRONT, REACH_NEAR, AREA_SMALL, 60, 21, 1500, 10, 28, EXTRA_AREA, 150}, // 5
    {"GR-Z-HWIRE", "クレナイワイヤー", FAMILY_SLASH, FAMILY_SLASH, "高熱ワイヤー", DIR_FRONT, REACH_NEAR, AREA_SMALL, 22, 62, 2000, 10, 60, EXTRA_AREA, 200}, // 6
    {"GR-B-BRST", "メギドブラスター", FAMILY_BARRIER, FAMILY_BARRIER, "超熱投槍", DIR_FRONT, REACH_ALL, AREA_LARGE, 80, 1070, 10000, 15, 60, EXTRA_SPEED, 100}, // 7
    {"GR-B-PHOENIX", "天弓・朱雀", FAMILY_PIERCING, FAMILY_PIERCING, "朱雀弓", DIR_FRONT, REACH_ALL, AREA_MEDIUM, 33, 250, 10000, 5, 240, EXTRA_TIME, 150}, // 8
    {"HS-M-FRSHOT", "ツンドラシュータ", FAMILY_NORMAL, FAMILY_NORMAL, "氷柱砲", DIR_FRONT_BACK, REACH_ALL, AREA_SMALL, 18, 1004, 24, 2, 4, EXTRA_AREA, 50}, // 9
    {"HS-M-AVALANCHE", "アヴァランチ", FAMILY_NORMAL, FAMILY_NORMAL, "氷塊砲", DIR_BACK, REACH_ALL, AREA_MEDIUM, 48, 1005, 80, 2, 10, EXTRA_AREA, 50}, // 10
    {"HS-S-BUBX", "バブルブロス", FAMILY_NORMAL, FAMILY_NORMAL, "水圧砲", DIR_FRONT_BACK, REACH_ALL, AREA_MEDIUM, 20, 1032, 1000, 10, 25, EXTRA_AREA, 0}, // 11
    {"HS-S-COBM", "コールドボマー", FAMILY_PIERCING, FAMILY_PIERCING, "冷凍爆弾", DIR_BACK, REACH_MIDDLE, AREA_MEDIUM, 45, 27, 1500, 10, 25, EXTRA_AREA, 150}, // 12
    {"HS-Z-ICSW", "ガラハーゲ", FAMILY_SLASH, FAMILY_SLASH, "氷剣", DIR_BACK, REACH_NEAR_MIDDLE, AREA_MEDIUM, 70, 21, 2000, 10, 40, EXTRA_AREA, 100}, // 13
    {"HS-Z-ICLA", "グングニル", FAMILY_SLASH, FAMILY_SLASH, "氷神槍", DIR_FRONT_BACK, REACH_ALL, AREA_MEDIUM, 60, 27, 2300, 10, 50, EXTRA_AREA, 150}, // 14
    {"HS-B-TUTO", "マグロ", FAMILY_NORMAL, FAMILY_NORMAL, "魚雷", DIR_FRONT_BACK, REACH_ALL, AREA_MEDIUM, 80, 1070, 10000, 15, 30, EXTRA_AREA, 150}, // 15
    {"HS-B-DRAGON", "天剣・蒼龍", FAMILY_PIERCING, FAMILY_PIERCING, "蒼竜剣", DIR_FRONT_BACK, REACH_ALL, AREA_MEDIUM, 33, 230, 10000, 5, 240, EXTRA_TIME, 190}, // 16
    {"HR-M-EISH", "エアリアショット", FAMILY_NORMAL, FAMILY_NORMAL, "空気砲", DIR_UP_DOWN, REACH_ALL, AREA_SMALL, 25, 1004, 30, 2, 5, EXTRA_AREA, 150}, // 17
    {"HR-M-WICA", "ツムジツイスト", FAMILY_NORMAL, FAMILY_NORMAL, "真空砲", DIR_UP_DOWN, REACH_ALL, AREA_SMALL, 30, 1004, 36, 2, 5, EXTRA_AREA, 50}, // 18
    {"HR-S-THBOLT", "ライジンブレイズ", FAMILY_PIERCING, FAMILY_PIERCING, "雷撃砲", DIR_UP_DOWN, REACH_ALL, AREA_MEDIUM, 50, 20, 2000, 10, 30, EXTRA_AREA, 150}, // 19
    {"HR-S-SONIC", "セイレンソニック", FAMILY_BARRIER, FAMILY_BARRIER, "音波動砲", DIR_UP_DOWN, REACH_NEAR_MIDDLE, AREA_MEDIUM, 30, 20, 2000, 10, 40, EXTRA_AREA, 50}, // 20
    {"HR-Z-VABL", "グリフィンテイル", FAMILY_SLASH, FAMILY_SLASH, "鋼鉄扇", DIR_UP_DOWN, REACH_NEAR_MIDDLE, AREA_MEDIUM, 28, 49, 2000, 10, 60, EXTRA_AREA, 50}, // 21
    {"HR-Z-TWSP", "ブリューナク", FAMILY_SLASH, FAMILY_SLASH, "旋風槍", DIR_UP_DOWN, REACH_ALL, AREA_MEDIUM, 38, 40, 2300, 10, 60, EXTRA_AREA, 100}, // 22
    {"HR-B-STORM", "ストームブースト", FAMILY_PIERCING, FAMILY_PIERCING, "竜巻砲", DIR_UP_DOWN, REACH_ALL, AREA_LARGE, 40, 100, 10000, 15, 100, EXTRA_AREA, 150}, // 23
    {"HR-B-GODTURTLE", "天爪・玄武", FAMILY_SLASH, FAMILY_SLASH, "玄武爪", DIR_UP_DOWN, REACH_ALL, AREA_LARGE, 44, 175, 10000, 5, 240, EXTRA_TIME, 200}, // 24
    {"DT-M-ROST", "ローリンストーン", FAMILY_NORMAL, FAMILY_NORMAL, "岩石砲", DIR_ALL, REACH_ALL, AREA_LARGE, 12, 1003, 12, 2, 2, EXTRA_SPEED, 100}, // 25
    {"DT-M-MSG", "メッサーグランツ", FAMILY_NORMAL, FAMILY_NORMAL, "手裏剣", DIR_ALL, REACH_ALL, AREA_LARGE, 26, 1004, 36, 2, 5, EXTRA_AREA, 0}, // 26
    {"DT-S-KUNAI", "クナイアサルト", FAMILY_NORMAL, FAMILY_NORMAL, "苦無", DIR_ALL, REACH_ALL, AREA_LARGE, 27, 1036, 2000, 10, 30, EXTRA_SPEED, 150}, // 27
    {"DT-S-YGLV", "ユグドラリーブス", FAMILY_BARRIER, FAMILY_BARRIER, "葉盾", DIR_ALL, REACH_ALL, AREA_MEDIUM, 75, 1012, 3000, 10, 80, EXTRA_SPEED, 50}, // 28
    {"DT-Z-MHAM", "メギンギョルズ", FAMILY_SLASH, FAMILY_SLASH, "鋼鉄爪", DIR_ALL, REACH_ALL, AREA_MEDIUM, 25, 75, 3000, 10, 120, EXTRA_SPEED, 100}, // 29
    {"DT-Z-CATRO", "カタストロフィー", FAMILY_SLASH, FAMILY_SLASH, "破壊斧", DIR_ALL, REACH_ALL, AREA_MEDIUM, 70, 40, 4000, 10, 100, EXTRA_SPEED, 50}, // 30
    {"DT-B-EAQU", "アースクエィカ", FAMILY_NORMAL, FAMILY_NORMAL, "巨石砲", DIR_ALL, REACH_ALL, AREA_LARGE, 80, 1072, 10000, 15, 30, EXTRA_SPEED, 100}, // 31
    {"DT-B-TIGER", "天槍・白虎", FAMILY_PIERCING, FAMILY_PIERCING, "白虎槍", DIR_ALL, REACH_ALL, AREA_LARGE, 33, 240, 10000, 5, 240, EXTRA_TIME, 220}, // 32
    {"KS-M-LISW", "レーバティン", FAMILY_NORMAL, FAMILY_NORMAL, "光剣", DIR_FRONT, REACH_ALL, AREA_SMALL, 35, 1001, 10, 2, 1, EXTRA_AREA, 50}, // 33
    {"KS-M-ANWI", "エンゼルウィング", FAMILY_NORMAL, FAMILY_NORMAL, "光翼", DIR_UP_DOWN, REACH_ALL, AREA_SMALL, 35, 1002, 20, 2, 2, EXTRA_AREA, 50}, // 34
    {"KS-S-HOGE", "ホーリーギア", FAMILY_PIERCING, FAMILY_PIERCING, "光輪", DIR_FRONT_BACK, REACH_ALL, AREA_MEDIUM, 21, 35, 1500, 10, 45, EXTRA_AREA, 100}, // 35
    {"KS-S-SAX", "セイントクロス", FAMILY_PIERCING, FAMILY_PIERCING, "聖十字", DIR_DIAGONAL, REACH_ALL, AREA_MEDIUM, 55, 22, 2000, 10, 40, EXTRA_AREA, 100}, // 36
    {"KS-Z-MSW", "メガビーサーベル", FAMILY_SLASH, FAMILY_SLASH, "粒子剣", DIR_FRONT_BACK, REACH_NEAR_MIDDLE, AREA_MEDIUM, 38, 40, 2300, 10, 60, EXTRA_AREA, 100}, // 37
    {"KS-Z-MHBEERD", "メタルハルバード", FAMILY_SLASH, FAMILY_SLASH, "鋼鉄斧", DIR_ALL, REACH_ALL, AREA_MEDIUM, 66, 30, 2800, 10, 80, EXTRA_AREA, 100}, // 38
    {"KS-B-TICT", "リングヴァジェラ", FAMILY_NORMAL, FAMILY_NORMAL, "大光輪", DIR_FRONT, REACH_ALL, AREA_LARGE, 75, 1070, 10000, 15, 30, EXTRA_AREA, 50}, // 39
    {"KS-B-LONGINUS", "セラズロンギヌス", FAMILY_NORMAL, FAMILY_PIERCING, "大天使槍", DIR_ALL, REACH_ALL, AREA_LARGE, 24, 1999, 10000, 5, 240, EXTRA_TIME, 210}, // 40
    {"MA-PUREY", "パープルヘイズ", FAMILY_NORMAL, FAMILY_NORMAL, "紫光砲", DIR_ALL, REACH_ALL, AREA_SMALL, 90, 1001, 40, 2, 5, EXTRA_SPEED, 50}, // 41
    {"MA-M-HEFA", "ヘルズファミリア", FAMILY_NORMAL, FAMILY_NORMAL, "誘導弾", DIR_ALL, REACH_MIDDLE_FAR, AREA_SMALL, 45, 1002, 40, 2, 4, EXTRA_SPEED, 50}, // 42
    {"MA-S-EVFO", "イビルフォース", FAMILY_PIERCING, FAMILY_PIERCING, "空間圧縮砲", DIR_ALL, REACH_ALL, AREA_SMALL, 22, 20, 1000, 10, 40, EXTRA_AREA, 100}, // 43
    {"MA-S-SPSP", "ゲイボルグ", FAMILY_NORMAL, FAMILY_NORMAL, "追尾槍", DIR_ALL, REACH_ALL, AREA_SMALL, 38, 1016, 1500, 10, 40, EXTRA_SPEED, 50}, // 44
    {"MA-Z-SC4", "ディスサイス", FAMILY_SLASH, FAMILY_SLASH, "死神鎌", DIR_ALL, REACH_MIDDLE, AREA_MEDIUM, 25, 70, 2500, 10, 80, EXTRA_SPEED, 20}, // 45
    {"MA-Z-CHSW", "ケイオスブレイド", FAMILY_SLASH, FAMILY_SLASH, "混沌剣", DIR_ALL, REACH_MIDDLE, AREA_MEDIUM, 31, 70, 3000, 10, 80, EXTRA_AREA, 90}, // 46
    {"MA-B-NISP", "ナイトメアスペル", FAMILY_NORMAL, FAMILY_NORMAL, "怨念波動砲", DIR_ALL, REACH_ALL, AREA_LARGE, 44, 1099, 10000, 15, 30, EXTRA_SPEED, 50}, // 47
    {"MA-B-STSAS", "サタンセイバーズ", FAMILY_PIERCING, FAMILY_PIERCING, "超魔王剣", DIR_ALL, REACH_ALL, AREA_LARGE, 44, 155, 10000, 5, 240, EXTRA_TIME, 200}, // 48
    {"TS-M-STERS", "スリースターズ", FAMILY_NORMAL, FAMILY_NORMAL, "流星砲", DIR_CENTRE, REACH_ALL, AREA_SMALL, 38, 1003, 30, 2, 5, EXTRA_SPEED, 150}, // 49
    {"TS-M-LUNAEDGE", "ルナティエッジ", FAMILY_NORMAL, FAMILY_NORMAL, "半月刃", DIR_ALL, REACH_ALL, AREA_SMALL, 120, 1001, 36, 2, 5, EXTRA_SPEED, 150}, // 50
    {"TS-S-ANIKI", "ア二ヒレーション", FAMILY_PIERCING, FAMILY_PIERCING, "太陽風", DIR_ALL, REACH_ALL, AREA_MEDIUM, 40, 35, 2500, 10, 50, EXTRA_SPEED, 150}, // 51
    {"TS-S-STPLTW", "スタープラズマ", FAMILY_PIERCING, FAMILY_PIERCING, "プラズマ砲", DIR_ALL, REACH_NEAR_MIDDLE, AREA_MEDIUM, 20, 80, 2500, 10, 60, EXTRA_AREA, 0}, // 52
    {"TS-Z-7SW", "ドグウソード", FAMILY_SLASH, FAMILY_SLASH, "七支刀", DIR_ALL, REACH_NEAR_MIDDLE, AREA_MEDIUM, 25, 55, 2000, 10, 60, EXTRA_AREA, 100}, // 53
    {"TS-Z-EXSW", "エクスターカリバー", FAMILY_SLASH, FAMILY_SLASH, "星聖剣", DIR_ALL, REACH_ALL, AREA_LARGE, 40, 45, 3000, 10, 60, EXTRA_AREA, 150}, // 54
    {"TS-B-MEBEEM", "アスクメテオス", FAMILY_PIERCING, FAMILY_PIERCING, "隕石砲", DIR_ALL, REACH_ALL, AREA_SMALL, 15, 195, 10000, 10, 200, EXTRA_SPEED, 10}, // 55
    {"TS-B-SR00", "スラグーン・ゼロ", FAMILY_PIERCING, FAMILY_NORMAL, "子型機", DIR_ALL, REACH_ALL, AREA_LARGE, 30, 999, 20000, 2, 240, EXTRA_SPEED, 0}, // 56
};

namespace {

// There are seven words, indexed by WeaponElement(type), whose result must lie in 0..6.
constexpr const char* kElementWords[7] = {"紅蓮", "氷雨", "風雷", "大地", "光神", "冥闇", "天星"};
// WeaponKindWord halves WeaponClass(type) before indexing, so classes 2k and 2k+1 share word k,
// and only classes 0..7 stay inside the four words.
constexpr const char* kKindWords[4] = {"メイン", "サブ", "ザンテツ", "ボム"};
// Each WeaponFamily enumerator's value is its word's index, so reordering either the enum or this
// array changes every family shown.
constexpr const char* kFamilyWords[4] = {"通常", "貫通", "防壁", "斬鉄"};
// Indexed by WeaponExtra's value, so its three enumerators must keep the values 0..2 in the order
// of these words.
constexpr const char* kExtraWords[3] = {"速度", "範囲", "時間"};
// Indexed by WeaponDirection's value, and the table uses seven distinct direction values, one for
// each of these lines.
constexpr const char* kDirectionLines[7] = {
    "攻撃方向　　 前",   "攻撃方向　　 後",   "攻撃方向　　 前後", "攻撃方向　　 上下",
    "攻撃方向　　 斜め", "攻撃方向　　 全",   "攻撃方向　　 中心"};
// Indexed by WeaponReach's value, and the table uses five distinct reach values, matching the five
// lines.
constexpr const char* kReachLines[5] = {"間合　　　    近", "間合　　　    中",
                                        "間合　　　    近中", "間合　　　    中遠",
                                        "間合　　　    近中遠"};
// Indexed by WeaponArea's value, and the table uses its three values SMALL, MEDIUM and LARGE.
constexpr const char* kAreaLines[3] = {"範囲　　　    小", "範囲　　　    中",
                                       "範囲　　　    大"};

} // namespace

// Only the part of the count below 1000 is shown, and the thousands carry the shots flag tested
// next.
int WeaponShownCount(const WeaponRow& row) { return row.count % 1000; }
// The test is strict. A count of 1002 shows 2 and is shots, a count of 21 shows 21 and is not, and
// a count of 1000 would show 0 and not be shots.
bool WeaponCountIsShots(const WeaponRow& row) { return row.count > 1000; }
// Uses the shown count, so the thousands never inflate the power: power 40 with count 1002 gives
// 80.
int WeaponDestructivePower(const WeaponRow& row) { return row.power * WeaponShownCount(row); }
// Multiplies before the truncating division by cost, so fractions are not lost early. Example:
// count 1002, power 40, regenClass 2 and cost 20 give 2 x 40 x 2 x 100 / 20 = 800.
int WeaponEfficiency(const WeaponRow& row) {
  if (row.cost == 0) return 0; // no row costs nothing; kept safe for any figure
  return WeaponShownCount(row) * row.power * row.regenClass * 100 / row.cost;
}

// These two start from a weapon type and go through WeaponElement and WeaponClass.
const char* WeaponElementWord(int type) { return kElementWords[WeaponElement(type)]; }
const char* WeaponKindWord(int type) { return kKindWords[WeaponClass(type) / 2]; }
// The remaining five take an enumerated value read from a row and use it unchanged as the array
// index.
const char* WeaponFamilyWord(WeaponFamily family) { return kFamilyWords[family]; }
const char* WeaponExtraWord(WeaponExtra extra) { return kExtraWords[extra]; }
const char* WeaponDirectionLine(WeaponDirection d) { return kDirectionLines[d]; }
const char* WeaponReachLine(WeaponReach r) { return kReachLines[r]; }
const char* WeaponAreaLine(WeaponArea a) { return kAreaLines[a]; }
