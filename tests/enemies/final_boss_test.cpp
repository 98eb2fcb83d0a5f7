// The final boss: its entry and deck, the deck draw with the phase its HP sets, the fade with
// its jump, what each of its fifteen patterns fires and summons over its whole run, the pull of
// its last phase, its death that pays for the ship's HP and the tomatoes left and ends the boss
// rush with a clear, and its three minions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "common/screen_utils.h"
#include "enemies/final_boss.h"
#include "enemies/late_boss_fixture.h"
#include "state/loadout_state.h"

namespace {

// Helpers put the boss in slot 0 through SpawnEnemy and then overwrite its deck, brightness,
// position and attack, so a test can start mid-fight.
class FinalBoss : public LateBossTest {
protected:
  FinalBoss() : LateBossTest(18800) {}

  // The boss on the field with the given deck, at full brightness, at (x, y).
  static void SpawnWithDeck(std::initializer_list<int> deck, int x = 320, int y = 240) {
    // The field is empty after SetUp, so the boss enters slot 0; the given deck then overwrites
    // the first entries of g_BossRushOrder that the entry dealt.
    SpawnEnemy(188, g_BattleFrame, 0, 0);
    int i = 0;
    for (int attack : deck) g_BossRushOrder[i++] = attack;
    // 260 is the brightness a jump's fade climbs to, as the jump test's min(10 * frame, 260)
    // shows.
    g_EnemyParamA[0] = 260;
    g_EnemyX[0] = x;
    g_EnemyY[0] = y;
  }

  // Sets the attack that runs from this frame on, as a deck draw would leave it.
  static void StartAttack(int phase, int attack, int hp) {
    g_EnemyHp[0] = hp;
    g_EnemyParamC[0] = phase;
    g_EnemyParamB[0] = attack;
    g_EnemyAge[0] = 0;
    // BossWork[4] turns 1 when the running attack ends and is cleared by the next draw, so 0 here
    // means the attack set above runs.
    g_BossWork[4] = 0;
  }
};

// Five entries that are distinct, with the least 0 and the greatest 4, must be exactly 0 to 4.
bool IsPermutation(const int* deck) {
  std::set<int> seen(deck, deck + FINAL_BOSS_DECK_SIZE);
  return seen.size() == FINAL_BOSS_DECK_SIZE && *seen.begin() == 0 && *seen.rbegin() == 4;
}

// Even a drifting pickup in slot 7 keeps the boss out: nothing is placed, the rush order keeps its
// 9s and no random number is drawn.
TEST_F(FinalBoss, SpawnOnAFieldWithAnyObjectDoesNothingAndDrawsNothing) {
  for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i) g_BossRushOrder[i] = 9;
  PlaceEnemy(7, 196, 50, 50, 0, 0);
  SpawnEnemy(188, g_BattleFrame, 0, 0);
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_BossMaxHp, 0);
  for (int v : g_BossRushOrder) EXPECT_EQ(v, 9);
  ExpectDrawsSinceSeed(0);
}

