// The plane select and strengthen screens: the currency top-up, the upgrades paid in hearts and
// diamonds, the ship switch and the pictures by grade, all through the preference store.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/plane_keys.h"
#include "screens/ui_chioce_plane.h"
#include "screens/ui_planeqhua.h"
#include "support/enemy_fixture.h"
#include "support/full_disk.h"
#include "support/test_engine.h"

using enemy_testing::BattleWorld;
namespace keys = plane_keys;

namespace {

// Tests ship upgrades at two levels: the purchase and text functions directly, and the two screens
// as components in a small battle world. The screens work in engine frames, so a case saves its
// values, steps a frame, calls button handlers and steps again before reading labels or pictures.
// The preference store is the common state, holding the balances and each ship's attack, defence,
// life and grade. StrengthenScreen assembles its screen by hand rather than from a scene.
constexpr float kPlaneFrame = 1.0f / 60;

// The first frame sets both balances to 555. The later call replaces them instead of adding: 17
// hearts become 5200, not 5217.
TEST(PlaneSelectTest, TopUpGives555TheFirstTimeAnd5200Afterwards) {
  BattleWorld w;
  sb::PrefStore& prefs = w.engine().prefs();
  UI_ChiocePlane* screen = w.engine().createObject("select")->addComponent<UI_ChiocePlane>();
  w.engine().step(kPlaneFrame);
  EXPECT_EQ(prefs.getInt(keys::kHearts), 555);
  EXPECT_EQ(prefs.getInt(keys::kDiamonds), 555);
  prefs.setInt(keys::kHearts, 17);  // spent some
  screen->dedaoxinxinzshishuliang();
  EXPECT_EQ(prefs.getInt(keys::kHearts), 5200);
  EXPECT_EQ(prefs.getInt(keys::kDiamonds), 5200);
}

TEST(PlaneSelectTest, ConfirmPressedTwiceWithinASecondGoesIntoBattleOnce) {
  BattleWorld w;
  // Minimal assets written for this case: one is the object a press creates, the other the scene
  // it leads to.
  w.te.writeAsset("UIvoice/UIananniu.json", R"({"name":"click"})");
  w.te.writeAsset("Scenes/MainUI.json", R"({"objects":[{"name":"battle"}]})");
  UI_ChiocePlane* screen = w.engine().createObject("select")->addComponent<UI_ChiocePlane>();
  w.engine().step(kPlaneFrame);
  screen->powerdownOK();
  w.engine().step(kPlaneFrame);
  screen->powerdownOK();
  int clicks = 0;
  // An accepted press leaves a root object named "click", so counting them counts the accepted
  // presses.
  for (sb::GameObject* o : w.engine().roots()) clicks += o->name() == "click";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(screen->ananniu);
  // With the frame between the presses this makes 41/60, about 0.68 s, still within the second.
  // Another 40 frames reach 81/60 = 1.35 s.
  for (int i = 0; i < 40; ++i) w.engine().step(kPlaneFrame);
  EXPECT_NE(w.engine().sceneName(), "MainUI");  // the confirm sound plays for a second first
  for (int i = 0; i < 40; ++i) w.engine().step(kPlaneFrame);
  EXPECT_EQ(w.engine().sceneName(), "MainUI");
}

// Kinds 1 to 3 cost 200 hearts and add 1, 5 and 3; kind 4 costs 2000 diamonds and adds 1. A
// purchase is all or nothing: 450 hearts buy the defence and leave 250, while 150 change neither
// value nor balance.
TEST(PlaneStrengthenTest, UpgradesPayTheirCurrencyOrChangeNothing) {
  struct Case {
    int kind, hearts, diamonds;
    const char* key;       // value raised (ship 2)
    // Equal values mark a purchase that must be refused; the expected result is derived from this.
    int64_t before, after;
    int heartsAfter, diamondsAfter;
  } cases[] = {
      {1, 150, 0, "playergongji2", 4, 4, 150, 0},        // short: nothing
      {1, 200, 0, "playergongji2", 4, 5, 0, 0},          // exactly the price
      {2, 450, 9, "playerfangyu2", 0, 5, 250, 9},
      {3, 200, 0, "playershengming2", 10, 13, 0, 0},
      {4, 5000, 1999, "player2", 1, 1, 5000, 1999},      // diamonds short
      {4, 0, 2000, "player2", 1, 2, 0, 0},
      {5, 9999, 9999, "playergongji2", 4, 4, 9999, 9999},  // no such upgrade
      {1, 200, 0, "playergongji2", INT_MAX, INT_MAX, 200, 0},  // would leave the int range
  };
  for (const Case& c : cases) {
    // A new store for each case, so no balance or value carries over.
    sb::PrefStore prefs = sb::PrefStore::inMemory();
    prefs.setInt(keys::kHearts, c.hearts);
    prefs.setInt(keys::kDiamonds, c.diamonds);
    prefs.setInt(c.key, c.before);
    const PlaneUpgradeResult r = buyPlaneUpgrade(prefs, c.kind, 2);
    EXPECT_EQ(r == PlaneUpgradeResult::Bought, c.after != c.before) << c.kind << " " << c.key;
    EXPECT_EQ(prefs.getInt(c.key), c.after) << c.kind;
    EXPECT_EQ(prefs.getInt(keys::kHearts), c.heartsAfter) << c.kind;
    EXPECT_EQ(prefs.getInt(keys::kDiamonds), c.diamondsAfter) << c.kind;
    // Only the paid value and the currency change: the other ships keep theirs.
    EXPECT_FALSE(prefs.hasKey("playergongji1"));
  }
}

// A full disk: the upgrade says it was not saved, and neither the value nor the balance moves.
TEST(PlaneStrengthenTest, AnUpgradeThatCannotBeSavedChangesNothing) {
  testing_support::FullDisk disk;  // before the store opens
  testing_support::TempDir d;
  sb::PrefStore prefs = sb::PrefStore::open(d.path());
  prefs.setInt(keys::kHearts, 500);
  prefs.setInt("playergongji2", 4);
  disk.fill();
  EXPECT_EQ(PlaneUpgradeResult::NotSaved, buyPlaneUpgrade(prefs, 1, 2));
  // Shows that a write really was turned away, so the result comes from the full disk.
  EXPECT_GT(disk.refusedWrites(), 0);
  // Read through the store that is still open: a failed save must not leave the raised value or
  // the reduced balance visible there either.
  EXPECT_EQ(prefs.getInt("playergongji2"), 4);
  EXPECT_EQ(prefs.getInt(keys::kHearts), 500);
  disk.free();
  // The same store has to recover once there is room, and the untouched 500 hearts still cover the
  // price of 200.
  EXPECT_EQ(PlaneUpgradeResult::Bought, buyPlaneUpgrade(prefs, 1, 2));
  EXPECT_EQ(prefs.getInt("playergongji2"), 5);
}

// Cut, not rounded: 10 / 7 = 1.428 gives 1.42, and 10 / 1001 is below 0.01 and gives 0. Trailing
// zeros are dropped, and a defence of 0 shows dashes because there is nothing to divide by.
TEST(PlaneStrengthenTest, DefenceShowsTenDividedByItCutToTwoDecimals) {
  struct Case {
    long long def;
    const char* shown;
  } cases[] = {{0, "--"}, {1, "10"}, {3, "3.33"}, {7, "1.42"}, {20, "0.5"}, {1001, "0"}};
  for (const Case& c : cases) EXPECT_EQ(planeDefenceText(c.def), c.shown) << c.def;
}

// The raw pointers refer to objects in w's engine, so they are valid only while w lives and the
// objects are not destroyed. The constructor steps no frame, which lets a case save preferences
// before the screen first runs.
struct StrengthenScreen {
  BattleWorld w;
  UI_planeqhua* screen = nullptr;
  sb::Image* picture = nullptr;
  sb::GameObject* panel = nullptr;
  sb::Text* hearts = nullptr;
  sb::Slider* attack = nullptr;

