// Contacts of the shared shots, the laser pulse and the poison cloud.
#include "battle/shots/buttle.h"
#include "battle/shots/laser_buttle.h"
#include "battle/shots/player_buttle13.h"
#include "platform/physics/physics.h"
#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

class ProjectileTest : public ShipTest {
 protected:
  // A target standing in for an enemy: tagged "enemy" on the enemy layer.
  sb::GameObject* enemyAt(sb::Vec3 pos) {
    // The target has a tag and a collider but no Enemy component, so these tests show what happens
    // to the shot and not what damage it does.
    sb::GameObject* o = te->createObject("enemy");
    o->setTag("enemy");
    o->transform().setPosition(pos);
    auto* c = o->addComponent<sb::CircleCollider2D>();
    c->radius = 0.3f;
    c->setLayer("Enemy");
    return o;
  }
  // An enemy's copy of a player shot template.
  template <class T>
  T* enemyShot(const char* path, sb::Vec3 pos, float power) {
    sb::GameObject* shot = te->instantiate(path, pos);
    sb::GameObject* b = shot->findChild("butlle");
    // Layer and flag have to change together: the layer lets the shot meet the ship, the flag
    // makes the contact count as a hit on it.
    b->getComponent<sb::Collider2D>()->setLayer("EnemyBullet");
    T* c = b->getComponent<T>();
    c->player = false;
    c->buttlePower = power;
    c->speed = 0;
    return c;
  }
};

TEST_F(ProjectileTest, EnemyShotHurtsTheShipOnceAndIsGone) {
  Player* p = spawnShip();
  frames(1);
  // The power of 9 costs 9 + 1 = 10, taking the ship from 100 to 90. A second hit in the three
  // frames would leave 80.
  sb::ObjRef shot = enemyShot<buttle>("PlayerBullet/Player2Bullet1", {0, -4, 0}, 9)->gameObject().root();
  frames(3);
  EXPECT_FLOAT_EQ(p->Playerlife, 90);
  EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, PlayerShotsPassTheShip) {
  Player* p = spawnShip();
  frames(1);
  sb::GameObject* shot = te->instantiate("PlayerBullet/Player2Bullet1", {0, -4, 0});
  shot->findChild("butlle")->getComponent<buttle>()->speed = 0;
  // With layers out of the way the two do touch, so the ship stays unhurt because of the shot's
  // player flag and not because the physics kept them apart.
  shot->findChild("butlle")->getComponent<sb::Collider2D>()->setLayer("Default");  // meets everything
  frames(3);
  EXPECT_FLOAT_EQ(p->Playerlife, 100);
  EXPECT_TRUE(sb::ObjRef(shot));
}

TEST_F(ProjectileTest, ShieldStopsAngledEnemyShotsWithoutBreaking) {
  Player* p = spawnShip();
  frames(1);
  p->addDun();
  frames(1);
  sb::ObjRef shot = enemyShot<angle_buttle>("PlayerBullet/Player1Bullet1", {0.5f, -4, 0}, 9)->gameObject().root();
  frames(3);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(p->Dun);
  EXPECT_FLOAT_EQ(p->Playerlife, 100);
}

TEST_F(ProjectileTest, ShotRemovedOnItsFirstEnemy) {
  sb::GameObject* a = enemyAt({0, 0, 0});
  (void)a;
  sb::GameObject* shot = te->instantiate("PlayerBullet/Player1Bullet1", {0, -0.5f, 0});
  sb::ObjRef ref = shot;
  frames(20);
  EXPECT_FALSE(ref);
}

// The attribute is set before the shot is created. Both targets lie on the line x = 0, so the shot
// meets them one after the other.
TEST_F(ProjectileTest, PiercingShotPassesItsFirstEnemyAndStopsAtTheSecond) {
  setAttr(3, 1);
  enemyAt({0, 0, 0});
  enemyAt({0, 1.5f, 0});
  sb::GameObject* shot = te->instantiate("PlayerBullet/Player1Bullet1", {0, -0.5f, 0});
  sb::ObjRef ref = shot;
  auto* a = shot->findChild("butlle")->getComponent<angle_buttle>();
  // Angle 0 sends the shot straight up, otherwise it could miss the second target.
  a->agnel = 0;
  frames(5);  // through the first
  ASSERT_TRUE(ref);
  // One enemy has been counted and the shot is still alive. The next contact is the one that ends
  // it.
  EXPECT_EQ(a->count, 1);
  frames(20);
  EXPECT_FALSE(ref);
}

