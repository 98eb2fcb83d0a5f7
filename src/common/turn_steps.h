// The fixed angles that shots, enemies and bullets add to a heading (a turn each frame, the
// spacing or start of a fan, the turn a picture is drawn at), as the exact single-precision
// values of 5, 10, 15 and 20 degree units (DEGREE_UNIT in state/battle_state.h). Each is added in
// double and stored back in single precision; a step written as a double of its decimal would
// drift by one unit in the last place from some start angles. Each value is written here only,
// so every routine that adds one names it.
#pragma once

constexpr float TURN_STEP_5 = 0.08726369f;  // 5 degree units
constexpr float TURN_STEP_10 = 0.17452738f; // 10 degree units
constexpr float TURN_STEP_15 = 0.26179105f; // 15 degree units
constexpr float TURN_STEP_20 = 0.34905475f; // 20 degree units
