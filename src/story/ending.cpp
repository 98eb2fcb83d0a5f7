// Episode 10's closing scene, the ending: the end of the duel with the doctor, the fades, the
// epilogue in the classroom and the staff roll.
#include "story/ending.h"

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "state/work_registers.h"
#include "story/scene_player.h"

const ScenePage g_EndingDialoguePages[ENDING_DIALOGUE_PAGES] = {
    {{"　ヒース", "「出力全開だ！　ボルガノッサ、全部持っていけ！」"}},
    {{"　ボルガノッサの全砲門が、一斉に火を噴いた。",
      "　光の奔流が、博士の機体の装甲を削り取っていく。"}},
    {{"　ドランドルフ", "「ぬおおっ！？　ワシの最高傑作の装甲が……！」"}},
    {{"　ヒースは弾幕の切れ目を縫い、一気に間合いを詰めた。"}},
    {{"　すれ違いざまの、ただ一閃。", "　博士の機体は、まっぷたつに切り裂かれた。"}},
    {{"　ヒース", "「これで終わりです、博士！」"}},
    {{"　操縦席だけが切り離されて宙へ逃れ、", "残された胴体は、轟音とともに爆発した。"}},
    {{"　ドランドルフ", "「……見事じゃ、ヒース。ワシの負けじゃよ。」"}},
    {{"　ドランドルフ", "「じゃが、もう遅い。装置はすでに動き出しておる！」"}},
    {{"　ドランドルフ", "「ワシが負けようと、世界はマヨネーズで一つになるのじゃ！」"}},
    {{"　ヒース", "「いいえ、博士。その装置は動きませんよ。」"}},
    {{"　ヒース", "「石の力は、とっくに俺が使いました。もう空っぽです。」"}},
    {{"　ドランドルフ", "「な、なんじゃと！？　空の石で動かしたら、装置は……！」"}},
    {{"　けたたましい警報が鳴り響き、研究所が激しく揺れ出した。",
      "　装置の中心から、まばゆい光があふれ出す。"}},
    {{"　ヒース", "「うわっ……！　光が、何もかも……！」"}},
};

const EndingEpilogueLine g_EndingEpilogue[ENDING_EPILOGUE_LINES] = {
    {230, "「ヒースってば！」"},
    {260, "「……ん？」"},
    {140, "「やっと起きた！　もう放課後だよ。」"},
    {190, "「あれ……ここ、教室か？」"},
    {100, "「教室よ。授業中からずっと寝てたじゃない。」"},
    {100, "「しかも、いびきがうるさいのなんのって！」"},
    {120, "「なんだか、長い夢を見てた気がする。」"},
    {120, "「おかげで、あたしの夢まで台無しよ！」"},
    {140, "「へえ。どんな夢を見てたんだ？」"},
    {200, "「大きな目玉焼きの夢。」"},
    {200, "「……目玉焼きの夢かよ。」"},
    {200, "「おいしそうだったのに！」"},
    {130, "「ソースをかける直前で、目が覚めたの！」"},
    {120, "「目玉焼きには、醤油に決まってるだろ。」"},
    {130, "「はあ？　ソースに決まってるでしょ！」"},
    {170, "「いいや、醤油だ。それも二滴。」"},
    {200, "「細かすぎ！　何それ。」"},
    {140, "「まあ、好きにかければいいさ。」"},
    {160, "「何よ、急に。まだ寝ぼけてる？」"},
    {160, "「ほんと、あんたってバカね。」"},
    {160, "「バカじゃないさ。俺は……」"},
};

const char* const g_EndingClosingLine = "「撃墜王さ。」";

const EndingRollLine g_EndingRoll[ENDING_ROLL_LINES] = {
    {740, "プログラム"},
    {760, "デバッグ"},
    {780, "シナリオ"},
    {800, "システム構成"},
    {820, "ヘルプ作成"},
    {840, "攻略本作成"},
    {860, "あとがき作成"},
    {880, "超監督"},
    {900, "その他色々"},
    {940, "みれるぽん"},
    {1040, "使用フリー素材提供元"},
    {1080, "Ｍガ"},
    {1100, "pilko!　さん"},
    {1120, "(敵機、自機、エフェクト素材　等)"},
    {1160, "Greymoth"},
    {1180, "ねぎくろーば　さん"},
    {1200, "（アイコン、エフェクト素材　等）"},
    {1240, "Pelnuvatto"},
    {1260, "ペルヌバ様"},
    {1280, "（敵機、エフェクト素材　等）"},
    {1320, "SideWindMill"},
    {1340, "霞沢　さん"},
    {1360, "（アイコン素材）"},
    {1400, "ぼるとガレージ☆FIZZ！"},
    {1420, "（背景素材）"},
    {1460, "ザ・ランプライタァズ"},
    {1480, "ＫＵＶ　さん"},
    {1500, "（効果音素材）"},
    {1540, "ユズハドットリンク"},
    {1560, "ユズハ　さん"},
    {1580, "（音楽素材）"},
    {1620, "Lunar　Forge"},
    {1640, "TinyWyvern　さん"},
    {1660, "（音楽素材）"},
    {1700, "ＳＴＡＲＬＩＧＨＴ　ＬＯＤＧＥ　３ｒｄ"},
    {1720, "雪原 澄音　さん"},
    {1740, "（音楽素材）"},
    {1780, "背景星雲堂"},
    {1800, "（背景素材）"},
    // What the game runs on: the kit's libraries with the SoundFont and the two typefaces, the
    // JPEG decoder, and the random generator (our own code of the Mersenne Twister).
    {1840, "SDL2 FreeType fontconfig FluidSynth TimGM6mb"},
    {1860, "（ライブラリ／書体 RocknRoll One・モトヤLマルベリ）"},
    {1900, "libjpeg-turbo　(C) 1991-2020 Thomas G. Lane ほか"},
    {1920, "Mersenne Twister"},
    {1960, "乱数は自作の実装　原典 (C) 1997 - 2002"},
    {1980, "Makoto Matsumoto, Takuji Nishimura"},
    {2080, "テストプレイ"},
    {2120, "みれるぽん"},
    {2160, "朝霧凪　さん"},
    {2200, "霞沢　さん"},
    {2240, "鈴蘭苑　さん"},
    {2380, "スペシャル　サンクス"},
    {2420, nullptr},
    {2540, "製作・著作"},
    {2580, "みれるぽん"},
};

