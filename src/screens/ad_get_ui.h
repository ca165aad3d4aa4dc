#pragma once
// The popup that grants gold or energy for a rewarded video ("AdGetUI/AdGetUI"), opened by the
// hub's gold and energy offers. Its ad button asks for a video; only a video watched to the end
// (Message) pays. Closing it grants nothing.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace sb
class Main;

class AdGetUI : public sb::Component {
  SB_COMPONENT(AdGetUI, sb::Component)
 public:
  sb::Ref<sb::Button> ad;
  sb::Ref<sb::Button> close;
  sb::Ref<sb::Text> goldcount;   // "x{0}"; its parent object shown only for gold above 0
  sb::Ref<sb::Text> engrycount;  // "x{0}"; likewise for energy
  sb::Ref<sb::Text> hint;        // optional: the line over the amounts
  std::vector<sb::ObjRef> scaleObj;
  int gold = 0;
  int engry = 0;
  sb::Ref<Main> parent;

  static constexpr const char* kTemplate = "AdGetUI/AdGetUI";

  // A new popup under `parent`; nullptr (logged) when the template cannot be made.
  static AdGetUI* Open(sb::Engine& engine, sb::GameObject* parent);

  void Init(int goldCount, int engry, Main* main);
  // Why the offer opened by itself ("能量不足"), in place of the usual line over the amounts.
  void ShowReason(const std::string& reason);
  void Start() override;
  void AdGet();
  // The video was watched to the end: pay and close.
  void Message();
  void Close();

  template <class T>
  static void reflect(T& t);

 private:
  bool done_ = false;
};