TEST_F(ProjectileTest, EnemyLaserHurtsOncePerPulse) {
  Player* p = spawnShip();
  frames(1);
  sb::GameObject* beam = te->createObject("laser");
  beam->transform().setPosition({0, -4, 0});
  auto* l = beam->addComponent<Laser_buttle>();
  l->player = false;
  l->buttlePower = 4;  // 5 a hit
  beam->addComponent<sb::BoxCollider2D>()->setLayer("EnemyBullet");
  frames(121);  // 2 s
  const float hits = (100 - p->Playerlife) / 5;
  // Each hit costs 4 + 1 = 5, so the loss divided by 5 must be a whole number. Damage applied in
  // every frame would give far more than the four hits allowed.
  EXPECT_FLOAT_EQ(hits, std::round(hits));
  EXPECT_GE(hits, 3);
  EXPECT_LE(hits, 4);
}

TEST_F(ProjectileTest, PoisonCloudDriftsDownUntilItLeavesTheScreen) {
  sb::GameObject* cloud = te->instantiate("PlayerBullet/PlayerButtle13", {0, -3, 0});
  sb::ObjRef ref = cloud;
  auto* c = cloud->findChild("butlle")->getComponent<PlayerButtle13>();
  frames(1);
  EXPECT_NEAR(c->maxY, 5, 1e-3);
  // Half the view height times the aspect ratio: 5 * 1080 / 1920 = 2.8125.
  EXPECT_NEAR(c->maxX, 5 * 1080.0f / 1920.0f, 1e-3);
  frames(240);  // 4 s: still on screen, no lifetime of its own
  ASSERT_TRUE(ref);
  // After 1 + 240 frames the cloud has sunk about 1.95 to y -4.95, just above the edge at -5. Two
  // more seconds take it nearly another unit down and out.
  EXPECT_NEAR(c->transform().position().y, -3 - 0.486f * (241.0f / 60), 0.02);
  frames(60 * 2);
  EXPECT_FALSE(ref);
}

// Tools reach the limit checks of the shot classes by name: a shot outside the playfield (and a
// cloud outside the screen) is removed by the call, one inside stays.
TEST_F(ProjectileTest, ToolsRunTheLimitChecksByName) {
  struct Case {
    const char* path;
    sb::Vec3 at;
    bool removed;
  } cases[] = {{"PlayerBullet/Player2Bullet1", {0, 4.6f, 0}, true},
               {"PlayerBullet/Player1Bullet1", {-3.1f, 0, 0}, true},
               {"PlayerBullet/Player2Bullet1", {0, 4.4f, 0}, false},
               {"PlayerBullet/PlayerButtle13", {0, -5.1f, 0}, true},
               {"PlayerBullet/PlayerButtle13", {0, -4.9f, 0}, false}};
  for (const Case& c : cases) {
    sb::GameObject* shot = te->instantiate(c.path, c.at);
    sb::ObjRef ref = shot;
    sb::Component* comp = shot->findChild("butlle")->getComponent<buttle>();
    std::string err;
    // The cloud is not a buttle, so the first lookup gives null. Its screen bounds are then
    // calculated by name before its limit check is called, since no frame has run.
    if (!comp) {
      comp = shot->findChild("butlle")->getComponent<PlayerButtle13>();
      ASSERT_TRUE(te->callOp(*comp, "CalculateScreenBounds", {}, nullptr, &err)) << err;
    }
    nlohmann::json out;
    ASSERT_TRUE(te->callOp(*comp, "buttlelimit", {}, &out, &err)) << c.path << ": " << err;
    EXPECT_EQ(out, c.removed) << c.path << " at y " << c.at.y;
    // The call reports the removal at once, but the object goes at the end of the frame. A step of
    // zero length ends the frame without moving the shot.
    te->step(0);  // ends the frame: removals land
    EXPECT_EQ(!ref, c.removed) << c.path << " at y " << c.at.y;
    if (ref) te->destroy(shot);
  }
}

}  // namespace