TEST_F(FinalBoss, EntersAtItsPointAndDealsItsDeckIntoTheFirstFiveRushEntries) {
  // For each of 40 seeds the five RandomUpTo(4) draws are recorded, the seed restored and the boss
  // spawned; replaying the recorded draws through DealFinalBossDeck must reproduce the deck, so
  // the entry deals from exactly those five draws.
  for (int seed = 1; seed <= 40; ++seed) {
    SetUp();
    for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i) g_BossRushOrder[i] = 10 + i;
    SeedRandom(seed);
    int draws[FINAL_BOSS_DECK_SIZE];
    for (int& d : draws) d = RandomUpTo(4);
    SeedRandom(seed);
    SpawnEnemy(188, g_BattleFrame, 0, 0);
    ExpectDrawsSince(seed, 5);
    EXPECT_TRUE(IsPermutation(g_BossRushOrder)) << seed;
    // Entries past the deck keep their 10 + i markers.
    for (int i = FINAL_BOSS_DECK_SIZE; i < BOSS_RUSH_ORDER_COUNT; ++i)
      EXPECT_EQ(g_BossRushOrder[i], 10 + i);
    int dealt[FINAL_BOSS_DECK_SIZE];
    for (int i = 0; i < FINAL_BOSS_DECK_SIZE; ++i) dealt[i] = g_BossRushOrder[i];
    DealFinalBossDeck(draws);
    for (int i = 0; i < FINAL_BOSS_DECK_SIZE; ++i) EXPECT_EQ(dealt[i], g_BossRushOrder[i]);
  }
  // The checks below apply to the boss of the last seed.
  ASSERT_TRUE(EnemySlotInUse(0));
  EXPECT_EQ(g_EnemyType[0], 188);
  EXPECT_EQ(g_EnemyHp[0], 150000);
  EXPECT_EQ(g_BossMaxHp, 150000);
  EXPECT_EQ(g_EnemyContactDamage[0], 20);
  EXPECT_EQ(g_EnemyHitWidth[0], 70);
  EXPECT_EQ(g_EnemyHitHeight[0], 70);
  EXPECT_EQ(g_EnemyFlags[0], ENEMY_FLAG_HARMLESS);
  EXPECT_EQ(g_EnemyX[0], 900);
  EXPECT_EQ(g_EnemyY[0], 240);
  // Vx and Vy hold the point a jump moves the body to, as the jump test shows, so the first jump
  // lands on (320, 240).
  EXPECT_EQ(g_EnemyVx[0], 320);
  EXPECT_EQ(g_EnemyVy[0], 240);
  // Brightness starts at 0: the boss enters faded out.
  EXPECT_EQ(g_EnemyParamA[0], 0);
  EXPECT_EQ(g_EnemyParamB[0], 0) << "the first attack is attack 0 of phase 0";
  EXPECT_EQ(g_EnemyParamC[0], 0);
  for (int w : g_BossWork) EXPECT_EQ(w, 0);
}

TEST_F(FinalBoss, EveryFiveDrawsDealAPermutationEachDrawMovedPastTheDealtOnes) {
  int draws[FINAL_BOSS_DECK_SIZE];
  // All 5^5 = 3125 draw sequences, each code read in base 5 with the lowest digit as draw 0.
  for (int code = 0; code < 3125; ++code) {
    for (int i = 0, c = code; i < FINAL_BOSS_DECK_SIZE; ++i, c /= 5) draws[i] = c % 5;
    DealFinalBossDeck(draws);
    ASSERT_TRUE(IsPermutation(g_BossRushOrder)) << code;
    // An attack not yet dealt stays where it was drawn.
    std::set<int> dealt;
    for (int i = 0; i < FINAL_BOSS_DECK_SIZE; ++i) {
      if (dealt.count(draws[i]) == 0) {
        ASSERT_EQ(g_BossRushOrder[i], draws[i]) << code;
      }
      // Dealt values are read from the deck itself, so a repeated draw is checked only through the
      // permutation test.
      dealt.insert(g_BossRushOrder[i]);
    }
  }
  // A repeated draw moves on to the next undealt attack, wrapping past 4 to 0: five draws of 2
  // give 2, 3, 4, 0, 1.
  struct Case {
    int draws[5], deck[5];
  } cases[] = {{{4, 4, 4, 4, 4}, {4, 0, 1, 2, 3}},
               {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
               {{2, 2, 2, 2, 2}, {2, 3, 4, 0, 1}}};
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) draws[i] = c.draws[i];
    DealFinalBossDeck(draws);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_BossRushOrder[i], c.deck[i]) << c.draws[0];
  }
}

