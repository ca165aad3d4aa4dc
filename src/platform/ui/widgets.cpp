/*
 * Takes presses, drags and code calls for the interface controls, changes their state, and keeps
 * graphics in step with it. The value setters return early when nothing changes; otherwise they
 * store the state and update the visuals before running data bindings and then code listeners, so
 * a handler reads the new state. Toggles and groups refer to each other, and joined_ records which
 * group a toggle has registered with. The drop-down builds its option list from ordinary objects
 * and buttons, whose listeners call back into it.
 */
#include "platform/ui/widgets.h"

#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"

namespace sb {

SB_DEFINE_COMPONENT(Button)
SB_DEFINE_COMPONENT(ToggleGroup)
SB_DEFINE_COMPONENT(Toggle)
SB_DEFINE_COMPONENT(Slider)
SB_DEFINE_COMPONENT(Dropdown)

// ---- Button ---------------------------------------------------------------------------------

void Button::Awake() {
  if (!targetGraphic) targetGraphic = getComponent<Image>();
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (AudioSystem* a = engine().system<AudioSystem>()) a->playClick();
  invokeBindings(engine(), onClick, "");
  // A handler may add or remove listeners; run the ones present at the click.
  for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) listeners_[i]();
}

// The tint is rewritten on each call, so one set elsewhere on the target graphic does not last.
// Being disabled wins over being pressed.
void Button::LateUpdate() {
  if (Image* img = targetGraphic.get()) {
    img->tint = !interactable ? disabledColor : (pressed_ ? pressedColor : Color::white());
  }
}

// ---- Toggle group ---------------------------------------------------------------------------

void ToggleGroup::add(Toggle& t) {
  // Toggles call this from Awake, LateUpdate and setIsOn, so a repeated add must not create a
  // second entry.
  for (auto& r : toggles_)
    if (r.get() == &t) return;
  toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
  // Also drops references whose toggle is gone, so dead entries do not pile up.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& r) { return !r || r.get() == &t; }),
                 toggles_.end());
}

void ToggleGroup::notifyToggleOn(Toggle& on) {
  // Indexed, with the size read again each round, because setIsOn runs handlers that may change
  // toggles_ and would invalidate an iterator. Switching off does not call back into the group, so
  // this does not recurse.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i].get();
    if (t && t != &on && t->isOn) t->setIsOn(false);
  }
}

bool ToggleGroup::anyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn) return true;
  return false;
}

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::Awake() {
  if (ToggleGroup* g = group.get()) {
    g->add(*this);
    joined_ = g;
  }
}

void Toggle::OnDestroy() {
  // Uses joined_ rather than group, since group may have been reassigned after the toggle
  // registered.
  if (ToggleGroup* g = joined_.get()) g->remove(*this);
}

void Toggle::LateUpdate() {
  // Joining late: the group was set from code after the toggle woke.
  if (group.get() != joined_.get()) {
    if (ToggleGroup* old = joined_.get()) old->remove(*this);
    // Copied even when group is null: a toggle whose group was cleared leaves the old one and then
    // counts as settled.
    joined_ = group;
    if (ToggleGroup* g = group.get()) g->add(*this);
  }
  // Catches isOn being written directly, as a field, without a setter.
  if (GameObject* g = graphic.get())
    if (g->activeSelf() != isOn) g->setActive(isOn);
}

// Neither the handlers nor the group hear of this, so the other members keep their state.
void Toggle::setIsOnWithoutNotify(bool on) {
  isOn = on;
  if (GameObject* g = graphic.get()) g->setActive(on);
}

void Toggle::setIsOn(bool on) {
  if (isOn == on) return;
  setIsOnWithoutNotify(on);
  if (on) {
    if (ToggleGroup* g = group.get()) {
      if (joined_.get() != g) {
        joined_ = g;
        g->add(*this);
      }
      // The others go off before this toggle's own handlers run. With A on, switching B on sets
      // B.isOn, then switches A off and runs A's handlers, and only then runs B's.
      g->notifyToggleOn(*this);
    }
  }
  changed();
}

void Toggle::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  ToggleGroup* g = group.get();
  // Refused before the click sound, so the press stays silent. Only clicks are held to this;
  // setIsOn(false) from code still switches the toggle off.
  if (isOn && g && !g->allowSwitchOff) return;
  if (AudioSystem* a = engine().system<AudioSystem>()) a->playClick();
  setIsOn(!isOn);
}

void Toggle::changed() {
  invokeBindings(engine(), onValueChanged, isOn ? "true" : "false");
  for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) listeners_[i](isOn);
}

// ---- Slider ---------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed bounds work too: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6. The clamp
  // covers a value written directly outside the range.
  return clampf((value - minValue) / (maxValue - minValue), 0, 1);
}

void Slider::setValue(float v) {
  // The bounds are sorted first because maxValue may be the smaller one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = clampf(v, lo, hi);
  if (v == value) return;
  value = v;
  applyVisuals();
  invokeBindings(engine(), onValueChanged, std::to_string(value));
  for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) listeners_[i](value);
}

