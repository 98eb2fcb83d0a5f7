#include "shell/title_screens.h"

#include <cmath>

#include "common/screen_utils.h"
#include "datagen/logo_glyphs.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "state/title_particles.h"

namespace {

constexpr float kTurn10 = 10 * DEGREE_UNIT; // the logo glyphs', stars' and sparks' turn
constexpr float kTurn5 = 5 * DEGREE_UNIT;   // the alternate title's large stars

// Star and spark colours by particle index mod 10.
struct Rgb {
  int r, g, b;
};
constexpr Rgb kParticlePalette[10] = {
    {255, 120, 120}, {120, 255, 120}, {120, 120, 255}, {120, 255, 255}, {255, 120, 255},
    {255, 255, 120}, {255, 231, 57},  {255, 136, 60},  {129, 204, 255}, {231, 158, 188},
};

// Captions of the normal title, each shown while the frame lies strictly between its bounds.
// The leading spaces centre them under the logo.
struct Caption {
  int after, before;
  const char* text;
};
constexpr Caption kTitleCaptions[] = {
    {0, 300, "      ゲームを開始する前に"},
    {300, 380, "             健康の"},
    {380, 640, "    ためのご注意お読み下さい"},
    {640, 780, "            (お願い)"},
    {780, 1140, "    画面から少し距離を取って"},
    {1140, 1540, "   電気付け部屋の中明るくして"},
    {1540, 1900, "      長時間連続使用止めて"},
    {1900, 2300, "    目安としては１時間で休憩"},
    {2300, 2400, "          (１５分程度)"},
    {2400, 2760, "    睡眠不足時や体調不良時は"},
    {2760, 3120, "    ご使用を避けて下さるよう"},
    {3120, 3360, "          お願いします"},
    {3360, 3660, "        操作の方法や内容"},
    {3660, 3720, "         などについては"},
    {3720, 4060, "    付属の説明書読んで下さい"},
    {4060, 4400, "             (終了)"},
};

// The alternate title's short-title glyphs and large stars.
constexpr int kShortTitleFirst = 193;
constexpr int kLargeStarFirst = 197;
constexpr int kLastSpark = 190;       // sparks 0-190 move; 191 and 192 stay where placed
constexpr int kLastRandomSpark = 192; // particles 0-192 are placed at random

void SetParticleTint(int i, int r, int g, int b) {
  g_ParticleR[i] = r;
  g_ParticleG[i] = g;
  g_ParticleB[i] = b;
}

void AddParticleTint(int i, int amount) {
  g_ParticleR[i] += amount;
  g_ParticleG[i] += amount;
  g_ParticleB[i] += amount;
}

void SetPaletteTint(int i) {
  const Rgb& c = kParticlePalette[i % 10];
  SetParticleTint(i, c.r, c.g, c.b);
}

// The kit clamps each tint channel to 0..255, so the alternate title's channels may run past
// either end and still draw as full or no brightness.
void DrawTitleParticle(int i) {
  SetDrawTint(g_ParticleR[i], g_ParticleG[i], g_ParticleB[i]);
  DrawImageRotated(g_ParticleX[i], g_ParticleY[i], g_ParticleScale[i], g_ParticleAngle[i],
                   g_LogoGlyphs[g_ParticleImage[i]], 1, 0);
}

void DrawWhiteText(int x, int y, const char* text) {
  DrawTextDefaultFont(x, y, text, g_ColorWhite, g_ColorBlack);
}

// The next frame's background in grey level v.
void FillTitleBackground(int v) {
  DrawRectangle(0, 0, 640, 480, MakeColor(v, v, v), 1);
}

// A closed window or Esc ends the program from a title screen, without saving.
void CheckTitleQuit() {
  if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE) == 1) ExitProgram(1);
}

void MoveLogoGlyph(int i, int frame) {
  if (!(150 < frame && frame < 223)) return;
  const bool movesLeft = i <= 4 || (i >= 8 && i <= 11);
  g_ParticleX[i] += movesLeft ? -10 : 10;
  g_ParticleAngle[i] += kTurn10;
}

void MoveTitleStar(int i) {
  g_ParticleX[i] += i % 5 + 10;
  g_ParticleAngle[i] += kTurn10;
  if (g_ParticleX[i] > 2000) {
    g_ParticleX[i] = -100;
    const int band = RandomUpTo(60);
    g_ParticleY[i] = 430 + band;
  }
}