namespace {

constexpr int kWhiteVeilMode = 2;   // additive
constexpr int kBlackVeilMode = 3;   // subtractive
constexpr int kWhiteVeilOffset = 30;  // parameter 2p - 30: 2 at page 16, full from page 143
constexpr int kBlackVeilOffset = 372; // parameter 2p - 372: from page 187, full from page 314
// Every track entry but the last (a result jingle, never playing under a scene) is stopped.
constexpr int kStoppedTracks = MUSIC_TRACK_COUNT - 1;
constexpr int kPlayLoop = 3;
constexpr int kClosingLineX = 210;

void DrawVeil(int mode, int param) {
  SetBlendMode(mode, param);
  DrawRectangle(0, 0, 640, 480, g_ColorWhite, 1);
  SetBlendMode(0, 0);
}

void StopEveryTrack() {
  for (int i = 0; i < kStoppedTracks; ++i) StopMusicHandle(g_MusicHandles[i]);
}

void DrawRoll(int page) {
  for (const EndingRollLine& line : g_EndingRoll) {
    const int y = line.baseY - page;
    // The name is an argument, never the format: a name holding % signs is drawn as it is.
    if (line.text == nullptr)
      DrawFormattedText(ENDING_ROLL_X, y, g_ColorWhite, "%s　さん", g_PilotName);
    else
      DrawTextDefaultFont(ENDING_ROLL_X, y, line.text, g_ColorWhite, 0);
  }
}

// Pages the roll moves on in this frame: 1, and 3 more each for the keyboard key and the pad
// button of game key 1 held.
int RollStep() {
  int step = 1;
  if (IsKeyDown(g_KeyBindings[0]) == 1) step += ENDING_HELD_KEY_STEP;
  if ((GetPadButtons(1) & g_PadBindings[0]) != 0) step += ENDING_HELD_KEY_STEP;
  return step;
}

bool OnAdvancedPage(int page) {
  return (page > 0 && page < ENDING_FADE_FIRST_PAGE) ||
         (page >= ENDING_EPILOGUE_FIRST_PAGE && page < ENDING_ROLL_FIRST_PAGE);
}

} // namespace

void UpdateScene30() {
  int& page = g_WorkIndex;
  if (page >= 1 && page <= ENDING_DIALOGUE_PAGES) DrawScenePage(g_EndingDialoguePages[page - 1]);
  if (page >= ENDING_FADE_FIRST_PAGE) DrawVeil(kWhiteVeilMode, 2 * page - kWhiteVeilOffset);
  if (page >= ENDING_FADE_FIRST_PAGE && page < ENDING_EPILOGUE_FIRST_PAGE) {
    if (page == ENDING_MUSIC_STOP_PAGE) StopEveryTrack();
    page += 1;
  }
  if (page >= ENDING_EPILOGUE_FIRST_PAGE && page < ENDING_ROLL_FIRST_PAGE) {
    const EndingEpilogueLine& line = g_EndingEpilogue[page - ENDING_EPILOGUE_FIRST_PAGE];
    DrawTextDefaultFont(line.x, ENDING_EPILOGUE_Y, line.text, g_ColorWhite, 0);
  }
  if (page >= ENDING_ROLL_FIRST_PAGE && page < ENDING_CLOSING_LINE_END_PAGE)
    DrawTextDefaultFont(kClosingLineX, ENDING_EPILOGUE_Y, g_EndingClosingLine, g_ColorWhite, 0);
  if (page >= ENDING_ROLL_FIRST_PAGE) {
    // Page 166 is reached only by a press on the last epilogue page, so the track starts once.
    if (g_SettingBgmOff == 0 && page == ENDING_ROLL_FIRST_PAGE)
      PlayMusicHandle(g_MusicHandles[MUSIC_ENDING], kPlayLoop);
    DrawVeil(kBlackVeilMode, 2 * page - kBlackVeilOffset);
    DrawRoll(page);
    page += RollStep();
    g_SceneAdvancePressed = 0;
  }
  if (page >= ENDING_LAST_PAGE) g_SceneId = SCENE_OVER;
  if (page > 0 && SceneSkipKeyDown() == 1) page = ENDING_LAST_PAGE;
  // The advance key turns the dialogue and epilogue pages; the fade and the roll ignore it.
  if (g_SceneAdvancePressed == 1 && OnAdvancedPage(page)) {
    page += 1;
    g_SceneAdvancePressed = 0;
  }
}
