#pragma once
// UI_planeqhua: the plane strengthen screen (scene "palneqhua"). It shows one of the three ships
// with its attack, defence and hit points as kept in the preference store, and raises them with
// hearts, or its appearance grade with diamonds, after a confirmation panel.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/resources_types.h"
#include "state/records.h"

namespace sb {
class Image;
class PrefStore;
class Slider;
class Text;
}  // namespace sb

// One of the strengthen screen's upgrades: what it costs and what it raises.
struct PlaneUpgrade {
  const char* currency = nullptr;  // preference key of the currency paid
  int price = 0;
  std::string key;                 // value raised
  int step = 0;
};
// The upgrade of kind 1 (attack), 2 (defence), 3 (hit points), 4 (appearance) for ship n; an
// unknown kind has no currency.
PlaneUpgrade planeUpgrade(int kind, int ship);

enum class PlaneUpgradeResult { Bought, Short, Full, Unknown, NotSaved };
// Pays and raises in one transaction: Short when the balance is below the price, Full when the
// value would leave the int range, NotSaved when the store cannot keep it (a full disk); in each
// case nothing changes.
PlaneUpgradeResult buyPlaneUpgrade(sb::PrefStore& prefs, int kind, int ship);

// What the confirmation names: "战机1 攻击 +1，花费 200 爱心" (the ship, what is bought, its price);
// empty for an unknown kind.
std::string planeUpgradeText(int kind, int ship);

// "Ten divided by the defence, cut to two decimals" as the screen shows it; "--" without defence.
std::string planeDefenceText(long long defence);

class UI_planeqhua : public sb::Component {
  SB_COMPONENT(UI_planeqhua, sb::Component)
 public:
  static UI_planeqhua* instance;  // the open strengthen screen

  int STATE = 1;  // ship shown, 1 to 3
  std::vector<sb::SpriteRef> SpriteRendererone, SpriteRenderertwo, SpriteRendererthree;  // by grade
  sb::Ref<sb::Image> dangqian;             // current ship picture
  std::vector<sb::Ref<sb::Slider>> shuxing;  // attack, defence, hit points
  int player = 0;                          // not used
  PlayerData playerdata;                   // table row of the ship shown
  sb::Ref<sb::Text> xinxintext, zhuanshi;  // hearts, diamonds
  sb::Ref<sb::Text> Textgongji, Textgongsu, Textgonglift;  // attack, 10 / defence, hit points
  int i = 0;                               // not used
  int dsds = 0;                            // appearance grade read this frame
  int qianghuaquerenM = 0;                 // pending upgrade kind
  sb::ObjRef qianghuaquerenUI;             // confirmation panel
  sb::Ref<sb::Text> confirmText;           // optional: names what is bought and its price

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void choicechang();
  void changplaner();
  void changplanel();
  void qianghua(int a);
  void qianghuaqueren();
  void qianghuaquerenquxiao();
  void renturnXZplayer();

  template <class T>
  static void reflect(T& t) {
    t.field("STATE", &UI_planeqhua::STATE)
        .field("SpriteRendererone", &UI_planeqhua::SpriteRendererone)
        .field("SpriteRenderertwo", &UI_planeqhua::SpriteRenderertwo)
        .field("SpriteRendererthree", &UI_planeqhua::SpriteRendererthree)
        .field("dangqian", &UI_planeqhua::dangqian)
        .field("shuxing", &UI_planeqhua::shuxing)
        .field("player", &UI_planeqhua::player)
        .field("playerdata", &UI_planeqhua::playerdata)
        .field("xinxintext", &UI_planeqhua::xinxintext)
        .field("zhuanshi", &UI_planeqhua::zhuanshi)
        .field("Textgongji", &UI_planeqhua::Textgongji)
        .field("Textgongsu", &UI_planeqhua::Textgongsu)
        .field("Textgonglift", &UI_planeqhua::Textgonglift)
        .field("i", &UI_planeqhua::i)
        .field("dsds", &UI_planeqhua::dsds)
        .field("qianghuaquerenM", &UI_planeqhua::qianghuaquerenM)
        .field("qianghuaquerenUI", &UI_planeqhua::qianghuaquerenUI)
        .field("confirmText", &UI_planeqhua::confirmText)
        .op("choicechang", &UI_planeqhua::choicechang)
        .op("changplaner", &UI_planeqhua::changplaner)
        .op("changplanel", &UI_planeqhua::changplanel)
        .op("qianghua", &UI_planeqhua::qianghua)
        .op("qianghuaqueren", &UI_planeqhua::qianghuaqueren)
        .op("qianghuaquerenquxiao", &UI_planeqhua::qianghuaquerenquxiao)
        .op("renturnXZplayer", &UI_planeqhua::renturnXZplayer);
  }

 private:
  // Shows the saved values. The store only changes through this screen while it is open, so the
  // view is refreshed after each change instead of reading the store every frame.
  void refreshView();
  void setPanel(bool shown);
  const std::vector<sb::SpriteRef>& pictures(int ship) const;
  bool dirty_ = true;
};