void MoveShortTitleGlyph(int i, int frame) {
  if (!(350 < frame && frame < 423)) return;
  g_ParticleX[i] += i % 2 == 1 ? -10 : 10;
  g_ParticleAngle[i] += kTurn10;
}

void MoveLargeStar(int i, int frame) {
  if (frame < 201) {
    g_ParticleX[i] += 10;
    g_ParticleY[i] -= 10;
    g_ParticleAngle[i] += kTurn5;
  }
  if (frame == 300 && i == 199) g_ParticleScale[i] = 1.0f;
  if (300 < frame && frame < 319) {
    constexpr float kShrink[3] = {0.1125f, 0.09f, 0.045f};
    g_ParticleScale[i] -= kShrink[i - kLargeStarFirst];
  }
}

void MoveSpark(int i, int frame) {
  if (frame < 300) {
    const int step = i % 5 + 10;
    g_ParticleX[i] += step;
    g_ParticleY[i] -= step;
    g_ParticleAngle[i] += kTurn10;
    if (g_ParticleX[i] > 690 || g_ParticleY[i] < -50) {
      const int x = RandomUpTo(640);
      const int y = RandomUpTo(640);
      g_ParticleX[i] = -x;
      g_ParticleY[i] = y + 480;
    }
    if (200 < frame) AddParticleTint(i, 3);
    return;
  }
  const int placeFrame = 380 + i / 4;
  if (frame == placeFrame) {
    const int glyph = kShortTitleFirst + i % 4;
    g_ParticleX[i] = g_ParticleX[glyph] + (i % 2 == 0 ? 60 : -60);
    g_ParticleY[i] = g_ParticleY[glyph] + 60;
  } else if (frame > placeFrame) {
    const int speed = i % 6 + 6;
    const float a = g_ParticleAngle[i];
    g_ParticleX[i] += int(double(std::cos(a)) * speed);
    g_ParticleY[i] += int(double(std::sin(a)) * speed);
    AddParticleTint(i, 2);
  }
}

// Frame 300 of the alternate title: the sparks go dark and small, off screen, each with an
// upward heading.
void ResetSparksForBurst() {
  for (int i = 0; i <= kLastRandomSpark; ++i) {
    AddParticleTint(i, -300);
    g_ParticleScale[i] = 0.2f;
    g_ParticleX[i] = -100;
    g_ParticleY[i] = -100;
    const int degrees = RandomUpTo(180);
    g_ParticleAngle[i] = float(degrees) * DEGREE_UNIT + BATTLE_PI;
  }
}

} // namespace

const char* TitleCaption(int frame) {
  for (const Caption& c : kTitleCaptions) {
    if (c.after < frame && frame < c.before) return c.text;
  }
  return nullptr;
}

int AnyGameKeyDown() {
  const int pad = GetPadButtons(1);
  for (int k = 0; k < GAME_KEY_COUNT; ++k) {
    if (IsKeyDown(g_KeyBindings[k]) == 1) return 1;
    if ((pad & g_PadBindings[k]) != 0) return 1;
  }
  return 0;
}

void SetUpTitleParticles() {
  for (int i = 0; i < TITLE_PARTICLE_COUNT; ++i) {
    SetParticleTint(i, 255, 255, 255);
    g_ParticleScale[i] = 0.75f;
    g_ParticleAngle[i] = 0.0f;
    g_ParticleImage[i] = kLogoStarGlyph;
    if (i < 16) {
      // Two words of eight letters; each half flies in from its own side.
      if (i <= 4) g_ParticleX[i] = 840 + 60 * i;
      else if (i <= 7) g_ParticleX[i] = -300 + 60 * (i - 5);
      else if (i <= 11) g_ParticleX[i] = 820 + 60 * (i - 8);
      else g_ParticleX[i] = -340 + 60 * (i - 12);
      g_ParticleY[i] = i <= 7 ? 100 : 180;
      g_ParticleImage[i] = kLogoParticleGlyphs[i];
    } else {
      g_ParticleX[i] = -300 - 8 * i;
      g_ParticleY[i] = RandomUpTo(480);
      g_ParticleScale[i] = 0.5f;
      SetPaletteTint(i);
    }
  }
}