void Slider::applyVisuals() {
  float t = normalizedValue();
  // An unknown direction string acts as left to right. Only the anchors along the chosen axis are
  // written. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits
  // at 0.25 or 0.75.
  bool vertical = direction == "BottomToTop" || direction == "TopToBottom";
  bool reverse = direction == "RightToLeft" || direction == "TopToBottom";
  int axis = vertical ? 1 : 0;
  auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  if (GameObject* f = fillRect.get()) {
    if (RectTransform* rt = f->getComponent<RectTransform>()) {
      set(rt->anchorMin, axis, reverse ? 1 - t : 0);
      set(rt->anchorMax, axis, reverse ? 1 : t);
    }
  }
  if (GameObject* h = handleRect.get()) {
    if (RectTransform* rt = h->getComponent<RectTransform>()) {
      float p = reverse ? 1 - t : t;
      set(rt->anchorMin, axis, p);
      set(rt->anchorMax, axis, p);
    }
  }
}

void Slider::setFromPointer(const PointerEventData& e) {
  if (!interactable) return;
  UINode n = layoutOf(gameObject());
  Vec2 local = n.toLocal(e.canvasPosition);
  bool vertical = direction == "BottomToTop" || direction == "TopToBottom";
  bool reverse = direction == "RightToLeft" || direction == "TopToBottom";
  float lo = vertical ? n.rmin.y : n.rmin.x, hi = vertical ? n.rmax.y : n.rmax.x;
  // With a rectangle from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 once
  // reversed. An empty rectangle gives 0, and the clamp holds a drag past either end at that end.
  float p = hi > lo ? ((vertical ? local.y : local.x) - lo) / (hi - lo) : 0;
  p = clampf(p, 0, 1);
  if (reverse) p = 1 - p;
  setValue(minValue + p * (maxValue - minValue));
}

// ---- Dropdown -------------------------------------------------------------------------------

void Dropdown::refreshShownValue() {
  if (Text* t = captionText.get()) {
    // An index outside the options, including any index into an empty list, shows a blank caption.
    t->text = value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
  }
}

void Dropdown::setValueWithoutNotify(int v) {
  value = v;
  refreshShownValue();
}

void Dropdown::setValue(int v) {
  if (v == value) return;
  setValueWithoutNotify(v);
  invokeBindings(engine(), onValueChanged, std::to_string(value));
  for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) listeners_[i](value);
}

void Dropdown::hide() {
  if (GameObject* l = list_.get()) engine().destroy(l);
  list_.reset();
}

void Dropdown::show() {
  if (list_ || !isActiveAndEnabled()) return;
  // The list goes on top of everything of this interface tree: last child of its root.
  GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  Engine& e = engine();
  GameObject* blocker = e.createObject("DropdownList", root);
  blocker->addComponent<RectTransform>()->stretch();
  Image* shade = blocker->addComponent<Image>();
  shade->color = {0, 0, 0, 0.01f};
  Button* closer = blocker->addComponent<Button>();
  // With no target graphic, the button's LateUpdate has nothing to tint.
  closer->targetGraphic.reset();
  // The listeners hold a reference instead of a bare pointer and check it when pressed, since the
  // selector may be gone by then.
  Ref<Dropdown> self(this);
  closer->addListener([self] {
    if (Dropdown* d = self.get()) d->hide();
  });

  // The panel right below the selector, in canvas units.
  UINode mine = layoutOf(gameObject());
  Vec2 lo, hi;
  mine.canvasRect(lo, hi);
  // Five options of 90 need 450. With the selector's lower edge at 600 the panel hangs from 600
  // down to 150; at 300 it would end at -150, so it opens upwards.
  float h = itemHeight * static_cast<float>(options.size());
  float top = lo.y;
  if (top - h < 0) top = std::min(1920.0f, hi.y + h);  // no room below: open upwards
  GameObject* panel = e.createObject("Panel", blocker);
  auto* prt = panel->addComponent<RectTransform>();
  // Anchored to the blocker's lower left corner with the pivot at its own top left, so
  // anchoredPosition is the panel's top left corner.
  prt->anchorMin = prt->anchorMax = {0, 0};
  prt->pivot = {0, 1};
  prt->anchoredPosition = {lo.x, top};
  prt->sizeDelta = {hi.x - lo.x, h};
  panel->addComponent<Image>()->color = listColor;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = e.createObject("Item" + std::to_string(i), panel);
    auto* irt = item->addComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    // Rows hang from the panel's top edge: at height 90, row 2 starts at -180.
    irt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    irt->sizeDelta = {0, itemHeight};
    Image* bg = item->addComponent<Image>();
    bg->color = static_cast<int>(i) == value ? Color{1, 1, 1, 0.18f} : Color{1, 1, 1, 0.0f};
    Button* b = item->addComponent<Button>();
    int index = static_cast<int>(i);
    b->addListener([self, index] {
      if (Dropdown* d = self.get()) {
        // Closing first lets a value handler find the list closed and open it again without this
        // listener shutting it afterwards.
        d->hide();
        d->setValue(index);
      }
    });
    GameObject* label = e.createObject("Label", item);
    label->addComponent<RectTransform>()->stretch();
    Text* t = label->addComponent<Text>();
    t->text = options[i];
    t->fontSize = itemFontSize;
    t->color = itemTextColor;
  }
  list_ = blocker;
}

}  // namespace sb
