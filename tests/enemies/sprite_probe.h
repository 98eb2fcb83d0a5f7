// A probe picture for the enemy drawing tests: a 4 x 2 sprite whose top row is red, green,
// blue, blue and whose bottom row is blue. The green pixel marks where the sprite's centre (or
// its top-left corner + 1) lands on the screen and the red one which way it faces. Even sides
// keep every pixel centre off the picture's pixel edges, turned or not.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"

namespace sprite_probe {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;

// Loads the probe once (starting the headless kit if needed); -1 when that fails.
inline int LoadStripImage() {
  static int handle = -1;
  if (handle >= 0) return handle;
  setenv("POKERONE_HEADLESS", "1", 0);
  if (InitializeKit() != 0) return -1;
  const unsigned char bmp[] = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
      1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0,
      // rows bottom-up, pixels stored blue, green, red
      255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0,
      0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0};
  const std::string path =
      ::testing::TempDir() + "enemy_sprite_probe_" + std::to_string(getpid()) + ".bmp";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return -1;
  std::fwrite(bmp, 1, sizeof bmp, f);
  std::fclose(f);
  handle = LoadImageFile(path.c_str());
  std::remove(path.c_str());
  return handle;
}

// The screen position of the one pixel of a colour, or (-1, -1) when it is not there exactly
// once.
struct Pixel {
  int x, y;
};
inline Pixel FindOnly(uint32_t rgb) {
  Pixel found{-1, -1};
  int count = 0;
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      if (kit::g_BackBuffer[y * kit::kScreenWidth + x] == rgb) {
        found = {x, y};
        ++count;
      }
  return count == 1 ? found : Pixel{-1, -1};
}

// Where the kit puts the probe's green pixel when the probe is drawn at (100, 100): centred, or
// by its top-left corner, plain or mirrored left-right. (-1, -1) when it is not found.
enum ProbeDraw { kCentred, kCorner, kCornerMirrored };
inline Pixel GreenOfProbeAt100(int probe, ProbeDraw draw) {
  ClearDrawTarget();
  if (draw == kCentred) DrawImageRotated(100, 100, 1.0, 0.0, probe, 1, 0);
  else if (draw == kCorner) DrawImageAt(100, 100, probe, 1);
  else DrawImageMirrored(100, 100, probe, 1);
  return FindOnly(kGreen);
}

// Every pixel of a colour: how many there are and their mean position (for a probe drawn
// enlarged, where each of its pixels covers several).
struct Blob {
  int count;
  double x, y;
};
inline Blob FindAll(uint32_t rgb) {
  Blob b{0, 0.0, 0.0};
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      if (kit::g_BackBuffer[y * kit::kScreenWidth + x] == rgb) {
        b.x += x;
        b.y += y;
        ++b.count;
      }
  if (b.count > 0) {
    b.x /= b.count;
    b.y /= b.count;
  }
  return b;
}

// While alive, drawing is on and every sprite index draws nothing but the one given the probe;
// the sprite table and the drawing switch come back at the end.
class ProbeSprites {
public:
  ProbeSprites() : skipDrawing_(kit::g_SkipDrawing) {
    kit::g_SkipDrawing = false;
    for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i) saved_[i] = g_SpriteImages[i];
  }
  ~ProbeSprites() {
    for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i) g_SpriteImages[i] = saved_[i];
    ClearDrawTarget();
    kit::g_SkipDrawing = skipDrawing_;
  }
  // Only `sprite` draws, as the probe.
  void Only(int sprite, int probe) {
    for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i) g_SpriteImages[i] = -1;
    g_SpriteImages[sprite] = probe;
  }

private:
  bool skipDrawing_;
  int saved_[SPRITE_IMAGE_COUNT];
};

} // namespace sprite_probe
