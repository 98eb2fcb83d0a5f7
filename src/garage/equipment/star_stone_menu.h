// The star stone screen: the 13 stones on their staggered cells, owned ones with their pictures,
// the sign of the equipped stone, and for the owned stone under the pointer its names, the
// skill's shown time and effect lines. Key 1 equips that stone; a stone not owned does nothing.
#pragma once

// Runs frames until key 2. Returns 0. Leaves the recomputation to the hub's next frame.
int RunStarStoneMenu();
// One frame; 1 when key 2 leaves.
int RunStarStoneFrame();
