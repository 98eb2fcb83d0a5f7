// The drawing state every drawing file of the kit shares: the back buffer, blend mode and tint.
#include "kit.h"
#include "kit_internal.h"

namespace kit {
uint32_t g_BackBuffer[kScreenWidth * kScreenHeight];
DrawState g_DrawState;
bool g_SkipDrawing = false;
} // namespace kit

int SetDrawTarget(int target) { return target == -2 ? 0 : -1; }

int MakeColor(int r, int g, int b) {
  return (kit::ClampToByte(r) << 16) | (kit::ClampToByte(g) << 8) | kit::ClampToByte(b);
}
