// The ship's gauges and timers in battle (weapon energy, skill gauge, barrier, cooldowns, blink,
// damage bookkeeping) and the two ends of the ship's battle: the death fall and the clear
// fly-out. The battle loop calls them in its pass order; each returns 0.
#pragma once

constexpr int BARRIER_RECHARGE_FRAMES = 500;
constexpr int DEATH_FALL_START_SPEED = -120;  // tenths of a pixel per frame, upward
constexpr int DEATH_FALL_GRAVITY = 2;         // tenths of a pixel per frame, per frame
constexpr int DEATH_EXPLOSION_LAST_FRAME = 400;
constexpr int CLEAR_STEER_END = 100;          // the fly-out steers to the centre left before
constexpr int CLEAR_BACK_OFF_END = 160;       // at this frame the fly-out jumps ahead...
constexpr int CLEAR_DASH_START = 360;         // ...to this one and dashes off to the right
constexpr int CLEAR_LAST_FRAME = 500;
constexpr int CLEAR_END_Y10 = 90000;

// The regeneration term of a weapon slot: ((37 - supply level) x supply level + 8 x level
// + 800) x regeneration class. The slot gains this / 800 energy per frame.
int SlotRegenerationTerm(int slot);

// In control: energy regeneration (with the Leo, Libra and Aquarius boosts while the skill
// runs), the cap by integer part, the skill gauge's charge and its full signal, the barrier's
// recharge.
int RegenerateGauges();
// Every frame: cooldowns (twice as fast in a skill), blink, and the bookkeeping of HP lost
// since the previous frame (damage sound, no-damage counter, energy and gauge refunds).
int UpdateBattleTimers();
// Every frame: starts the death fall once HP is below 0, moves the falling ship and sets off
// an explosion near it every fourth frame up to frame 400 of the fall (three random draws each).
int UpdatePlayerDeath();
// Every frame while not dying: the clear fly-out, started when g_ClearTimer is set to 1.
int UpdateClearFlyOut();
