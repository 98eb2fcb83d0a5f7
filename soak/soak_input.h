// The soak's player: input as a player gives it, from a seed. A direction (or none) is held for
// a span, short spans now and then as the quick dash's taps; each weapon key is held, tapped
// or left for spans of its own; the star-stone key is pressed now and then; the self-destruct
// key very rarely; with the stick setting on, the stick steers part of the time. A player with
// a pilot lets it steer (dodging, keeping level with its target) for most spans, so that its
// battles get to the bosses and their deaths. The pause key is never pressed (a pause waits
// for a key that no one presses).
#pragma once

#include <vector>

#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "soak/soak_random.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "stages/stage_pilot.h"

namespace soak {

class Player {
public:
  // quitKeyRarity: the star-stone key (game key 4) is pressed about once in this many frames;
  // the weapon trial, which key 4 ends, asks for it rarely.
  // pilot: steers the ship in most spans when given; it must outlive the player.
  Player(uint64_t seed, int quitKeyRarity, stage_pilot::Pilot* pilot)
      : random_(seed), key4Rarity_(quitKeyRarity), pilot_(pilot) {
    script_.entries.reserve(kMaxEntries);
    steer_.reserve(kMaxEntries);
  }

  // Sets the kit's input script to this player's input of the next presented frame; returns
  // whether game key 4 is held in it.
  bool ScriptNextFrame() {
    Step();
    script_.entries.clear();
    const long long frame = kit::PresentedFrames() + 1;
    bool key4 = key4Frames_ > 0;
    if (piloted_) {
      // The pilot's arrows, and its star-stone key at a boss.
      steer_.clear();
      pilot_->Steer(&steer_);
      for (const test_support::Hold& h : steer_) {
        AddKey(frame, h.key);
        key4 = key4 || h.key == g_KeyBindings[3];
      }
    } else if (stickSpan_ > 0) {
      AddEntry(kit::InputScriptEntry::Stick, frame, 0, stickX_, stickY_);
    } else {
      if (dy_ < 0) AddKey(frame, KEY_UP);
      if (dy_ > 0) AddKey(frame, KEY_DOWN);
      if (dx_ < 0) AddKey(frame, KEY_LEFT);
      if (dx_ > 0) AddKey(frame, KEY_RIGHT);
    }
    for (int k = 0; k < 3; ++k)
      if (WeaponKeyDown(k)) AddKey(frame, g_KeyBindings[k]);
    if (key4Frames_ > 0) AddKey(frame, g_KeyBindings[3]);
    if (selfDestruct_) AddKey(frame, KEY_F5);
    kit::SetActiveInputScript(script_);
    return key4;
  }

  bool PressedSelfDestruct() const { return pressedSelfDestruct_; }

private:
  static constexpr int kMaxEntries = 12;
  enum FireMode { FIRE_OFF, FIRE_HELD, FIRE_TAPPED };

  void Step() {
    ++frame_;
    if (--directionSpan_ <= 0) {
      dx_ = random_.Between(-1, 1);
      dy_ = random_.Between(-1, 1);
      // A third of the spans are taps of one to four frames (the quick dash's double taps).
      directionSpan_ = random_.OneIn(3) ? random_.Between(1, 4) : random_.Between(5, 90);
      // A pilot's span is a long one: it steers for a few seconds, then the player again.
      piloted_ = pilot_ != nullptr && !random_.OneIn(5);
      if (piloted_) directionSpan_ = random_.Between(120, 600);
    }
    if (stickSpan_ > 0) --stickSpan_;
    if (g_SettingAnalogStick == 1 && stickSpan_ == 0 && random_.OneIn(200)) {
      stickSpan_ = random_.Between(10, 120);
      stickX_ = random_.Between(-1000, 1000);
      stickY_ = random_.Between(-1000, 1000);
    }
    for (int k = 0; k < 3; ++k) {
      if (--fireSpan_[k] > 0) continue;
      const int pick = random_.Between(0, 9);
      fireMode_[k] = pick < 5 ? FIRE_HELD : pick < 8 ? FIRE_TAPPED : FIRE_OFF;
      fireSpan_[k] = random_.Between(20, 400);
      tapPeriod_[k] = random_.Between(2, 12);
    }
    if (key4Frames_ > 0) --key4Frames_;
    else if (random_.OneIn(key4Rarity_)) key4Frames_ = random_.Between(1, 3);
    selfDestruct_ = random_.OneIn(kSelfDestructRarity);
    pressedSelfDestruct_ = pressedSelfDestruct_ || selfDestruct_;
  }

  bool WeaponKeyDown(int k) const {
    if (fireMode_[k] == FIRE_HELD) return true;
    if (fireMode_[k] == FIRE_TAPPED) return frame_ % tapPeriod_[k] < tapPeriod_[k] / 2;
    return false;
  }

  void AddKey(long long frame, int key) { AddEntry(kit::InputScriptEntry::Key, frame, key, 0, 0); }
  void AddEntry(kit::InputScriptEntry::Kind kind, long long frame, int value, int x, int y) {
    kit::InputScriptEntry e;
    e.kind = kind;
    e.first = e.last = frame;
    e.value = value;
    e.stickX = x;
    e.stickY = y;
    script_.entries.push_back(e);
  }

  static constexpr int kSelfDestructRarity = 40000;

  Random random_;
  int key4Rarity_;
  stage_pilot::Pilot* pilot_;
  bool piloted_ = false;
  std::vector<test_support::Hold> steer_;
  long long frame_ = 0;
  int dx_ = 0, dy_ = 0, directionSpan_ = 0;
  int stickSpan_ = 0, stickX_ = 0, stickY_ = 0;
  FireMode fireMode_[3] = {FIRE_OFF, FIRE_OFF, FIRE_OFF};
  int fireSpan_[3] = {0, 0, 0}, tapPeriod_[3] = {2, 2, 2};
  int key4Frames_ = 0;
  bool selfDestruct_ = false, pressedSelfDestruct_ = false;
  kit::InputScript script_;
};

} // namespace soak
