// The drawing state every drawing file of the kit shares: the back buffer, blend mode and tint.
#include <algorithm>

#include "kit.h"
#include "kit_internal.h"

namespace kit {
uint32_t g_BackBuffer[kScreenWidth * kScreenHeight];
DrawState g_DrawState;
bool g_SkipDrawing = false;
} // namespace kit

int DrawingSkipped() { return kit::g_SkipDrawing ? 1 : 0; }

int SetDrawTarget(int target) { return target == -2 ? 0 : -1; }

int MakeColor(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return (r << 16) | (g << 8) | b;
}

int SetBlendMode(int mode, int param) {
  if (mode < 0 || mode > 3) mode = 0;
  kit::g_DrawState.blendMode = mode;
  kit::g_DrawState.blendParam = std::clamp(param, 0, 255);
  return 0;
}

int SetDrawTint(int r, int g, int b) {
  kit::g_DrawState.tintR = std::clamp(r, 0, 255);
  kit::g_DrawState.tintG = std::clamp(g, 0, 255);
  kit::g_DrawState.tintB = std::clamp(b, 0, 255);
  return 0;
}