  StrengthenScreen() {
    sb::Engine& e = w.engine();
    sb::GameObject* root = e.createObject("screen");
    screen = root->addComponent<UI_planeqhua>();
    picture = e.createObject("ship", root)->addComponent<sb::Image>();
    panel = e.createObject("confirm", root);
    panel->setActive(false);
    hearts = e.createObject("hearts", root)->addComponent<sb::Text>();
    attack = e.createObject("attack", root)->addComponent<sb::Slider>();
    // Leaves room for the attack values 7 and 8 that a case reads back.
    attack->maxValue = 1000;
    screen->dangqian = picture;
    screen->qianghuaquerenUI = panel;
    screen->xinxintext = hearts;
    screen->shuxing = {attack};
    // Pictures for grades 0 to 3, named by ship and grade so that the path tells which one was
    // chosen. Grade 4 is the first without a picture.
    for (int g = 0; g < 4; ++g) {
      screen->SpriteRendererone.push_back({"one" + std::to_string(g)});
      screen->SpriteRenderertwo.push_back({"two" + std::to_string(g)});
      screen->SpriteRendererthree.push_back({"three" + std::to_string(g)});
    }
  }
  sb::PrefStore& prefs() { return w.engine().prefs(); }
  void frame() { w.engine().step(kPlaneFrame); }
};

TEST(PlaneStrengthenTest, ScreenShowsTheSavedValuesAndBuysThroughTheConfirmPanel) {
  StrengthenScreen s;
  s.prefs().setInt(keys::kHearts, 450);
  s.prefs().setInt(keys::attack(1), 7);
  s.frame();
  EXPECT_EQ(UI_planeqhua::instance, s.screen);
  EXPECT_EQ(s.hearts->text, "450");
  EXPECT_FLOAT_EQ(s.attack->value, 7);  // the saved value, not the table's
  // Choosing an upgrade only opens the panel, and cancelling costs nothing. The payment happens in
  // qianghuaqueren(): 450 - 200 = 250 hearts, attack 7 + 1 = 8.
  s.screen->qianghua(1);
  EXPECT_TRUE(s.panel->activeSelf());
  s.screen->qianghuaquerenquxiao();
  EXPECT_FALSE(s.panel->activeSelf());
  EXPECT_EQ(s.prefs().getInt(keys::kHearts), 450);
  s.screen->qianghua(1);
  s.screen->qianghuaqueren();
  s.frame();
  EXPECT_FALSE(s.panel->activeSelf());
  EXPECT_EQ(s.prefs().getInt(keys::attack(1)), 8);
  EXPECT_EQ(s.hearts->text, "250");
  EXPECT_FLOAT_EQ(s.attack->value, 8);
}

TEST(PlaneStrengthenTest, ShipsWrapAroundAndPicturesFollowTheGrade) {
  StrengthenScreen s;
  s.prefs().setInt(keys::grade(1), 2);
  s.prefs().setInt(keys::grade(3), 4);  // past the pictures: the picture stays as it was
  s.frame();
  EXPECT_EQ(s.picture->sprite.path, "one2");
  s.screen->changplanel();  // 1 -> 3
  EXPECT_EQ(s.screen->STATE, 3);
  s.frame();
  EXPECT_EQ(s.picture->sprite.path, "one2");
  // No frame runs until both switches are done, so ship 2's picture has to follow from the current
  // STATE alone.
  s.screen->changplaner();  // 3 -> 1
  EXPECT_EQ(s.screen->STATE, 1);
  s.screen->changplaner();  // 1 -> 2, grade 0
  s.frame();
  EXPECT_EQ(s.picture->sprite.path, "two0");
}

TEST(PlaneStrengthenTest, ClosedScreenIsNoLongerTheInstance) {
  StrengthenScreen s;
  s.frame();
  ASSERT_EQ(UI_planeqhua::instance, s.screen);
  // The static pointer outlives the screen and would dangle if it were not cleared. The frame
  // after this call lets the destruction take effect before the check.
  s.w.engine().destroy(&s.screen->gameObject());
  s.frame();
  EXPECT_EQ(UI_planeqhua::instance, nullptr);
}

}  // namespace

namespace {

// The confirmation names the ship, what is bought and its price, for every kind.
TEST(PlaneStrengthenTest, TheConfirmationNamesWhatIsBoughtAndItsPrice) {
  const struct {
    int kind, ship;
    const char* text;
  } cases[] = {
      {1, 1, "战机1 攻击 +1，花费 200 爱心"},
      {2, 2, "战机2 防御 +5，花费 200 爱心"},
      {3, 3, "战机3 生命 +3，花费 200 爱心"},
      {4, 1, "战机1 外观升级，花费 2000 钻石"},
      {0, 1, ""},
      {5, 1, ""},
  };
  // Kinds 0 and 5 lie just outside the valid 1 to 4 and give an empty text. The amounts and prices
  // agree with the purchase table above, so changing a price means changing both.
  for (const auto& c : cases) EXPECT_EQ(planeUpgradeText(c.kind, c.ship), c.text) << c.kind;
}

}  // namespace
