/*
 * Lets the player page through three ships and raise their saved values for hearts or diamonds.
 * planeUpgrade supplies the price, key and step to both the confirmation text and the purchase, so
 * the two agree. qianghua remembers the kind and opens the panel, and qianghuaqueren buys it for
 * the ship in STATE. Changes set dirty_, and the next Update redraws the view from the preference
 * store.
 */
#include "screens/ui_planeqhua.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/plane_keys.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(UI_planeqhua)

UI_planeqhua* UI_planeqhua::instance = nullptr;

namespace {
constexpr int kHeartPrice = 200;
constexpr int kDiamondPrice = 2000;
}  // namespace

// Kinds 1 to 3 cost hearts and kind 4 costs diamonds: kind 2 for ship 3 is 200 hearts for 5 more
// defence. Another kind gives an empty record, which callers recognise by its null currency. The
// ship number goes into the key unchecked.
PlaneUpgrade planeUpgrade(int kind, int ship) {
  switch (kind) {
    case 1: return {plane_keys::kHearts, kHeartPrice, plane_keys::attack(ship), 1};
    case 2: return {plane_keys::kHearts, kHeartPrice, plane_keys::defence(ship), 5};
    case 3: return {plane_keys::kHearts, kHeartPrice, plane_keys::life(ship), 3};
    case 4: return {plane_keys::kDiamonds, kDiamondPrice, plane_keys::grade(ship), 1};
    default: return {};
  }
}

// All refusals come before the first write. A balance equal to the price is enough: 200 hearts buy
// one attack step and leave 0.
PlaneUpgradeResult buyPlaneUpgrade(sb::PrefStore& prefs, int kind, int ship) {
  const PlaneUpgrade u = planeUpgrade(kind, ship);
  if (!u.currency) return PlaneUpgradeResult::Unknown;
  const int64_t balance = prefs.getInt(u.currency);
  if (balance < u.price) return PlaneUpgradeResult::Short;
  const int64_t value = prefs.getInt(u.key);
  // Keeps the raised value within int range: with a step of 5, INT_MAX - 5 can still be raised and
  // anything higher is refused without payment.
  if (value > INT_MAX - u.step) return PlaneUpgradeResult::Full;
  // The raised value is written before the new balance, both in one transaction.
  try {
    // Nothing counts until commit, so a failed save cannot take the price without giving the step.
    sb::PrefTransaction tx(prefs);
    prefs.setInt(u.key, value + u.step);
    prefs.setInt(u.currency, balance - u.price);
    tx.commit();
  } catch (const sb::PrefError& e) {
    sb::log(std::string("plane strengthen: not saved, nothing changed: ") + e.what());
    return PlaneUpgradeResult::NotSaved;
  }
  return PlaneUpgradeResult::Bought;
}

std::string planeUpgradeText(int kind, int ship) {
  const PlaneUpgrade u = planeUpgrade(kind, ship);
  if (!u.currency) return "";
  // Indexed by kind, with an unused entry at 0. Unknown kinds have returned above, so the index
  // stays within 1..4.
  static constexpr const char* kWhat[] = {"", "攻击", "防御", "生命", "外观升级"};
  std::string what = kWhat[kind];
  if (kind != 4) what += " +" + std::to_string(u.step);
  // Compares the text of the key, not the pointers. Kind 1 for ship 2 reads "战机2 攻击 +1，花费 200 爱心".
  const char* currency = u.currency == std::string(plane_keys::kHearts) ? "爱心" : "钻石";
  return "战机" + std::to_string(ship) + " " + what + "，花费 " + std::to_string(u.price) + " " + currency;
}

std::string planeDefenceText(long long defence) {
  // Also keeps the division below from dividing by zero.
  if (defence == 0) return "--";
  // 10 / defence x 100, truncated, / 100: two decimals cut, not rounded.
  const double cut = std::trunc(10.0 / static_cast<double>(defence) * 100.0) / 100.0;
  std::string s = std::to_string(cut);  // "0.330000"
  // Defence 30 gives "0.330000" and then "0.33"; defence 5 gives "2.000000", then "2.", and the
  // next line drops the point. The point stops the trimming, so "10.000000" does not shrink to
  // "1".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative quotient is cut to minus zero: defence -2000 would otherwise read "-0".
  return s == "-0" ? "0" : s;
}

void UI_planeqhua::Start() {
  instance = this;
  choicechang();
}

void UI_planeqhua::OnDestroy() {
  // Cleared only if it still points here, so destroying an older screen does not drop a newer one.
  if (instance == this) instance = nullptr;
}

void UI_planeqhua::Update() {
  if (dirty_) refreshView();
}

