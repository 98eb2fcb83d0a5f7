// The custom-made screen: the four base stats in fixed steps within their development limits,
// the base levels of the 20 latent abilities up to their developed maximum (wrapping at both
// ends), and the loadout's CP against 400. CP above 400 is allowed here; the hub then refuses
// to be left until it is back within 400.
#pragma once

// Runs frames until key 2, which recomputes the loadout and returns 0.
int RunCustomMadeMenu();
// One frame; 1 when key 2 leaves.
int RunCustomMadeFrame();

// The step a stat cell adds to its base stat (stat 0..3 armor, vernier, force, engine; button
// 0..3 +, -, ++, --): armor 2 and 20, the others 1 and 10.
int CustomMadeStep(int stat, int button);
// The end of a frame's action: the limits, base levels below 0 wrapped to their maximum, CP and
// every derived value.
void SettleCustomMade();
