// Heal pickups, the floating damage number and the short-lived effect helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/enemies/enemy1001.h"

#include "battle/core/effects.h"
#include "battle/core/port.h"
#include "battle/enemies/blood.h"
#include "battle/enemies/damage_item.h"
#include "battle/shots/player_buttle13.h"
#include "platform/physics/physics.h"
#include "platform/ui/graphic.h"
#include "support/enemy_fixture.h"

using enemy_testing::BattleWorld;

namespace {

// The tests call OnTriggerEnter themselves with a collider on the ship's first child, so no
// physics step or real overlap is needed. The members initialise in declaration order: the world
// must come before the ship, and the ship before the hit box taken from it.
class PickupTest : public ::testing::Test {
 protected:
  BattleWorld w;
  Player* ship = w.addPlayer();
  sb::CircleCollider2D* hitBox = ship->gameObject().children().at(0)->addComponent<sb::CircleCollider2D>();

  // Every pickup starts at y = 1, which the fall test counts on. The engine owns the object, so
  // the returned pointer is good only until a frame has carried out its destruction.
  Blood* drop(float addValue) {
    Blood* b = w.engine().instantiate("BOX/Blood", {0, 1, 0})->getComponent<Blood>();
    b->addValue = addValue;
    return b;
  }
};

TEST_F(PickupTest, HealIsAShareOfMaximumLifeCappedAtTheMaximum) {
  struct Case {
    float life, addValue, bonus, after;
  } cases[] = {
      {50, 20, 0, 70},
      {95, 20, 0, 100},
      {50, 20, 10, 80},  // the equipment's heal bonus adds percentage points
      {100, 20, 0, 100},
      {50, -30, 0, 50},  // never lowers life
  };
  // All cases share one ship, so the bonus, both life values and the heal counter are set afresh
  // each round. With a maximum of 100, percentage points equal life points: 50 life with 20 + 10
  // gains 30 and ends at 80, while 95 with 20 would reach 115 and stops at 100.
  for (const Case& c : cases) {
    w.gm->equipValue[39] = c.bonus;
    ship->playermaxlife = 100;
    ship->Playerlife = c.life;
    ship->cureNum = 0;
    Blood* b = drop(c.addValue);
    b->OnTriggerEnter(*hitBox);
    EXPECT_FLOAT_EQ(ship->Playerlife, c.after) << c.life << " + " << c.addValue;
    // The counter takes only the life really gained: 95 capped at 100 counts 5, not 20, and the
    // negative pickup counts 0.
    EXPECT_FLOAT_EQ(ship->cureNum, c.after - c.life);
    // The pickup is used up even when it heals nothing, as at full life or with a negative value.
    EXPECT_TRUE(b->gameObject().destroyPending());
  }
}

TEST_F(PickupTest, APickupHealsOnce) {
  ship->playermaxlife = 100;
  ship->Playerlife = 10;
  Blood* b = drop(20);
  b->OnTriggerEnter(*hitBox);
  // No frame runs between the two calls, so the pickup still exists although it is already marked
  // for destruction. A second heal would give 50 rather than 30.
  b->OnTriggerEnter(*hitBox);
  EXPECT_FLOAT_EQ(ship->Playerlife, 30);
}

TEST_F(PickupTest, OnlyTheShipPicksItUp) {
  ship->Playerlife = 10;
  sb::GameObject* other = w.engine().createObject("enemy");
  other->setTag("enemy");
  Blood* b = drop(20);
  // A collider with another tag must leave the pickup in place, so that the ship can still collect
  // it afterwards.
  b->OnTriggerEnter(*other->addComponent<sb::CircleCollider2D>());
  EXPECT_FLOAT_EQ(ship->Playerlife, 10);
  EXPECT_FALSE(b->gameObject().destroyPending());
}

// A missed pickup falls in world units per second and, once wholly below the screen's bottom
// edge, is removed (it does not pile up below the screen for the rest of the battle).
TEST_F(PickupTest, AMissedPickupFallsOnAndLeavesBelowTheScreen) {
  Blood* b = drop(20);
  b->speed = 2;
  // Sixty frames of 1/60 s make one second, so a speed of 2 takes it from y = 1 to y = -1.
  w.engine().runFrames(60, 1.0f / 60);
  EXPECT_NEAR(b->transform().position().y, 1 - 2, 1e-3);
  // Negating the corner's y gives the bottom edge, which takes the view to be symmetric about y =
  // 0.
  const float bottom = -battle_port::screenCornerWorld(w.engine()).y;
  b->transform().setPosition({0, bottom + 0.1f, 0});  // at the edge, still partly seen
  // Ten frames at speed 2 cover about 0.33 units, from 0.1 above the edge to about 0.23 below it.
  // The next thirty add one unit, which puts all of it out of sight.
  w.engine().runFrames(10, 1.0f / 60);
  EXPECT_FALSE(b->gameObject().destroyPending());
  w.engine().runFrames(30, 1.0f / 60);  // one unit further down
  // By now the pickup should be gone, so its pointer is only compared with the addresses of the
  // live ones and never dereferenced.
  std::vector<Blood*> left;
  w.engine().findObjectsOfType(left, true);
  EXPECT_EQ(std::count(left.begin(), left.end(), b), 0) << "the missed pickup is still there";
}

class DamageNumberTest : public ::testing::Test {
 protected:
  BattleWorld w{4};  // templates of four digit images
  DamageItem* make() {
    return w.engine().instantiateLocal("DamageNum/DamageNum", nullptr)->getComponent<DamageItem>();
  }
  // Images without a digit are inactive, so the length of the result is the number of digits on
  // show and its order is that of the image list.
  static std::vector<std::string> shown(const DamageItem& d) {
    std::vector<std::string> out;
    for (const auto& img : d.list)
      if (img->gameObject().activeSelf()) out.push_back(img->sprite.path);
    return out;
  }
};

TEST_F(DamageNumberTest, OneImagePerDigitLeftToRight) {
  struct Case {
    int damage;
    std::vector<std::string> sprites;
  } cases[] = {
      {1234, {"DamageNum/normal/1", "DamageNum/normal/2", "DamageNum/normal/3", "DamageNum/normal/4"}},
      {7, {"DamageNum/normal/7"}},
      {0, {"DamageNum/normal/0"}},
      {90, {"DamageNum/normal/9", "DamageNum/normal/0"}},
  };
  for (const Case& c : cases) {
    DamageItem* d = make();
    d->Init(c.damage);
    EXPECT_EQ(shown(*d), c.sprites) << c.damage;
  }
}

TEST_F(DamageNumberTest, MoreDigitsThanImagesShowsTheLeadingOnes) {
  DamageItem* d = make();
  d->Init(123456);
  EXPECT_EQ(shown(*d), (std::vector<std::string>{"DamageNum/normal/1", "DamageNum/normal/2", "DamageNum/normal/3",
                                                 "DamageNum/normal/4"}));
  d = make();
  // The largest 32-bit int has ten digits, but the count stops at the four images the template
  // holds.
  d->Init(2147483647);
  EXPECT_EQ(d->shownDigits(), 4);
}

TEST_F(DamageNumberTest, RemovedJustOverHalfASecond) {
  DamageItem* d = make();
  d->gameObject().setActive(true);
  d->Init(5);
  // The reference turns false once the object is gone, so it can be tested after the frames that
  // remove it, when the raw pointer could not be used.
  sb::ObjRef number = &d->gameObject();
  w.engine().runFrames(29, 1.0f / 60);  // just under 0.5 s
  ASSERT_TRUE(number);
  EXPECT_FALSE(number->destroyPending());
  // Two more frames make 31, about 0.517 s, just past the half second.
  w.engine().runFrames(2, 1.0f / 60);
  EXPECT_FALSE(number);
}

TEST(ShippedDamageNumbers, HoldEveryDigitOfAnInt) {
  testing_support::TestEngine te(testing_support::shippedAssets());
  for (const char* path : {"DamageNum/DamageNum", "DamageNum/CritDamageNum"}) {
    sb::GameObject* o = te->instantiateLocal(path, nullptr);
    DamageItem* d = o->getComponent<DamageItem>();
    ASSERT_NE(d, nullptr) << path;
    ASSERT_GE(d->list.size(), 10u) << path;
    d->Init(2147483647);
    EXPECT_EQ(d->shownDigits(), 10) << path;
    // This goes through the whole list, so images beyond the ten digits must name an existing
    // sprite too.
    for (const auto& img : d->list) EXPECT_TRUE(te->resources().exists(img->sprite.path, sb::ResourceKind::Sprite)) << img->sprite.path;
  }
}

TEST(HitEffects, HaHitedRemovesItsObjectAfterItsTime) {
  BattleWorld w;
  sb::GameObject* fx = w.engine().createObject("fx");
  fx->addComponent<HaHited>()->destorytime = 0.25f;
  // Fourteen frames are about 0.233 s, just short of the 0.25 s set above; three more make about
  // 0.283 s.
  w.engine().runFrames(14, 1.0f / 60);
  EXPECT_EQ(w.engine().find("fx"), fx);
  w.engine().runFrames(3, 1.0f / 60);
  EXPECT_EQ(w.engine().find("fx"), nullptr);
}

TEST(HitEffects, SelfRotateSpinsTwoHundredDegreesPerSecond) {
  BattleWorld w;
  for (float speed : {1.0f, -1.0f}) {
    sb::GameObject* o = w.engine().createObject("spin");
    o->addComponent<SelfRotate>()->speed = speed;
    w.engine().runFrames(60, 1.0f / 60);
    // One second has passed, so the angle equals the rate, and the sign of the speed sets the
    // direction of the turn.
    EXPECT_NEAR(o->transform().localRotation, 200 * speed, 0.5f);
    w.engine().destroy(o);
    // A frame of zero length lets the destruction take effect without advancing time.
    w.engine().runFrames(1, 0);
  }
}

}  // namespace