// TakeFromFinalBossDeck(j) returns entry j, shifts the later entries of the first five one place
// left and puts the taken attack last: from 3, 1, 4, 0, 2, j = 1 takes 1 and leaves 3, 4, 0, 2, 1.
TEST_F(FinalBoss, ADrawTakesOneOfTheTwoFrontAttacksToTheBack) {
  struct Case {
    int j, taken, deck[5];
  } cases[] = {{1, 1, {3, 4, 0, 2, 1}}, {0, 3, {1, 4, 0, 2, 3}}};
  for (const Case& c : cases) {
    const int before[6] = {3, 1, 4, 0, 2, 7};
    for (int i = 0; i < 6; ++i) g_BossRushOrder[i] = before[i];
    EXPECT_EQ(TakeFromFinalBossDeck(c.j), c.taken);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_BossRushOrder[i], c.deck[i]) << c.j << " " << i;
    EXPECT_EQ(g_BossRushOrder[5], 7) << "entry 5 is read, never written";
  }
}

// At a draw, HP above 100000 gives phase 0, 50001 to 100000 phase 1, and 50000 or less phase 2;
// flags are 1 in phases 0 and 2 and 0 in phase 1. The drawn attack is the front one when
// RandomUpTo(1) gives 0, else the second.
TEST_F(FinalBoss, TheHpAtEachDrawSetsThePhaseAndWhetherTouchingHurts) {
  struct Case {
    int hp, phase, flags;
  } cases[] = {{150000, 0, 1}, {100001, 0, 1}, {100000, 1, 0},
               {50001, 1, 0},  {50000, 2, 1},  {1, 2, 1}};
  for (const Case& c : cases) {
    SetUp();
    SpawnWithDeck({3, 1, 4, 0, 2});
    g_EnemyHp[0] = c.hp;
    // Marks the running attack as ended so the next frame draws.
    g_BossWork[4] = 1;
    SeedRandom(5);
    const int j = RandomUpTo(1);
    SeedRandom(5);
    Frames(1);
    EXPECT_EQ(g_EnemyParamB[0], j == 0 ? 3 : 1) << c.hp;
    EXPECT_EQ(g_EnemyParamC[0], c.phase) << c.hp;
    EXPECT_EQ(g_EnemyFlags[0], c.flags) << c.hp;
    // The draw frame already counts as the new attack's first frame.
    EXPECT_EQ(g_EnemyAge[0], 1);
    EXPECT_EQ(g_BossWork[4], 0);
  }
  // A phase change waits for the next draw: an attack begun above 100000 HP runs on in phase 0.
  SetUp();
  SpawnWithDeck({3, 1, 4, 0, 2});
  StartAttack(0, 1, 140000);
  // Attack 1 of phase 0 ends at age 200; the HP drop to 40000 at age 100 leaves the phase at 0
  // until the draw after that end, which then gives phase 2.
  Frames(100);
  g_EnemyHp[0] = 40000;
  Frames(100);
  EXPECT_EQ(g_EnemyParamC[0], 0);
  EXPECT_EQ(g_BossWork[4], 0);
  Frames(1); // age 200: the end
  EXPECT_EQ(g_BossWork[4], 1);
  Frames(1);
  EXPECT_EQ(g_EnemyParamC[0], 2);
}

// From age 1 with brightness 0, brightness climbs 10 a frame to its cap of 260 by frame 26, while
// the body stays put until frame 12, when it moves to (Vx, Vy). Bullets are cleared each frame so
// the pool never fills.
TEST_F(FinalBoss, AJumpFadesTheBodyOutAndInOver26FramesMovingItOnTheTwelfth) {
  SpawnWithDeck({0, 1, 2, 3, 4}, 500, 100);
  StartAttack(0, 0, 150000);
  g_EnemyAge[0] = 1; // the next jump of this attack is 39 frames away
  g_EnemyParamA[0] = 0;
  g_EnemyVx[0] = 100;
  g_EnemyVy[0] = 200;
  const int sounds = SoundsStartedBy(1, [] {
    for (int frame = 1; frame <= 27; ++frame) {
      Frames(1);
      ClearBullets();
      EXPECT_EQ(g_EnemyParamA[0], std::min(10 * frame, 260)) << frame;
      EXPECT_EQ(g_EnemyX[0], frame < 12 ? 500 : 100) << frame;
      EXPECT_EQ(g_EnemyY[0], frame < 12 ? 100 : 200) << frame;
    }
  });
  EXPECT_EQ(sounds, 1) << "the fade sound, on the fade's second frame";
}

