#pragma once
// The result panel of a battle: outcome, level, the skills the ship ended with and the gold
// collected. Its close button pays the gold (for a loss too), records a win and returns to the hub.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
class Player;

class SettleMentUI : public sb::Component {
  SB_COMPONENT(SettleMentUI, sb::Component)
 public:
  sb::Ref<sb::Button> close;
  std::vector<sb::Ref<sb::Image>> atklist;  // attack skill icon slots
  std::vector<sb::Ref<sb::Image>> deflist;  // passive skill icon slots
  sb::Ref<sb::Text> goldCount;
  sb::Ref<sb::Text> level;
  sb::Ref<sb::Text> timeText;               // optional: "用时 mm:ss" of the battle
  sb::Ref<sb::Text> killText;               // optional: "击杀 N"
  sb::ObjRef win, lose;                     // outcome banners, exactly one shown
  sb::Ref<Player> myplayer;
  std::vector<sb::ObjRef> scaleObj;
  bool isWin = false;
  int GetGoldCount = 0;                     // copied from the HUD at Init
  int kills = 0;                            // likewise
  float seconds = 0;                        // likewise
  // Where the close button leads, and whether a win counts as a cleared level: battles of the
  // plane screens' group return to their own screens and clear no level.
  std::string homeScene = "main";
  bool recordWin = true;

  void Start() override;
  void Init(bool isWin);
  void Close();
  void waittimewin();
  void waittimeFail();

  template <class T>
  static void reflect(T& t);

 private:
  void showPaid();
  bool closed_ = false;
};
