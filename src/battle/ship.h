// The ship in battle: its per-frame stats (attack, carry, speed, move step, hit box) from the
// loadout, the latent abilities and the running star-stone skill; the quick dash; the skill's
// start; movement by keys or stick; the ship, its afterimage ring and the decoy on screen.
// The battle loop calls these in its pass order; they read and write PlayerState.
#pragma once

#include "state/loadout_state.h"
#include "state/player_state.h"

// ---- Star stones (skill type = stone id) ----
constexpr int STONE_ARIES = 0;        // hit box 0 x 0, ship drawn at a tenth of its size
constexpr int STONE_TAURUS = 1;       // hit box 75 x 75, attack and carry up, drawn three times
constexpr int STONE_GEMINI = 2;       // a decoy the enemies aim at
constexpr int STONE_CANCER = 3;       // barrier refilled, absorbs 100 more per hit
constexpr int STONE_LEO = 4;          // attack and carry up, faster energy
constexpr int STONE_VIRGO = 5;        // invulnerable
constexpr int STONE_LIBRA = 6;        // everything up by the HP lost
constexpr int STONE_SCORPIO = 7;      // attack and carry x 7/4
constexpr int STONE_SAGITTARIUS = 8;  // attack, carry, move step and speed up
constexpr int STONE_CAPRICORN = 9;    // speed stat and carry + 100
constexpr int STONE_AQUARIUS = 10;    // much faster energy
constexpr int STONE_PISCES = 11;      // enemy bullets absorbed into energy
constexpr int STONE_SERPENTARIUS = 12; // ramming: touched enemies lose HP, the ship none

// ---- Latent abilities the ship's routines read (entries of g_AbilityLevel) ----
constexpr int ABILITY_LOW_HP_ATTACK = 1;   // attack by HP lost
constexpr int ABILITY_ENERGY_ATTACK = 2;   // attack by energy held
constexpr int ABILITY_HIT_BLINK = 3;       // longer invulnerability after a hit
constexpr int ABILITY_BARRIER_ABSORB = 4;  // barrier absorption per hit
constexpr int ABILITY_SMALL_BOX = 5;       // smaller hit box
constexpr int ABILITY_QUICK_DASH = 6;      // double tap of a direction jumps
constexpr int ABILITY_DAMAGE_ENERGY = 7;   // energy on damage
constexpr int ABILITY_IDLE_BONUS = 8;      // bonuses for not moving / not firing
constexpr int ABILITY_GAUGE_CHARGE = 9;    // faster skill gauge
constexpr int ABILITY_SKILL_TIME = 10;     // longer skill
constexpr int ABILITY_DAMAGE_GAUGE = 11;   // skill gauge on damage

constexpr int SHIP_START_BOX = 24;     // hit box at battle start
constexpr int SHIP_BASE_BOX = 20;      // hit box every frame, less the small-box level
constexpr int TAURUS_BOX = 75;
constexpr int SKILL_START_COST = 30000;
constexpr int SKILL_END_BLINK = 60;    // invulnerable frames when a skill ends
constexpr int DECOY_SHOW_FRAMES = 10;
constexpr int DECOY_MAX_SPEED = 10;
constexpr int DASH_WINDOW_FRAMES = 10;
constexpr int DASH_COOLDOWN_FRAMES = 10;

// True while the star-stone skill of this stone runs.
inline bool SkillRuns(int stone) { return g_StarStoneId == stone && g_SkillTimer > 0; }

// Frames a skill lasts from its start: (skill-time level + 16) x stone time / 20. May be 0
// for a stone time below 2.
int SkillDuration();

// Number of directions held this frame (up, down, left, right each count; opposites too).
int HeldDirectionCount();

// Every battle frame: recomputes attack, carry, speed stat, move step and hit box, caps HP,
// counts the skill down and applies the stone's effect, and runs the quick dash.
int UpdatePlayerStats();
// In control: game key 4 with a full gauge starts the skill (and the decoy of stone 2).
int ActivateSkill();
// In control: moves the ship by keys or stick, keeps its box on the screen, refreshes the
// pixel position.
int MovePlayer();
// Every battle frame: the afterimage ring and the ship (cyan when the skill is ready, blinking
// while invulnerable, small or large under stones 0 and 1).
int DrawPlayer();
// While the decoy is visible: the ship's image at the decoy, additive and spinning.
int DrawDecoy();

// The decoy's position handed to the enemy passes: while g_DecoyActive is 1, g_PlayerX and
// g_PlayerY take the decoy's; the other restores them from the tenths and ends the hand-over.
void LendPositionToDecoy();
void TakePositionBackFromDecoy();

// Parts of UpdatePlayerStats, callable alone.
// The stone's effect on this frame's stats (stone 2: one step of the decoy's flight).
void ApplySkillEffect();
// One frame of the decoy's flight: moves, turns away from the ship, bounces off the edges.
void StepDecoy();
// The double-tap detector and the jump it makes.
void UpdateQuickDash();