// frames counts updates until BossWork[4] marks the attack's end.
struct PatternCase {
  int phase, attack, hp, frames;
  std::map<int, int> bullets; // bullet type: bullets fired over the whole attack
  std::map<int, int> minions; // enemy type: objects summoned
};

TEST_F(FinalBoss, EachOfTheFifteenPatternsRunsToItsEndFiringAndSummoningItsOwn) {
  // Phase-0 patterns only fire and phase-1 patterns only summon; each phase-2 pattern fires and
  // also summons two type 190 spirals, the count the spiral test gives at 40000 HP.
  const std::vector<PatternCase> cases = {
      {0, 0, 140000, 301, {{10, 96}}, {}},
      {0, 1, 140000, 201, {{12, 31}}, {}},
      {0, 2, 140000, 371, {{3, 320}}, {}},
      {0, 3, 140000, 301, {{14, 72}}, {}},
      {0, 4, 140000, 301, {{7, 8}, {8, 8}, {17, 8}, {18, 8}}, {}},
      {1, 0, 80000, 401, {}, {{186, 19}}},
      {1, 1, 80000, 431, {}, {{191, 40}}},
      {1, 2, 80000, 301, {}, {{184, 20}, {180, 50}}},
      {1, 3, 80000, 301, {}, {{176, 537}}},
      {1, 4, 80000, 301, {}, {{189, 20}}},
      {2, 0, 40000, 301, {{10, 179}}, {{190, 2}}},
      {2, 1, 40000, 301, {{11, 89}}, {{190, 2}}},
      {2, 2, 40000, 301, {{2, 18}}, {{190, 2}}},
      {2, 3, 40000, 301, {{10, 120}}, {{190, 2}}},
      {2, 4, 40000, 301, {{19, 179}}, {{190, 2}}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", attack " << c.attack);
    SetUp();
    SpawnWithDeck({0, 1, 2, 3, 4});
    StartAttack(c.phase, c.attack, c.hp);
    std::map<int, int> bullets, minions;
    int frames = 0;
    // The cap of 1000 frames ends the loop for a pattern whose end never comes; frames then fails
    // its check.
    while (g_BossWork[4] == 0 && frames < 1000) {
      Frames(1);
      ++frames;
      // Each frame counts what is live and then clears all bullets and every slot but the boss, so
      // an object is counted once, in the frame it was made.
      for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
        if (BulletSlotInUse(i)) ++bullets[g_BulletType[i]];
      for (int i = 1; i < ENEMY_SLOT_COUNT; ++i)
        if (EnemySlotInUse(i)) ++minions[g_EnemyType[i]];
      ClearBullets();
      ClearAllButTheBoss();
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(g_EnemyParamC[0], c.phase);
    EXPECT_EQ(bullets, c.bullets);
    EXPECT_EQ(minions, c.minions);
  }
}

// At age 150 of phase 2, attack 2, the boss summons 2 spirals at 35000 HP or more, 3 at 34999 and
// 4 at 19999, spaced by each case's step from a heading of RandomUpTo(360) * DEGREE_UNIT less a
// fixed offset; each keeps the boss position in Vx and Vy as its centre.
TEST_F(FinalBoss, RedSpiralsAtAge150ComeMoreTheLowerItsHp) {
  struct Case {
    int hp, spirals;
    double step;
  } cases[] = {{40000, 2, 3.1415927}, {35000, 2, 3.1415927}, {34999, 3, 2.0943284},
               {19999, 4, 1.5707964}};
  for (const Case& c : cases) {
    SetUp();
    SpawnWithDeck({0, 1, 2, 3, 4}, 200, 300);
    StartAttack(2, 2, c.hp);
    g_EnemyAge[0] = 150;
    SeedRandom(9);
    // The same seed as the frame below, so first is the heading the boss will draw.
    const float first = float(RandomUpTo(360) * double(DEGREE_UNIT));
    SeedRandom(9);
    Frames(1);
    EXPECT_EQ(EnemiesOfType(190), c.spirals) << c.hp;
    float want = first;
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) {
      if (!EnemySlotInUse(i) || g_EnemyType[i] != 190) continue;
      EXPECT_EQ(g_EnemyVx[i], 200) << "they turn about the boss";
      EXPECT_EQ(g_EnemyVy[i], 300);
      EXPECT_FLOAT_EQ(g_EnemyAngle[i], float(double(want) - 0.05235821f)) << c.hp;
      want = float(double(want) + c.step);
    }
  }
}

