/*
 * Registers fields and methods of three UI components under string names and defines each class as
 * an engine component. The method bodies are empty, so neither a frame update nor a call by name
 * changes any state here. The two methods that return a value give zero whatever they are passed.
 */
#include "battle/ui_plane.h"

template <class T>
void UI_plane::reflect(T& t) {
  // The strings are the lookup names, separate from the C++ identifiers, so renaming a member must
  // leave its string alone. SetTurnText and endBattle are not registered and can be reached only
  // from C++, as the wave controller does with its turn label.
  t.field("eventUI", &UI_plane::eventUI)
      .field("xunhuanmount", &UI_plane::xunhuanmount)
      .field("StopgameUI", &UI_plane::StopgameUI)
      .field("DamageNum", &UI_plane::DamageNum)
      .field("CritDamageNum", &UI_plane::CritDamageNum)
      .field("scaleObj", &UI_plane::scaleObj)
      .field("GetGoldCount", &UI_plane::GetGoldCount)
      .op("GameWin", &UI_plane::GameWin)
      .op("GameFail", &UI_plane::GameFail)
      .op("stopgame", &UI_plane::stopgame)
      .op("GOgame", &UI_plane::GOgame)
      .op("overgame", &UI_plane::overgame)
      .op("addDUN", &UI_plane::addDUN)
      .op("beginPower", &UI_plane::beginPower)
      .op("asas", &UI_plane::asas)
      .op("OnApplicationFocus", &UI_plane::OnApplicationFocus)
      .op("OnApplicationPause", &UI_plane::OnApplicationPause);
}
// Stands after the reflect template because that body exists only in this source file and can be
// implicitly instantiated only where it is visible.
SB_DEFINE_COMPONENT(UI_plane)

template <class T>
void UI_Win::reflect(T& t) {
  t.field("moneymount", &UI_Win::moneymount).field("xunhuanmount", &UI_Win::xunhuanmount).op("renturnmain", &UI_Win::renturnmain);
}
SB_DEFINE_COMPONENT(UI_Win)

template <class T>
void UI_loadUI::reflect(T& t) {
  t.field("waittime", &UI_loadUI::waittime)
      .field("time", &UI_loadUI::time)
      .field("BG", &UI_loadUI::BG)
      .field("load", &UI_loadUI::load)
      .op("beginGame", &UI_loadUI::beginGame);
}
SB_DEFINE_COMPONENT(UI_loadUI)

void UI_plane::Start() {}
void UI_plane::Update() {}
void UI_plane::GameWin() {}
void UI_plane::GameFail() {}
void UI_plane::stopgame() {}
void UI_plane::GOgame() {}
void UI_plane::overgame() {}
void UI_plane::OpenEventUI(const std::vector<int>*) {}
void UI_plane::addDUN() {}
void UI_plane::beginPower() {}
void UI_plane::asas() {}
void UI_plane::OnApplicationFocus(bool) {}
void UI_plane::OnApplicationPause(bool) {}
sb::Vec2 UI_plane::WorldToCanvasPoint(sb::Vec3) const { return {}; }
void UI_plane::SetTurnText(const std::string&) {}
float UI_plane::BarValue(float, float) { return 0; }
void UI_plane::endBattle(bool) {}

void UI_Win::Start() {}
void UI_Win::Update() {}
void UI_Win::renturnmain() {}
void UI_loadUI::Update() {}
void UI_loadUI::beginGame() {}
