#pragma once
// The battle interface controller: the ship's life bar (following the ship), the experience bar,
// the battle level, the turn label, the gold of this battle, the battle music, and the one place
// through which a battle is paused, resumed, abandoned, won or lost.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class AudioSource;
class Camera;
class Canvas;
class Slider;
class Text;
}  // namespace sb
class Player;
class SettleMentUI;
class EventUI;

class UI_plane : public sb::Component {
  SB_COMPONENT(UI_plane, sb::Component)
 public:
  sb::Ref<sb::AudioSource> audioSource;  // battle music
  sb::Ref<sb::Canvas> targetCanvas;      // ship and enemy positions are converted into it
  sb::Ref<sb::Slider> hp;                // ship life bar, follows the ship
  sb::Ref<sb::Slider> exp;               // experience bar
  sb::Ref<sb::Text> level;               // battle level
  sb::Ref<sb::Text> turn;                // turn label, written by the wave controller
  sb::Ref<SettleMentUI> settleMentUI;    // result panel, hidden until the end
  sb::ObjRef eventUI;                    // level-up panel (carries EventUI)
  int xunhuanmount = 0;                  // not used
  sb::ObjRef StopgameUI;                 // pause panel
  sb::Prefab DamageNum;                  // floating damage numbers, created under the HUD
  sb::Prefab CritDamageNum;
  sb::Prefab HurtDamageNum;              // damage the ship takes ("hurt" digits); DamageNum if unset
  sb::Ref<Player> myplayer;              // the ship, found by type
  std::vector<sb::ObjRef> scaleObj;      // screen-fit scaling
  int GetGoldCount = 0;                  // gold collected in this battle
  int killCount = 0;                     // enemies the ship destroyed in this battle
  float battleSeconds = 0;               // time played (not paused, not choosing a card)

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void GameWin();
  void GameFail();
  void stopgame();
  void GOgame();
  void overgame();
  // The settings panel (sound effects, music) over the pause panel.
  void OpenSettings();
  // Opens the level-up panel; data is the candidate skill list, nullptr when there is none.
  void OpenEventUI(const std::vector<int>* data);
  void addDUN();
  void beginPower();
  void asas();

  // The window lost focus / the app went to the background: a running battle pauses.
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationPause(bool paused);

  // Helpers for the damage numbers and the wave controller.
  // World position -> local point of targetCanvas (through the main camera's screen point).
  sb::Vec2 WorldToCanvasPoint(sb::Vec3 world) const;
  void SetTurnText(const std::string& text);

  // The strip along the bottom edge that the life bar keeps out of, in reference pixels: the
  // banner ad's (the hub keeps the same 110 free under its tabs) and a little air above it.
  static constexpr float kBottomStrip = 116;

  // Bar values as shown: the ratio taken to 2 decimals, halves to the even neighbour.
  static float BarValue(float value, float max);

  // True from win or fail on: the battle is over and waits for the result panel.
  bool ended() const { return ended_; }

  template <class T>
  static void reflect(T& t);

 private:
  void endBattle(bool win);
  // Running: not ended, not paused, no level-up panel open.
  bool running() const;
  // How far the life bar must rise so that no part of it lies in the bottom strip (0 when clear).
  float LiftOutOfBottomStrip(const sb::GameObject& bar) const;
  bool ended_ = false;
  bool shipSeen_ = false;
  int shownLevel_ = -1;
  std::vector<sb::GameObject*> scratch_;
  mutable sb::Ref<sb::Camera> camera_;
};

// Counts up by one per frame from 0 to the player's total gold.
class UI_Win : public sb::Component {
  SB_COMPONENT(UI_Win, sb::Component)
 public:
  sb::Ref<sb::Text> gamemoney;
  int moneymount = 0;
  int xunhuanmount = 0;
  void Start() override;
  void Update() override;
  void renturnmain();
  template <class T>
  static void reflect(T& t);

 private:
  int shown_ = -1;
};

// A loading overlay shown by beginGame.
class UI_loadUI : public sb::Component {
  SB_COMPONENT(UI_loadUI, sb::Component)
 public:
  float waittime = 1;
  float time = 0;
  bool BG = false;
  sb::ObjRef load;
  void Update() override;
  void beginGame();
  template <class T>
  static void reflect(T& t);
};
