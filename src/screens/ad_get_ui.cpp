/*
 * Offers gold or energy for a watched video and pays it into the game state. Open builds the popup
 * from its template, Init fills in the amounts, Start wires the buttons and the panel stack, AdGet
 * requests the video and Message pays. Message and Close share done_, so whichever runs first ends
 * the popup and later calls do nothing.
 */
#include "screens/ad_get_ui.h"

#include <exception>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/widgets.h"
#include "screens/hub_ads.h"
#include "screens/main_hub.h"
#include "shared_ui/get_popup.h"
#include "shared_ui/screen_fit.h"
#include "state/game_manager.h"
#include "state/purchase.h"

template <class T>
void AdGetUI::reflect(T& t) {
  t.field("ad", &AdGetUI::ad)
      .field("close", &AdGetUI::close)
      .field("goldcount", &AdGetUI::goldcount)
      .field("engrycount", &AdGetUI::engrycount)
      .field("hint", &AdGetUI::hint)
      .field("scaleObj", &AdGetUI::scaleObj)
      .field("gold", &AdGetUI::gold)
      .field("engry", &AdGetUI::engry)
      .field("parent", &AdGetUI::parent)
      .op("AdGet", &AdGetUI::AdGet)
      .op("Message", &AdGetUI::Message)
      .op("Close", &AdGetUI::Close);
}
SB_DEFINE_COMPONENT(AdGetUI)

namespace {

// Hides the whole row when there is nothing to give, or just the label if it has no parent: 5
// reads "x5", 0 shows no row.
void showAmount(const sb::Ref<sb::Text>& label, int amount) {
  sb::Text* t = label.get();
  if (!t) return;
  t->text = "x" + std::to_string(amount);
  sb::GameObject* row = t->gameObject().parent();
  (row ? row : &t->gameObject())->setActive(amount > 0);
}

}  // namespace

AdGetUI* AdGetUI::Open(sb::Engine& engine, sb::GameObject* parent) {
  try {
    sb::GameObject* obj = engine.instantiateLocal(kTemplate, parent);
    obj->setAsLastSibling();
    if (AdGetUI* popup = obj->getComponent<AdGetUI>()) return popup;
    // A template without the component would leave a panel nobody controls, so it is removed and
    // the caller gets nullptr, as after a failed instantiate.
    engine.destroy(obj);
    sb::log(std::string("AdGetUI: ") + kTemplate + " has no AdGetUI");
  } catch (const std::exception& e) {
    sb::log(std::string("AdGetUI: cannot open the offer: ") + e.what());
  }
  return nullptr;
}

void AdGetUI::Init(int goldCount, int engryCount, Main* main) {
  gold = goldCount;
  engry = engryCount;
  parent = main;
  showAmount(goldcount, gold);
  showAmount(engrycount, engry);
}

void AdGetUI::ShowReason(const std::string& reason) {
  if (sb::Text* t = hint.get()) {
    t->text = reason + "，看视频可立即补充";
    t->color = sb::Color{1, 0.55f, 0.45f, 1};
  }
}

void AdGetUI::Start() {
  applyScreenFit(scaleObj);
  // The callbacks hold a Ref and test it on each call, because they may outlive the popup.
  sb::Ref<AdGetUI> self(this);
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (AdGetUI* p = self.get()) p->Close();
  });
  if (sb::Button* b = close.get())
    b->addListener([self] {
      if (AdGetUI* p = self.get()) p->Close();
    });
  if (sb::Button* b = ad.get())
    b->addListener([self] {
      if (AdGetUI* p = self.get()) p->AdGet();
    });
}

void AdGetUI::AdGet() {
  if (done_) return;
  // done_ stays false while the video is requested, so the popup can still be closed if no reward
  // comes.
  requestRewardedAd(HubReward::gold, *this);
}

void AdGetUI::Message() {
  if (done_) return;
  // Set before paying, so a repeated report cannot pay twice. The popup ends here even if the
  // purchase fails.
  done_ = true;
  if (GameManager* gm = GameManager::Instance) {
    // Rewards are not capped: energy may go above 12.
    const int g = gold, e = engry;
    PurchaseResult r = Purchase("ad reward")
                           .apply([g, e](GameManager& m) {
                             if (g != 0) m.AddGold(g);
                             if (e != 0) m.AddEngry(e);
                           })
                           .Buy(*gm);
    if (r.ok) {
      std::vector<GetLine> lines;
      if (g > 0) lines.push_back(GetLine::gold(g));
      if (e > 0) lines.push_back(GetLine::energy(e));
      // Placed under the parent, since this popup's own object is destroyed below.
      GetPopup::Show(engine(), lines, gameObject().parent());
    }
  }
  if (Main* hub = parent.get()) {
    if (gold <= 0)
      hub->Refresh();
    else
      hub->RefreshAdGet();
  }
  engine().destroy(&gameObject());
}

void AdGetUI::Close() {
  if (done_) return;
  done_ = true;
  engine().destroy(&gameObject());
}
