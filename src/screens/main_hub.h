#pragma once
// The hub (scene "main"): gold and energy, level choice among the unlocked levels, the battle for
// 3 energy, energy regeneration with a countdown to full, the chest clock, the three pages
// (fight, equipment, talents) and the rewarded-ad offers of gold and energy. On the very first
// visit it grants and wears the first equipment item and starts the energy clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "state/records.h"

namespace sb {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace sb

class AdGetUI;
class GameManager;

class Main : public sb::Component {
  SB_COMPONENT(Main, sb::Component)
 public:
  sb::Ref<sb::Text> goldValue;
  sb::Ref<sb::Text> engryValue;  // "{0}/{1}": energy and 12
  sb::Ref<sb::Button> addgold;   // gold for a rewarded ad
  sb::Ref<sb::Button> addengry;  // 6 energy for a rewarded ad
  sb::Ref<sb::Button> zuo, you;  // previous / next level
  sb::Ref<sb::Image> levelIcon;
  sb::Ref<sb::Text> level;       // selected level number
  sb::Ref<sb::Button> play;
  std::vector<sb::Ref<sb::Toggle>> pagelist;  // tab i opens page i + 1
  sb::Ref<sb::Text> boxTime;     // chest countdown
  sb::Ref<sb::Text> engryTime;   // energy countdown, hidden when full
  sb::Ref<sb::Button> boxBtn;
  sb::ObjRef BoxNormal, BoxOpen; // chest filling / ready
  sb::ObjRef jiantou;            // pointer at the chest until the first one is taken
  sb::ObjRef Equip_, Fight, Intensify_;
  std::vector<sb::ObjRef> scaleObj;
  // Optional: the ship's attack, defence and hit points as the next battle starts them
  // (talents and worn equipment counted), on the fight page.
  sb::Ref<sb::Text> atkValue, defValue, hpValue;
  sb::Ref<sb::Button> settings;  // optional: opens the settings panel
  int selectLevel = 1;
  bool isCanOpenBox = false;
  int AdGoldCount = 0;           // gold offered for an ad, 0 = not rolled yet
  int goldCount = 0;             // gold in the pending chest, 0 = not rolled yet
  Equip equip;                   // equipment in the pending chest (EquipID 0: none)
  int pageIndex = 0;             // 1 fight, 2 equipment, 3 talents; 0 before any tab was used

  static constexpr int kPlayCost = 3;
  static constexpr int kAdEnergy = 6;

  void Start() override;
  void Update() override;

  void SelectLevel(int num);
  void Play();
  void OpenPage(int index);
  void OpenFight();
  void OpenEquip();
  void OpenIntensify();
  void Refresh();
  void RefreshZuoYou();
  void RefreshEngryTime();
  // Redraws the ship's stats (after talents or equipment changed).
  void RefreshStats();
  void OpenSettings();
  // The gold and energy ad offers (the popup "AdGetUI/AdGetUI").
  void OpenAdGold();
  void OpenAdEngry();
  // The energy offer's popup (nullptr when it cannot open).
  AdGetUI* openEnergyOffer();
  void RefreshAdGet();

  // Chest (hub_chest.cpp).
  void RefreshTime();
  void OpenBox();
  void RefreshBox();
  void Message();
  bool hasBoxEquip() const { return equip.EquipID != 0; }
  // RefreshBox in two halves, for a payment that saves the chest's restart with its reward:
  // the saved restart (inside the payment's transaction) and the hub's redraw after it.
  void emptyChest(GameManager& gm);
  void showChestEmptied();

  // The highest level that may be chosen: the first uncleared one, within the level table.
  int maxSelectableLevel() const;

  template <class T>
  static void reflect(T& t);

 private:
  void firstVisit();
  void showLevel();
  void energyStep(int64_t now);
  void chestStep(int64_t now);
  void showEnergyCountdown(int64_t seconds);
  void showChestReady();
  void showChestCountdown(int64_t seconds);
  void wire();
  // Where popups and tips go: the hub's parent (the canvas).
  sb::GameObject* popupParent() const;

  std::string scratch_;
  int64_t shownEnergySeconds_ = -1;  // countdown on screen (-1: hidden)
  int64_t shownChestSeconds_ = -1;   // -1: the chest shows ready or nothing yet
  int shownGold_ = -1, shownEnergy_ = -1;
};
