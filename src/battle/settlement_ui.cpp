/*
 * Registers the result panel's outcome banners, scaling list, win flag and gold count under string
 * names for reflection, with Init and Close exposed as named operations.
 */
#include "battle/settlement_ui.h"

template <class T>
void SettleMentUI::reflect(T& t) {
  t.field("win", &SettleMentUI::win)
      .field("lose", &SettleMentUI::lose)
      .field("scaleObj", &SettleMentUI::scaleObj)
      .field("isWin", &SettleMentUI::isWin)
      .field("GetGoldCount", &SettleMentUI::GetGoldCount)
      .op("Init", &SettleMentUI::Init)
      .op("Close", &SettleMentUI::Close);
}
SB_DEFINE_COMPONENT(SettleMentUI)

void SettleMentUI::Start() {}
void SettleMentUI::Init(bool) {}
void SettleMentUI::Close() {}
void SettleMentUI::waittimewin() {}
void SettleMentUI::waittimeFail() {}