void UI_planeqhua::choicechang() {
  if (const GameManager* gm = GameManager::Instance)
    if (const PlayerData* row = gm->findPlayerData(STATE)) playerdata = *row;
  // Attack, defence, hit points: the same order as in refreshView, since both fill the same
  // sliders. If the table has no row for the ship, the previous playerdata is used.
  const float values[3] = {static_cast<float>(playerdata.Atk), playerdata.Def, static_cast<float>(playerdata.HP)};
  for (size_t k = 0; k < shuxing.size() && k < 3; ++k)
    if (sb::Slider* s = shuxing[k].get()) s->setValue(values[k]);
  dirty_ = true;  // the saved values replace the table's on the next frame
}

void UI_planeqhua::changplaner() {
  // Wraps around: after ship 3 comes 1, and changplanel goes from 1 back to 3.
  STATE = STATE >= plane_keys::kShips ? 1 : STATE + 1;
  choicechang();
  sb::log(std::to_string(STATE));
}

void UI_planeqhua::changplanel() {
  STATE = STATE <= 1 ? plane_keys::kShips : STATE - 1;
  choicechang();
  sb::log(std::to_string(STATE));
}

// Nothing is paid yet; the kind waits in qianghuaquerenM until the panel is confirmed.
void UI_planeqhua::qianghua(int a) {
  qianghuaquerenM = a;
  if (sb::Text* t = confirmText.get()) t->text = planeUpgradeText(a, STATE);
  setPanel(true);
}

void UI_planeqhua::qianghuaqueren() {
  if (engine().hasPrefs()) {
    const PlaneUpgradeResult r = buyPlaneUpgrade(engine().prefs(), qianghuaquerenM, STATE);
    if (r == PlaneUpgradeResult::Full) sb::log("plane strengthen: value already at its limit");
    if (r == PlaneUpgradeResult::NotSaved && GameManager::Instance)
      GameManager::Instance->Notify(GameManager::kSaveFailedTip);
  }
  // The panel closes whatever the result, and the redraw shows the balances as they are now saved.
  setPanel(false);
  dirty_ = true;
}

void UI_planeqhua::qianghuaquerenquxiao() { setPanel(false); }

void UI_planeqhua::renturnXZplayer() { engine().loadScene("ChiocePlane"); }

void UI_planeqhua::setPanel(bool shown) {
  if (sb::GameObject* panel = qianghuaquerenUI.get()) panel->setActive(shown);
}

const std::vector<sb::SpriteRef>& UI_planeqhua::pictures(int ship) const {
  // Any ship number other than 1 or 2 uses the third set.
  return ship == 1 ? SpriteRendererone : ship == 2 ? SpriteRenderertwo : SpriteRendererthree;
}

void UI_planeqhua::refreshView() {
  // Cleared before the early return, so without a preference store the redraw is not retried each
  // frame.
  dirty_ = false;
  if (!engine().hasPrefs()) return;
  const sb::PrefStore& prefs = engine().prefs();
  const int n = STATE;
  const int64_t atk = prefs.getInt(plane_keys::attack(n));
  const int64_t def = prefs.getInt(plane_keys::defence(n));
  const int64_t life = prefs.getInt(plane_keys::life(n));
  if (sb::Text* t = Textgonglift.get()) t->text = std::to_string(life);
  if (sb::Text* t = Textgongji.get()) t->text = std::to_string(atk);
  // The text shows 10 divided by the defence, while the slider below gets the saved value itself.
  if (sb::Text* t = Textgongsu.get()) t->text = planeDefenceText(def);
  if (sb::Text* t = xinxintext.get()) t->text = std::to_string(prefs.getInt(plane_keys::kHearts));
  if (sb::Text* t = zhuanshi.get()) t->text = std::to_string(prefs.getInt(plane_keys::kDiamonds));
  const float values[3] = {static_cast<float>(atk), static_cast<float>(def), static_cast<float>(life)};
  for (size_t k = 0; k < shuxing.size() && k < 3; ++k)
    if (sb::Slider* s = shuxing[k].get()) s->setValue(values[k]);
  const int64_t grade = prefs.getInt(plane_keys::grade(n));
  // The stored grade is 64 bits wide; limiting it first keeps a huge value from wrapping into the
  // valid range 0..3.
  dsds = static_cast<int>(std::clamp<int64_t>(grade, INT_MIN, INT_MAX));
  const std::vector<sb::SpriteRef>& pics = pictures(n);
  // A grade outside 0..3, or one without a picture in the list, leaves the current picture in
  // place.
  if (dsds >= 0 && dsds <= 3 && static_cast<size_t>(dsds) < pics.size())
    if (sb::Image* img = dangqian.get()) img->sprite = pics[static_cast<size_t>(dsds)];
}