namespace {

// Every enemy model of the shipped levels has a template that a battle can spawn and hit.
TEST(ShippedEnemyTemplates, EveryModelOfTheLevelsLoads) {
  testing_support::TestEngine te(testing_support::shippedAssets());
  bootGame(*te.engine);
  std::set<int> models;
  // The set keeps each model once, however many waves use it, so every template is loaded and
  // checked a single time.
  for (const LevelData& l : GameManager::Instance->levelDatas)
    for (const TurnData& t : l.Turnlist)
      for (const EnemyData& e : t.PlaneDatalist) models.insert(e.model);
  ASSERT_FALSE(models.empty());
  for (int m : models) {
    sb::GameObject* o = te->instantiate("Enemy/" + std::to_string(m), {0, 0, 0});
    Enemy* e = o->getComponent<Enemy>();
    ASSERT_NE(e, nullptr) << m;
    EXPECT_TRUE(o->compareTag("enemy")) << m;
    EXPECT_NE(o->getComponent<sb::Collider2D>(), nullptr) << m << ": the collider sits next to the Enemy";
    EXPECT_NE(o->findChild("icon"), nullptr) << m;
    if (m == 1001) {
      EXPECT_NE(dynamic_cast<Enemy1001*>(e), nullptr);
    }
  }
  for (const char* t : {"GameLevel/Gamelevel", "EnemyHited/EnemyHited", "EnemyDestory/EnemyDestory", "BOX/Blood",
                        "BOX/Gold", "BOX/bloodVoice", "BOX/upgradeVoice"})
    EXPECT_NO_THROW(te->instantiate(t, {0, 0, 0})) << t;
  // The rammer and the damage code name the poison cloud differently: both lead to the cloud.
  for (const char* t : {"PlayerBullet/PlayerBullet13", "PlayerBullet/PlayerButtle13"}) {
    sb::GameObject* cloud = te->instantiate(t, {0, 0, 0});
    ASSERT_NE(cloud->findChild("butlle"), nullptr) << t;
    EXPECT_NE(cloud->findChild("butlle")->getComponent<PlayerButtle13>(), nullptr) << t;
  }
  // These two searches find the copies made by the template loop above, so they have to stay after
  // it.
  EXPECT_NE(te->findObjectOfType<GameLevel>(), nullptr);
  EXPECT_NE(te->findObjectOfType<Blood>(), nullptr);
}

}  // namespace
