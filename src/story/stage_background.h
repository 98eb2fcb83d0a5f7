// The still stage picture that stands behind a story scene: the current stage's background at
// its present scroll offsets, drawn without moving them.
#pragma once

void DrawStageBackground();
