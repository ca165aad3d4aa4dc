#pragma once
// The short "获得" popup: what just arrived (gold, energy, an item) with its amount, shown for a
// moment over the screen that paid it (the chest, the ad offers, the battle's result). It goes by
// itself after kShowSeconds of real time and takes no presses (the screen under it stays usable).
//
//   GetPopup::Show(engine(), {GetLine::gold(120), GetLine::energy(6)}, hub);
//
// With `parent` nullptr the popup gets an overlay of its own that survives a scene change, so a
// reward paid just before leaving a scene (the result panel's close) is still seen on the next one.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace sb

struct GetLine {
  std::string icon;  // sprite path
  std::string text;  // "x120", or an item's name
  static GetLine gold(int amount);
  static GetLine energy(int amount);
  static GetLine item(int equipID, const std::string& name, int count);
};

class GetPopup : public sb::Component {
  SB_COMPONENT(GetPopup, sb::Component)
 public:
  sb::ObjRef panel;              // optional: fitted to the lines shown
  std::vector<sb::ObjRef> rows;  // one row per line, hidden beyond the lines shown
  std::vector<sb::Ref<sb::Image>> icons;
  std::vector<sb::Ref<sb::Text>> counts;
  float time = 0;  // real seconds shown so far

  static constexpr const char* kTemplate = "Tips/UIGetTips";
  static constexpr float kShowSeconds = 1.6f;
  // Panel height: the header part and one row's pitch (the rows hang from the panel's top).
  static constexpr float kPanelHead = 250, kRowPitch = 120;

  void Init(const std::vector<GetLine>& lines);
  void Update() override;
  void Close();

  // Nothing is shown for an empty list. Returns nullptr (logged) when the template is missing.
  static GetPopup* Show(sb::Engine& engine, const std::vector<GetLine>& lines, sb::GameObject* parent);

  template <class T>
  static void reflect(T& t) {
    t.field("panel", &GetPopup::panel)
        .field("rows", &GetPopup::rows)
        .field("icons", &GetPopup::icons)
        .field("counts", &GetPopup::counts)
        .field("time", &GetPopup::time)
        .op("Close", &GetPopup::Close);
  }

 private:
  bool ownOverlay_ = false;
};
