#pragma once
// Interactive widgets: button, toggle and toggle group, slider, drop-down selector.
// Handlers come from data (bindings) or from code (listeners); data handlers run first.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/binding.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace sb {

class Button : public Component, public PointerTarget {
  SB_COMPONENT(Button, Component)
 public:
  bool interactable = true;
  std::vector<UIBinding> onClick;
  Ref<Image> targetGraphic;  // default: the Image on the same object
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  // Runs the handlers as a click does (when interactable).
  void click();
  bool pressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { pressed_ = false; }

  bool takesPress() const override { return true; }
  void pointerDown(const PointerEventData&) override { pressed_ = interactable; }
  void pointerUp(const PointerEventData&) override { pressed_ = false; }
  void pointerClick(const PointerEventData&) override { click(); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Button, interactable, onClick, targetGraphic, pressedColor, disabledColor).op("Click", &Button::click);
  }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

class Toggle;

// At most one toggle of the group is on; with `allowSwitchOff` false the one that is on cannot be
// switched off by clicking it.
class ToggleGroup : public Component {
  SB_COMPONENT(ToggleGroup, Component)
 public:
  bool allowSwitchOff = false;
  // Switches every other member off (with notification).
  void notifyToggleOn(Toggle& on);
  void add(Toggle& t);
  void remove(Toggle& t);
  bool anyTogglesOn() const;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, ToggleGroup, allowSwitchOff);
  }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Component, public PointerTarget {
  SB_COMPONENT(Toggle, Component)
 public:
  bool isOn = false;
  bool interactable = true;
  Ref<ToggleGroup> group;
  ObjRef graphic;  // shown while on (the check mark)
  std::vector<UIBinding> onValueChanged;

  void addListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  // Changes the state; handlers run when it changed.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // What a click does.
  void click();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  bool takesPress() const override { return true; }
  void pointerClick(const PointerEventData&) override { click(); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Toggle, isOn, interactable, group, graphic, onValueChanged)
        .op("Click", &Toggle::click)
        .op("SetIsOn", &Toggle::setIsOn);
  }

 private:
  void changed();
  std::vector<std::function<void(bool)>> listeners_;
  Ref<ToggleGroup> joined_;
};

// A bar showing `value` between `minValue` and `maxValue` by stretching `fillRect` over that part
// of its parent. With `interactable` the player may drag it; the game's bars are display only.
class Slider : public Component, public PointerTarget {
  SB_COMPONENT(Slider, Component)
 public:
  float value = 0;
  float minValue = 0, maxValue = 1;
  ObjRef fillRect;
  ObjRef handleRect;
  std::string direction = "LeftToRight";  // "RightToLeft", "BottomToTop", "TopToBottom"
  bool interactable = false;
  std::vector<UIBinding> onValueChanged;

  void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
  void setValue(float v);  // clamped; handlers run when it changed
  float normalizedValue() const;
  // Puts the fill and handle where the value says (also done every frame).
  void applyVisuals();

  void LateUpdate() override { applyVisuals(); }
  void Start() override { applyVisuals(); }

  bool takesPress() const override { return interactable; }
  bool takesDrag() const override { return interactable; }
  void pointerDown(const PointerEventData& e) override { setFromPointer(e); }
  void drag(const PointerEventData& e) override { setFromPointer(e); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Slider, value, minValue, maxValue, fillRect, handleRect, direction, interactable, onValueChanged)
        .op("SetValue", &Slider::setValue);
  }

 private:
  void setFromPointer(const PointerEventData& e);
  std::vector<std::function<void(float)>> listeners_;
};

// A selector showing the chosen option in `captionText`; a press opens the option list over the
// interface, choosing one sets `value` and runs the handlers when it changed.
class Dropdown : public Component, public PointerTarget {
  SB_COMPONENT(Dropdown, Component)
 public:
  std::vector<std::string> options;
  int value = 0;
  bool interactable = true;
  Ref<Text> captionText;
  std::vector<UIBinding> onValueChanged;
  float itemHeight = 90;
  int itemFontSize = 36;
  Color listColor{0.12f, 0.14f, 0.22f, 0.96f};
  Color itemTextColor = Color::white();

  void addListener(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  void setValue(int v);
  void setValueWithoutNotify(int v);
  void show();  // opens the option list
  void hide();
  bool expanded() const { return static_cast<bool>(list_); }
  GameObject* listObject() const { return list_.get(); }
  void refreshShownValue();

  void Awake() override { refreshShownValue(); }
  void Start() override { refreshShownValue(); }
  void OnDisable() override { hide(); }
  void OnDestroy() override { hide(); }

  bool takesPress() const override { return true; }
  void pointerClick(const PointerEventData&) override {
    if (interactable) show();
  }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Dropdown, options, value, interactable, captionText, onValueChanged, itemHeight, itemFontSize,
              listColor, itemTextColor)
        .op("Show", &Dropdown::show)
        .op("SetValue", &Dropdown::setValue);
  }

 private:
  std::vector<std::function<void(int)>> listeners_;
  ObjRef list_;
};

}  // namespace sb
