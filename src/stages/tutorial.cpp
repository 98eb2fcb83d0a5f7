// The tutorial's script: a navigator explains the controls in text pages, each shown for a
// fixed window of frames from frame 1 on. No enemy, boss, item or music ever comes; the battle
// ends only by the ship's destruction, by the self-destruct key or by the drain of its HP from
// the last page on. The background drifts slowly to the left.
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"

namespace {

constexpr int kPageLines = 4;
constexpr int kTextX = 40;
constexpr int kSpeakerY = 340;
constexpr int kFirstLineY = 370;
constexpr int kLineStep = 25;
constexpr int kDrainFrom = 12800; // the first frame of the last page
constexpr int kDrainPerFrame = 10;

constexpr const char* kSpeaker = "ナビゲーター";

// A page: the first frame of its window (it lasts until the next page's) and up to four lines.
struct TutorialPage {
  int firstFrame;
  const char* lines[kPageLines];
};

constexpr TutorialPage kPages[] = {
    {1, {"操作説明へようこそ。"}},
    {200, {"これから簡単な操作説明を行います。", "説明が不要でしたら、自爆して下さい。"}},
    {400, {"それでは操作説明を開始します。"}},
    {600,
     {"まずは移動です。",
      "キーボードの場合はカーソルキー。",
      "パッドの場合は十字キーで移動します。"}},
    {900, {"自由に移動して見てください。"}},
    {1100,
     {"移動スピードは基本的に機動値に依存します。",
      "当然ですが、斜めに移動しても直線に。",
      "移動しても、速度は同じです。"}},
    {1500, {"もういいでしょう。", "次は攻撃です。"}},
    {1700,
     {"キーボードの場合、初期設定で数字の１、２、３。",
      "パッドの場合、初期設定でボタン１、２、３。",
      "それぞれ１つづつ武器が対応します。"}},
    {2000,
     {"初期装備は以下の通りです。",
      "１、フレイムツヴァイ",
      "前方に弾丸で攻撃、威力が高く、スピードも速い。",
      "最も弾切れしにくいメイン武器。"}},
    {2400,
     {"２、エクスプロード",
      "前方に炸裂弾を発射する。",
      "間合いが少し扱いづらいが、敵をまとめて倒せる。"}},
    {2700,
     {"３、フラムベルジュ",
      "前方に斬撃を放つ、ザンテツ武器。",
      "ザンテツ武器の中では最も燃費が良く、使いやすい。"}},
    {3000, {"それでは自由に攻撃してみて下さい。"}},
    {3200, {"次はゲージの説明です。"}},
    {3400, {"自機の周りにあるゲージは、"}},
    {3600, {"上の　　：星石ゲージ", "右の　　：耐久ゲージ", "下の３つ：エネゲージ"}},
    {3900, {"上のゲージは星石の状態を", "あらわしています。"}},
    {4100, {"チャージ中は白", "チャージ完了後は点滅", "発動中は激しく点滅"}},
    {4400, {"今は多分チャージ完了しているので", "点滅していますね。"}},
    {4600, {"次に右のゲージ", "これは耐久力のゲージです。"}},
    {4800, {"耐久力が５０％以上なら青、", "２５％以上で黄色、", "それ以下の場合は赤です。"}},
    {5100, {"今は耐久が満タンなので青ですね。"}},
    {5300, {"最後は下のゲージです。"}},
    {5500,
     {"赤のゲージが１番の武器",
      "緑のゲージが２番の武器",
      "青のゲージが３番の武器",
      "の残量を表しています。"}},
    {5800, {"試しに武器を撃ってみて下さい。", "対応したゲージが減るはずです。"}},
    {6000,
     {"ゲージが一定以下だと武器が撃てなくなり、",
      "ゲージが満タンになるとそれ以上エネルギー",
      "が溜まらなくなります。"}},
    {6400, {"無駄弾を撃つのは極力さけつつも、ガンガン攻撃", "するのが重要です。"}},
    {6600, {"ついでに上の数値の説明です。"}},
    {6800,
     {"画面上に表示されているのは、右から",
      "ＬＶ　　現在のＬＶ、高い程機体性能が上がる",
      "ＥＸＰ　現在のＥＸＰ、１０００毎に１ＬＶＵＰ",
      "スコア　現在のスコア"}},
    {7200,
     {"そして自機の周りに表示されている赤い枠が",
      "自機の当り判定です。",
      "かすっただけでアウトなので気をつけて下さいね。"}},
    {7500, {"それでは先程、話に上がった星石を解放してみましょう。"}},
    {7700,
     {"キーボードの場合、初期設定でスペースキー。",
      "パッドの場合、ボタン４で解放する事が出来ます。"}},
    {8000, {"それでは解放して下さい。"}},
    {8200, {"星石を解放すると", "一時的に機体性能が上がります。"}},
    {8400, {"機体が２倍の速度で動けるようになり", "時間の流れが２分の１に感じられます。"}},
    {8550, {"効果はゲージが無くなるまで続き", "持続時間は星石の種類によって違います"}},
    {8700,
     {"星石によって火力があがったり",
      "補給速度が上がったり、当り判定が小さくなったり",
      "様々な効果が現れます。"}},
    {9000, {"そろそろ効果が切れましたね。"}},
    {9200, {"次は時間を止めてみましょう。"}},
    {9400,
     {"時間を止めるには",
      "キーボードの場合、エンターキー",
      "パッドの場合、ボタン１０です。"}},
    {9700, {"一度押すと時間が止まり", "もう一度押すと、時間が流れるようになります。"}},
    {9900, {"次は写真撮影機能について説明します。"}},
    {10100, {"写真撮影はキーボード操作でのみ可能です。", "Ｆ１キーを押すと写真が取れます。"}},
    {10300,
     {"一回取るたびに１ＭＢぐらい容量が必要になるので、",
      "あまり連打しない方が良いかも知れません。"}},
    {10500, {"ようやく、操作説明も次で終わりです。", "お疲れ様。"}},
    {10700, {"最後の操作は自爆です。"}},
    {10900,
     {"自爆するには",
      "キーボードの場合、Ｆ５キー。",
      "パッドの場合、ボタン９です。",
      "ではさようなら。"}},
    {12500, {"自爆しないつもりですね・・・・"}},
    {12800, {"びぃむ"}},
};

// The page whose window holds frame f: the last one starting at or before it.
const TutorialPage* PageOfFrame(int f) {
  const TutorialPage* page = nullptr;
  for (const TutorialPage& p : kPages)
    if (p.firstFrame <= f) page = &p;
  return page;
}

// The speaker's name, then the page's lines one under another.
void DrawTutorialPage(const TutorialPage& page) {
  DrawTextDefaultFont(kTextX, kSpeakerY, kSpeaker, g_ColorWhite, 0);
  for (int k = 0; k < kPageLines && page.lines[k] != nullptr; ++k)
    DrawTextDefaultFont(kTextX, kFirstLineY + kLineStep * k, page.lines[k], g_ColorWhite, 0);
}

} // namespace

int RunTutorialScript() {
  const TutorialPage* page = PageOfFrame(g_BattleFrame);
  if (page != nullptr) DrawTutorialPage(*page);
  // The last page drains the ship until it is destroyed.
  if (g_BattleFrame >= kDrainFrom && g_PlayerHp >= 0) g_PlayerHp -= kDrainPerFrame;
  g_BgScrollX1 += 1;
  g_BgScrollX2 += 1;
  return 0;
}