void DrawTitleFrame() {
  const int frame = g_BattleFrame;
  if (const char* caption = TitleCaption(frame)) DrawWhiteText(160, 360, caption);
  for (int i = 0; i < TITLE_PARTICLE_COUNT; ++i) {
    DrawTitleParticle(i);
    if (i < 16) MoveLogoGlyph(i, frame);
    else MoveTitleStar(i);
  }
  SetDrawTint(255, 255, 255);
  if (frame >= 256) DrawWhiteText(210, 270, "★PUSH ANY KEY★");
}

int RunTitleScreen() {
  SetUpTitleParticles();
  g_BattleFrame = 0;
  if (g_SettingBgmOff != 1) PlayMusicHandle(g_MusicHandles[MUSIC_TITLE], 1);
  for (;;) {
    g_BattleFrame += 1;
    DrawTitleFrame();
    CheckScreenshotKey();
    PresentBackBuffer();
    ClearDrawTarget();
    // Fades from black to white behind the logo.
    FillTitleBackground(g_BattleFrame < 510 ? g_BattleFrame / 2 : 255);
    CheckTitleQuit();
    if (g_BattleFrame >= TITLE_FIRST_LEAVE_FRAME && AnyGameKeyDown()) return 0;
    if (g_BattleFrame >= TITLE_LAST_FRAME) return 0;
  }
}

void SetUpAltTitleParticles() {
  for (int i = 0; i < TITLE_PARTICLE_COUNT; ++i) {
    SetParticleTint(i, 255, 20, 125);
    g_ParticleScale[i] = 1.2f;
    g_ParticleAngle[i] = 0.0f;
    g_ParticleImage[i] = kLogoStarGlyph;
    if (i >= kLargeStarFirst) {
      g_ParticleX[i] = -1680;
      g_ParticleY[i] = 2240;
      g_ParticleAngle[i] = 80 * DEGREE_UNIT;
      // A dark star under a white one under a pink one.
      constexpr Rgb kTint[3] = {{0, 0, 0}, {255, 255, 255}, {255, 50, 205}};
      constexpr float kScale[3] = {2.5f, 2.0f, 2.5f};
      const int k = i - kLargeStarFirst;
      SetParticleTint(i, kTint[k].r, kTint[k].g, kTint[k].b);
      g_ParticleScale[i] = kScale[k];
    } else if (i >= kShortTitleFirst) {
      // Odd glyphs come from the right, even ones from the left.
      constexpr int kStartX[4] = {1040, -400, 1040, -400};
      constexpr int kStartY[4] = {70, 170, 320, 420};
      g_ParticleX[i] = kStartX[i - kShortTitleFirst];
      g_ParticleY[i] = kStartY[i - kShortTitleFirst];
    } else {
      const int dx = RandomUpTo(720);
      const int dy = RandomUpTo(720);
      const int angle = RandomUpTo(256);
      g_ParticleX[i] = 40 - dx - 10 * i;
      g_ParticleY[i] = dy + 10 * i + 440;
      g_ParticleScale[i] = 2.0f;
      g_ParticleAngle[i] = float(angle); // a whole number of radians: any direction
      SetPaletteTint(i);
    }
  }
  for (int k = 0; k < 4; ++k) g_ParticleImage[kShortTitleFirst + k] = kShortTitleGlyphs[k];
}

void DrawAltTitleFrame() {
  const int frame = g_BattleFrame;
  for (int i = 0; i < TITLE_PARTICLE_COUNT; ++i) {
    DrawTitleParticle(i);
    if (i >= kLargeStarFirst) MoveLargeStar(i, frame);
    else if (i >= kShortTitleFirst) MoveShortTitleGlyph(i, frame);
    else if (i <= kLastSpark) MoveSpark(i, frame);
  }
  SetDrawTint(255, 255, 255);
  if (frame == 300) ResetSparksForBurst();
  if (frame >= 556) DrawWhiteText(210, 235, "★PUSH        KEY★");
}

int RunAltTitleScreen() {
  if (g_SettingBgmOff != 1) PlayMusicHandle(g_MusicHandles[MUSIC_TITLE], 3);
  SetUpAltTitleParticles();
  g_BattleFrame = 0;
  for (;;) {
    g_BattleFrame += 1;
    DrawAltTitleFrame();
    PresentBackBuffer();
    CheckScreenshotKey();
    ClearDrawTarget();
    FillTitleBackground(g_BattleFrame < 127 ? 2 * g_BattleFrame : 255);
    CheckTitleQuit();
    if (g_BattleFrame >= TITLE_FIRST_LEAVE_FRAME && AnyGameKeyDown()) return 0;
  }
}
