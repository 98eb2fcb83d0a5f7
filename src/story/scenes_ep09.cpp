// Episode 9, "真っ赤に燃える星": the pages of its scenes and their routines.
// The burning planet, the guardian at the gate, and the truth about the four guardians.
#include "story/scene_text.h"

namespace {

// Four pages; lines left out of a page are null, and DrawScenePage skips them.
constexpr ScenePage kScene25Pages[] = {
    {{"　研究所のある星は、地表の全てが真っ赤な炎に包まれていた。",
      "　その上空では、連合と帝国の残存部隊が、",
      "調和の会の本部を包囲している。"}},
    {{"　だが、どちらの部隊も互いをにらみ合うばかりで、", "ちっとも前へ進めずにいた。"}},
    {{"　ヒース",
      "「醤油とソースで、まだにらみ合ってるのか……。",
      "悪いけど、先に行かせてもらうぞ！」"}},
    {{"　ヒース", "「目指すは地下の研究所だ！　突っ込め、ボルガノッサ！」"}},
};

// Eight pages; the fourth and sixth are speech pages whose speech runs over two lines.
constexpr ScenePage kScene26Pages[] = {
    {{"　炎の海を抜け、地下へと続く大きな入り口が見えてきた。"}},
    {{"　その前に、一機の重装甲の機体が、どっしりと構えている。"}},
    {{"　ザフ・ジミ", "「止まれ！　ここから先は、会長の研究所である！」"}},
    {{"　ザフ・ジミ",
      "「我こそは、研究所を守る四天王の一人、ザフ・ジミ！",
      "残る三人の四天王も、この先で貴様を待っているぞ！」"}},
    {{"　ヒース", "「四天王か……。一人ずつ相手にしてたら、日が暮れるな。」"}},
    {{"　ザフ・ジミ",
      "「ふははは！　心配するな、この星に日暮れはない！",
      "ずっと燃えているからな！」"}},
    {{"　ヒース", "「そういう意味じゃないんだけど……。」"}},
    {{"　ヒースは、分厚い装甲の機体を正面から見すえた。"}},
};

// Seven pages, so RunScenePages treats page 8 as the exit page, on which the bars slide out.
constexpr ScenePage kScene27Pages[] = {
    {{"　ザフ・ジミ", "「ぐ、ぐおおお……！　この私が、敗れるとは……！」"}},
    {{"　ヒース", "「さあ、残りの三人はどこだ？　まとめてかかってこい！」"}},
    {{"　ザフ・ジミ",
      "「ふ、ふふふ……。残りの三人か……。",
      "実はな……その三人も、全部、私なのだ……。」"}},
    {{"　ヒース", "「……は？」"}},
    {{"　ザフ・ジミ",
      "「四天王ザフ・ジミ、ザフ・ジミＲ、ザフ・ジミＺ、",
      "そしてザフ・ジミＳ……。人手が足りなかったのだ……。」"}},
    {{"　ザフ・ジミの機体は、大きな音を立てて爆発した。"}},
    {{"　四天王は、こうして一度に全滅したのだった。"}},
};

} // namespace

// Each count is taken from the array size, so adding or removing a page needs no other change;
// scene 25 yields 4, 26 yields 8 and 27 yields 7.
const SceneText g_Scene25Text = {kScene25Pages,
                                   int(sizeof(kScene25Pages) / sizeof(ScenePage))};
const SceneText g_Scene26Text = {kScene26Pages,
                                   int(sizeof(kScene26Pages) / sizeof(ScenePage))};
const SceneText g_Scene27Text = {kScene27Pages,
                                   int(sizeof(kScene27Pages) / sizeof(ScenePage))};

// The scene player calls each routine once per frame while g_SceneId names its scene.
void UpdateScene25() { RunScenePages(g_Scene25Text); }
void UpdateScene26() { RunScenePages(g_Scene26Text); }
void UpdateScene27() { RunScenePages(g_Scene27Text); }
