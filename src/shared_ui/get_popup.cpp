/*
 * Builds the popup from a template and fills its rows by index from the lines given. Show creates
 * the object, and an overlay if there is no parent, then calls Init; from then on Update counts
 * the time and ends in Close. The ownOverlay_ flag, set in Show, tells Close which object to
 * destroy.
 */
#include "shared_ui/get_popup.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

SB_DEFINE_COMPONENT(GetPopup)

namespace {
// Above the game's screens, under the ad host's stand-ins.
constexpr int kGetOverlayOrder = 900;
}  // namespace

GetLine GetLine::gold(int amount) { return {"Art/UI/icon_gold", "x" + std::to_string(amount)}; }
GetLine GetLine::energy(int amount) { return {"Art/UI/icon_energy", "x" + std::to_string(amount)}; }
// A count of 3 gives "name x3"; a count of 1 or less gives the bare name.
GetLine GetLine::item(int equipID, const std::string& name, int count) {
  return {"EquipIcon/" + std::to_string(equipID), count > 1 ? name + " x" + std::to_string(count) : name};
}

void GetPopup::Init(const std::vector<GetLine>& lines) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool on = i < lines.size();
    if (sb::GameObject* r = rows[i].get()) r->setActive(on);
    if (!on) continue;
    // The icon and text lists may be shorter than the rows, so each is checked separately.
    if (i < icons.size())
      if (sb::Image* img = icons[i].get()) img->sprite = sb::SpriteRef{lines[i].icon};
    if (i < counts.size())
      if (sb::Text* t = counts[i].get()) t->text = lines[i].text;
  }
  if (sb::GameObject* p = panel.get())
    if (sb::RectTransform* rt = p->getComponent<sb::RectTransform>()) {
      const size_t shown = std::min(lines.size(), rows.size());
      // Two lines give 250 + 2 * 120 = 490. Lines beyond the rows add no height.
      rt->sizeDelta.y = kPanelHead + kRowPitch * static_cast<float>(shown);
    }
  if (lines.size() > rows.size())
    sb::log("GetPopup: " + std::to_string(lines.size() - rows.size()) + " lines not shown");
}

void GetPopup::Update() {
  time += engine().time().unscaledDeltaTime;
  if (time > kShowSeconds) Close();
}

void GetPopup::Close() {
  if (gameObject().destroyPending()) return;
  // Only an overlay made by Show goes with the popup; a parent given by the caller must stay.
  sb::GameObject* overlay = ownOverlay_ ? gameObject().parent() : nullptr;
  engine().destroy(overlay ? overlay : &gameObject());
}

GetPopup* GetPopup::Show(sb::Engine& engine, const std::vector<GetLine>& lines, sb::GameObject* parent) {
  if (lines.empty()) return nullptr;
  sb::log("获得 " + lines.front().text + (lines.size() > 1 ? " ..." : ""));
  // Checked before the overlay is made, so this exit leaves nothing to remove.
  if (!engine.resources().exists(kTemplate, sb::ResourceKind::Template)) {
    sb::log(std::string("GetPopup: no ") + kTemplate);
    return nullptr;
  }
  sb::GameObject* overlay = nullptr;
  if (!parent) {
    overlay = engine.createObject("GetOverlay");
    overlay->addComponent<sb::Canvas>()->sortingOrder = kGetOverlayOrder;
    overlay->dontDestroyOnLoad();
    parent = overlay;
  }
  try {
    sb::GameObject* obj = engine.instantiateLocal(kTemplate, parent);
    obj->setAsLastSibling();
    if (GetPopup* popup = obj->getComponent<GetPopup>()) {
      popup->ownOverlay_ = overlay != nullptr;
      popup->Init(lines);
      return popup;
    }
    sb::log(std::string("GetPopup: ") + kTemplate + " has no GetPopup");
    engine.destroy(obj);
  } catch (const std::exception& e) { sb::log(std::string("GetPopup: cannot show it: ") + e.what()); }
  // Only failures get here. The overlay survives scene changes, so without this an empty one would
  // remain.
  if (overlay) engine.destroy(overlay);
  return nullptr;
}
