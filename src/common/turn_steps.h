// The turn steps that shots, enemies and bullets add to a heading every frame, as the exact
// single-precision values of 5 and 10 degree units (DEGREE_UNIT in state/battle_state.h). Each
// is added in double and stored back in single precision; a step written as a double of its
// decimal would drift by one unit in the last place from some start angles.
#pragma once

constexpr float TURN_STEP_5 = 0.08726369f;  // 5 degree units
constexpr float TURN_STEP_10 = 0.17452738f; // 10 degree units