// The pass runs at the frame set plus one. It pulls the ship toward the boss by 20 in tenths of a
// pixel and pushes it away by turns of 1000 frames: frame 998 runs at 999 and pulls, 999 runs at
// 1000 and pushes, and 1999 runs at 2000 and pulls again.
TEST_F(FinalBoss, InItsLastPhaseItPullsTheShipAndPushesItAwayByTurnsOf1000Frames) {
  struct Case {
    int frame, dx10;
  } cases[] = {{0, 20}, {998, 20}, {999, -20}, {1999, 20}};
  for (const Case& c : cases) {
    SetUp();
    SpawnWithDeck({0, 1, 2, 3, 4}, 520, 240);
    StartAttack(2, 2, 40000);
    g_EnemyAge[0] = 10;
    g_PlayerX = 120;
    g_PlayerY = 240;
    g_PlayerX10 = 1200;
    g_PlayerY10 = 2400;
    g_BattleFrame = c.frame; // the pass runs at frame + 1
    Frames(1);
    EXPECT_EQ(g_PlayerX10, 1200 + c.dx10) << c.frame;
    EXPECT_EQ(g_PlayerY10, 2400);
  }
}

TEST_F(FinalBoss, PhaseZeroVolleysCarryTheirLookAndLaws) {
  // The ring of 12 from the boss, 30 units apart from a drawn heading.
  SpawnWithDeck({0, 1, 2, 3, 4}, 300, 200);
  StartAttack(0, 0, 140000);
  g_EnemyAge[0] = 20;
  // Seed 4 is replayed so first matches the heading the frame draws.
  SeedRandom(4);
  const double first = RandomUpTo(360) * double(DEGREE_UNIT);
  SeedRandom(4);
  Frames(1);
  for (int k = 0; k < 12; ++k) {
    ExpectBullet(k, {10, 10, 20, 40, 1, 4, 300, 200, 0, 50, -10}, "ring");
    EXPECT_EQ(g_BulletAngle[k], float(first + k * double(0.5235821f)));
  }
  // The walls: thrown from the four edges in line with the ship.
  SetUp();
  SpawnWithDeck({0, 1, 2, 3, 4});
  StartAttack(0, 4, 140000);
  g_EnemyAge[0] = 20;
  g_PlayerX = 150;
  g_PlayerY = 330;
  Frames(1);
  const FiredBullet walls[4] = {{7, 10, 20, 15340, 1, 4, 5, 0, 0, 10, 0},
                                {8, 10, 20, 15340, 1, 4, -5, 0, 0, 10, 0},
                                {17, 10, 20, 15340, 1, 4, 0, -5, 0, 10, 0},
                                {18, 10, 20, 15340, 1, 4, 0, 5, 0, 10, 0}};
  // Each wall bullet starts at a screen edge in the ship's row or column: the left and right edges
  // at its y of 330, the bottom and top at its x of 150.
  const int from[4][2] = {{0, 330}, {640, 330}, {150, 480}, {150, 0}};
  for (int k = 0; k < 4; ++k) {
    ExpectBullet(k, walls[k], "wall");
    EXPECT_EQ(g_BulletX[k], from[k][0]);
    EXPECT_EQ(g_BulletY[k], from[k][1]);
  }
  // The arms: the first of four at the arms' angle in its own colour, the others a quarter
  // turn apart.
  SetUp();
  SpawnWithDeck({0, 1, 2, 3, 4});
  StartAttack(0, 2, 140000);
  g_EnemyAge[0] = 52;
  // Arms at age 52 point from the boss's angle, the k-th at 1.0 + k * BATTLE_PI / 2.
  g_EnemyAngle[0] = 1.0f;
  Frames(1);
  for (int k = 0; k < 4; ++k) {
    ExpectBullet(k, {3, 10, 20, k == 0 ? 41 : 40, k == 0 ? 3 : 1, 4, 320, 240, 80, 0, 0}, "arm");
    EXPECT_EQ(g_BulletAngle[k], float(1.0 + k * double(BATTLE_PI) / 2));
  }
  // The stream from the right side runs left after its 10 frames.
  SetUp();
  SpawnWithDeck({0, 1, 2, 3, 4}, 560, 240);
  StartAttack(0, 1, 140000);
  g_EnemyAge[0] = 18;
  Frames(1);
  ExpectBullet(0, {12, 10, 20, 16341, 3, 4, 0, kUnchecked, -8, 0, 10}, "stream");
  // The stream's ParamB is drawn, so only its range of -24 to 24 is checked.
  EXPECT_GE(g_BulletParamB[0], -24);
  EXPECT_LE(g_BulletParamB[0], 24);
}

