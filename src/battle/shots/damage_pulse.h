#pragma once
// The on/off rhythm of weapons that hurt whatever they touch: off for `interval` seconds, then on
// for a short window in which every touching target takes one hit, then off again.

struct DamagePulse {
  // Advances the pulse by dt; `time_` and `isCostHp` are the owner's own fields.
  static void advance(float& time_, bool& isCostHp, float dt, double interval, double onWindow) {
    time_ += dt;
    if (!isCostHp) {
      if (time_ > interval) {
        isCostHp = true;
        time_ = 0;
      }
    } else if (static_cast<double>(time_) > onWindow) {
      isCostHp = false;
      time_ = 0;
    }
  }
  static constexpr double kWindow = 0.015;       // most pulsed weapons
  static constexpr double kLaserWindow = 0.01;   // lasers
};