// With a cut of 0 the payout is 290000 both in the boss rush stage and in stage 41; a cut of 37
// leaves 290000 * 63 / 100 = 182700. The clear timer starts on the frame HP reaches 0, the body
// stays in place 148 frames more, and the score is paid and the slot freed on the next frame.
TEST_F(FinalBoss, ItsDeathPaysForTheShipsHpAndTheTomatoesAndEndsTheRushWithAClear) {
  struct Case {
    int stage, cut, score;
  } cases[] = {{BOSS_RUSH_STAGE_ID, 0, 30000 + 60000 + 200000},
               {BOSS_RUSH_STAGE_ID, 37, 290000 * 63 / 100},
               {41, 0, 290000}};
  for (const Case& c : cases) {
    SetUp();
    g_StageId = c.stage;
    g_ScoreCutPercent = c.cut;
    g_PlayerHp = 300;
    g_Armor = 250;
    g_Level = 10;
    g_BossRushTomatoes = 2;
    g_Combo = 3;
    SpawnEnemy(188, g_BattleFrame, 0, 0);
    Frames(5);
    g_EnemyHp[0] = 0;
    const int x = g_EnemyX[0];
    Frames(1);
    EXPECT_EQ(g_ClearTimer, 1) << "the clear starts at once, in the boss rush too";
    FramesWithBullets(148);
    EXPECT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(g_EnemyX[0], x);
    EXPECT_EQ(g_BattleScore, 0);
    FramesWithBullets(1);
    EXPECT_FALSE(EnemySlotInUse(0));
    EXPECT_EQ(g_BattleScore, c.score) << c.stage << " " << c.cut;
    EXPECT_EQ(g_BossRushDefeated, 1);
    // The kill is recorded under index 186, capital becomes 20000 and the combo stays at 3.
    EXPECT_EQ(g_KillCounts[186], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Capital, 20000);
    EXPECT_EQ(g_Combo, 3);
    EXPECT_EQ(g_LiveEnemyCount, 0) << "no repair item and no tomato";
    EXPECT_EQ(g_BossMaxHp, 150000);
  }
  // The sound of the sequence: every fifth frame unless sounds are off.
  for (int setting : {1, 2}) {
    SetUp();
    SpawnEnemy(188, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = 0;
    // Setting 2 starts no sound; setting 1 starts 30 over BOSS_DEATH_FRAMES.
    EXPECT_EQ(SoundsStartedBy(setting, [] { FramesWithBullets(BOSS_DEATH_FRAMES); }),
              setting < 2 ? 30 : 0);
  }
}

// Huge HP and armor push the payout past the range of int; the score stops at 2147483647, INT_MAX.
TEST_F(FinalBoss, ItsScoreStopsAtTheTopForAnyLoadout) {
  g_StageId = BOSS_RUSH_STAGE_ID;
  g_PlayerHp = 2000000000;
  g_Armor = 2000000000;
  g_BossRushTomatoes = 3;
  g_BattleScore = 5;
  SpawnEnemy(188, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 0;
  FramesWithBullets(BOSS_DEATH_FRAMES);
  EXPECT_EQ(g_BattleScore, 2147483647);
}

// ---- The minions ----

TEST_F(FinalBoss, BorderRunnersCircleTheEdgesWaitThenCrossThroughTheCentreAndLeave) {
  PlaceBossStandIn(320, 240);
  g_EnemyAge[0] = 0;
  g_SpawnX = 35;
  g_SpawnY = 35;
  g_SpawnAngle = 0.0f;
  g_SpawnParam2 = 5;
  SpawnEnemyType189();
  const int runner = g_NewSlot;
  EXPECT_EQ(g_EnemyX[runner], 35);
  EXPECT_EQ(g_EnemyContactDamage[runner], 20);
  EXPECT_EQ(g_EnemyFlags[runner], ENEMY_FLAG_SHOT_IMMUNE);
  g_EnemyHp[0] = 0; // it does not watch the boss
  UpdateSlot(runner);
  // The first update puts it at (640, 240), the right end of the ellipse centred at (320, 240)
  // with radii 320 and 240, at angle 5 * DEGREE_UNIT from g_SpawnParam2.
  EXPECT_EQ(g_EnemyX[runner], 640);
  EXPECT_EQ(g_EnemyY[runner], 240);
  EXPECT_FLOAT_EQ(g_EnemyAngle[runner], float(5 * double(DEGREE_UNIT)));
  // Round the ellipse through the edges of the screen.
  for (int age = 1; age < 159; ++age) {
    g_EnemyAge[0] = age;
    UpdateSlot(runner);
    // ex and ey are the offsets over the radii, so ex * ex + ey * ey stays within 0.02 of 1 on the
    // ellipse.
    const double ex = (g_EnemyX[runner] - 320) / 320.0, ey = (g_EnemyY[runner] - 240) / 240.0;
    ASSERT_NEAR(ex * ex + ey * ey, 1.0, 0.02) << age;
  }
  const float before = g_EnemyAngle[runner];
  g_EnemyAge[0] = 159;
  UpdateSlot(runner);
  EXPECT_NEAR(g_EnemyAngle[runner], before + 5 * DEGREE_UNIT + 1.5707964, 1e-4)
      << "a quarter turn more at 159";
  const int x = g_EnemyX[runner], y = g_EnemyY[runner];
  // Ages 160 to 180 hold it still.
  for (int age = 160; age <= 180; ++age) {
    g_EnemyAge[0] = age;
    UpdateSlot(runner);
    ASSERT_EQ(g_EnemyX[runner], x);
    ASSERT_EQ(g_EnemyY[runner], y);
  }
  // Then through the centre to the opposite border, where it leaves quietly.
  int age = 181;
  bool passedCentre = false;
  // The bound of 300 stops a runner that never leaves; it must leave before age 250, with no kill
  // or escape counted.
  while (EnemySlotInUse(runner) && age < 300) {
    g_EnemyAge[0] = age++;
    UpdateSlot(runner);
    if (std::abs(g_EnemyX[runner] - 320) < 15 && std::abs(g_EnemyY[runner] - 240) < 15)
      passedCentre = true;
  }
  EXPECT_TRUE(passedCentre);
  EXPECT_FALSE(EnemySlotInUse(runner));
  EXPECT_LT(age, 250);
  EXPECT_EQ(g_KillCounts[187], 0);
  EXPECT_EQ(g_EscapedCount, 0);
}

// A spiral starts at (320, 240) whatever the boss's position, then its distance from the boss at
// (100, 150) grows about 2.4 a frame, within 1.5. At age 500 it leaves with no kill counted, but
// with the boss at 0 HP its next update kills it under index 188.
TEST_F(FinalBoss, RedSpiralsWidenFromTheBossDieWithItAndLeaveAfter500Frames) {
  PlaceBossStandIn(100, 150);
  g_SpawnAngle = 0.5f;
  SpawnEnemyType190();
  const int spiral = g_NewSlot;
  EXPECT_EQ(g_EnemyX[spiral], 320);
  EXPECT_EQ(g_EnemyY[spiral], 240);
  EXPECT_EQ(g_EnemyContactDamage[spiral], 30);
  for (int age = 0; age < 100; ++age) {
    UpdateSlot(spiral);
    const double r = std::hypot(g_EnemyX[spiral] - 100.0, g_EnemyY[spiral] - 150.0);
    ASSERT_NEAR(r, age * 2.4, 1.5) << age;
  }
  g_EnemyAge[spiral] = 500;
  UpdateSlot(spiral);
  EXPECT_FALSE(EnemySlotInUse(spiral));
  EXPECT_EQ(g_KillCounts[188], 0);
  // With the boss down it dies in its next update.
  SpawnEnemyType190();
  const int next = g_NewSlot;
  g_EnemyHp[0] = 0;
  UpdateSlot(next);
  EXPECT_FALSE(EnemySlotInUse(next));
  EXPECT_EQ(g_KillCounts[188], 1);
}

// For each direction, Vx is the ship's x plus RandomUpTo(200) less 100, so 200 plus or minus 100
// here. The needle moves 10 px a frame for 80 frames and reappears at a random column at y -99 or
// 579. It creeps to 60 or 420 by age 240, 159 px over 159 updates, then darts out in 45 updates
// with no kill counted.
TEST_F(FinalBoss, CrossingNeedlesDartOffReturnFromTheFarEdgeCreepAndDartOut) {
  PlaceBossStandIn(320, 240);
  for (int dir : {1, -1}) {
    g_PlayerX = 200;
    g_SpawnX = 300;
    g_SpawnY = 200;
    g_SpawnParam2 = dir;
    SeedRandom(8);
    const int aside = RandomUpTo(200);
    SeedRandom(8);
    SpawnEnemyType191();
    const int needle = g_NewSlot;
    EXPECT_EQ(g_EnemyVx[needle], 200 + aside - 100);
    EXPECT_EQ(g_EnemyContactDamage[needle], 15);
    EXPECT_EQ(g_EnemyHitWidth[needle], 24);
    EXPECT_EQ(g_EnemyHitHeight[needle], 50);
    g_EnemyHp[0] = 0; // it does not watch the boss
    for (int age = 0; age < 80; ++age) UpdateSlot(needle);
    EXPECT_EQ(g_EnemyY[needle], 200 + 800 * dir) << "800 px in 80 frames";
    SeedRandom(12);
    const int column = RandomUpTo(640);
    SeedRandom(12);
    UpdateSlot(needle);
    EXPECT_EQ(g_EnemyX[needle], column);
    EXPECT_EQ(g_EnemyY[needle], dir > 0 ? -99 : 579);
    for (int age = 81; age < 240; ++age) UpdateSlot(needle);
    EXPECT_EQ(g_EnemyY[needle], dir > 0 ? 60 : 420);
    int frames = 0;
    while (EnemySlotInUse(needle) && frames < 100) {
      UpdateSlot(needle);
      ++frames;
    }
    EXPECT_EQ(frames, 45) << "out past the margin at 10 px a frame, after age 280";
    EXPECT_EQ(g_KillCounts[189], 0);
    // Restores a live boss before the next direction's spawn.
    g_EnemyHp[0] = 5;
  }
}

} // namespace
