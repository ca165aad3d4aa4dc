// The shot kernel shared by every projectile kind: leaving the field, rebounds, who a contact
// hits, the nearest enemy and the spawn helper's errors.
#include <gtest/gtest.h>

#include "battle/enemies/enemy.h"
#include "battle/shots/buttle.h"
#include "battle/shots/player_buttle13.h"
#include "battle/shots/shot_kernel.h"
#include "platform/physics/physics.h"
#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// Calls the helpers of the shot namespace directly, mostly without flying a shot, and compares
// their answers with tables of cases. The tests follow a shot's life: whether a position is
// outside, how a rebound changes it, what a contact means, and how the damage is then delivered.
// Classifying and delivering are separate steps, so deliver is also given results it must ignore.
// Enemies here have an Enemy component with an ObjID, which the search uses to leave one of them
// out.
class ShotKernelTest : public ShipTest {
 protected:
  // The id defaults to 0. Tests that exclude a target give each enemy its own number.
  sb::GameObject* enemyAt(sb::Vec3 pos, int64_t id = 0) {
    sb::GameObject* o = te->createObject("enemy");
    o->setTag("enemy");
    o->transform().setPosition(pos);
    o->addComponent<Enemy>()->ObjID = id;
    return o;
  }
};

// The field reaches 3 to each side and 4.5 up and down, with the limits themselves inside. The
// last case has z 99 and still counts as inside, so depth plays no part.
TEST_F(ShotKernelTest, PlayfieldEdgesAreInside) {
  struct Case {
    sb::Vec3 p;
    bool outside;
  } cases[] = {{{0, 0, 0}, false},     {{3, 4.5f, 0}, false},  {{-3, -4.5f, 0}, false},
               {{3.01f, 0, 0}, true},  {{-3.01f, 0, 0}, true}, {{0, 4.51f, 0}, true},
               {{0, -4.51f, 0}, true}, {{2, 1, 99}, false}};
  for (const Case& c : cases) EXPECT_EQ(shot::outsidePlayfield(c.p), c.outside) << c.p.x << ", " << c.p.y;
}

TEST_F(ShotKernelTest, ScreenBoundsFollowTheDefaultView) {
  const shot::Bounds b = shot::screenBounds(*te);
  EXPECT_NEAR(b.maxY, 5, 1e-3);
  EXPECT_NEAR(b.minY, -5, 1e-3);
  EXPECT_NEAR(b.maxX, 5 * 1080.0f / 1920.0f, 1e-3);
  EXPECT_NEAR(b.minX, -b.maxX, 1e-6);
  // The corner lies exactly on two limits and is still inside, the same rule as for the playfield.
  EXPECT_FALSE(b.outside({b.maxX, b.maxY, 0}));
  EXPECT_TRUE(b.outside({0, b.minY - 0.01f, 0}));
}

// Crossing a side mirrors the rotation, crossing the top or bottom turns it to 180 - z; either
// way the shot is put back on the crossed edge. Inside nothing changes.
TEST_F(ShotKernelTest, ReboundMirrorsAndClamps) {
  // The order is left, right, bottom, top.
  const shot::Bounds b{-2, 2, -4, 4};
  // Worked through: at a side 30 becomes -30, read as 330. At the top 30 becomes 180 - 30 = 150,
  // and at the bottom 200 becomes -20, read as 340. In the corner case one call handles the side
  // alone, so y stays at 4.5 although the top is at 4.
  struct Case {
    sb::Vec3 at;
    float rot;
    bool rebounds;
    sb::Vec3 after;
    float rotAfter;  // in [0, 360)
  } cases[] = {{{-2.2f, 1, 0}, 30, true, {-2, 1, 0}, 330},
               {{2.3f, -1, 0}, 330, true, {2, -1, 0}, 30},
               {{1, 4.2f, 0}, 30, true, {1, 4, 0}, 150},
               {{1, -4.2f, 0}, 200, true, {1, -4, 0}, 340},
               {{2.5f, 4.5f, 0}, 45, true, {2, 4.5f, 0}, 315},  // the side is tested first
               {{0, 0, 0}, 30, false, {0, 0, 0}, 30},
               {{-2.2f, 0, 0}, -30, true, {-2, 0, 0}, 30}};  // -30 counts as 330
  for (const Case& c : cases) {
    sb::GameObject* o = te->createObject("shot");
    o->transform().setPosition(c.at);
    o->transform().setRotation(c.rot);
    EXPECT_EQ(shot::rebound(o->transform(), b), c.rebounds);
    const sb::Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, c.after.x, 1e-5);
    EXPECT_NEAR(p.y, c.after.y, 1e-5);
    // fmod keeps the sign of its first argument, so -30 stays -30 until 360 is added. This makes
    // equal directions compare equal.
    float r = std::fmod(o->transform().rotation(), 360.0f);
    if (r < 0) r += 360;
    EXPECT_NEAR(r, c.rotAfter, 1e-3) << "from " << c.rot << " at " << c.at.x << ", " << c.at.y;
  }
}

TEST_F(ShotKernelTest, ClassifyBySideAndTag) {
  sb::GameObject* enemy = te->createObject("e");
  enemy->setTag("enemy");
  sb::GameObject* ship = te->createObject("s");
  ship->setTag("player");
  sb::GameObject* shield = te->createObject("d");
  shield->setTag("Dun");
  sb::GameObject* enemyShot = te->createObject("b");
  enemyShot->setTag("buttle");
  enemyShot->addComponent<buttle>()->player = false;
  sb::GameObject* ownShot = te->createObject("b2");
  ownShot->setTag("buttle");
  ownShot->addComponent<buttle>()->player = true;
  // Has the tag of a shot but no buttle component, so there is no side to read and the contact
  // counts as nothing.
  sb::GameObject* taggedOnly = te->createObject("b3");
  taggedOnly->setTag("buttle");
  // Each kind of object is tried from both sides. Ship and shield matter to hostile shots, enemies
  // and hostile shots matter to the player's, and the other combinations give None.
  struct Case {
    sb::GameObject* other;
    bool player;
    shot::Hit want;
  } cases[] = {{enemy, true, shot::Hit::Enemy},     {enemy, false, shot::Hit::None},
               {ship, false, shot::Hit::Ship},      {ship, true, shot::Hit::None},
               {shield, false, shot::Hit::Shield},  {shield, true, shot::Hit::None},
               {enemyShot, true, shot::Hit::EnemyShot}, {enemyShot, false, shot::Hit::None},
               {ownShot, true, shot::Hit::None},    {taggedOnly, true, shot::Hit::None}};
  for (const Case& c : cases)
    EXPECT_EQ(shot::classify(*c.other, c.player), c.want) << c.other->name() << " player " << c.player;
}

TEST_F(ShotKernelTest, DeliverReachesEnemydamageAndPlayerdamage) {
  Player* p = makeShip();
  frames(1);
  // The damage goes to the child that carries the hit box, as in a real contact, and still has to
  // reach the Player component of the ship.
  sb::GameObject* hitBox = p->gameObject().findChild("hit");
  shot::deliver(*hitBox, shot::Hit::Ship, {0, 0, 0}, 9);
  EXPECT_FLOAT_EQ(p->Playerlife, 90);  // 9 + 1, no defence
  sb::GameObject* e = enemyAt({0, 0, 0});
  Enemy* en = e->getComponent<Enemy>();
  en->hp = 100;
  p->critTimes = 0;
  shot::deliver(*e, shot::Hit::Enemy, {0, 0, 0}, 10);
  // Just a loss is checked for the enemy and not its exact size.
  EXPECT_LT(en->hp, 100);
  const float after = en->hp;
  shot::deliver(*e, shot::Hit::Shield, {0, 0, 0}, 10);  // only reported, never delivered
  shot::deliver(*e, shot::Hit::None, {0, 0, 0}, 10);
  EXPECT_FLOAT_EQ(en->hp, after);
}

TEST_F(ShotKernelTest, NearestEnemyKeepsTheEarlierOnTiesAndSkipsTheTarget) {
  EXPECT_EQ(shot::nearestEnemy(*te, {0, 0, 0}), nullptr);
  sb::GameObject* far = enemyAt({0, 3, 0}, 1);
  sb::GameObject* a = enemyAt({1, 0, 0}, 2);
  // Both a and b are at distance 1, so the earlier one wins. Leaving out ObjID 2 removes a from
  // the search and makes b the nearest.
  sb::GameObject* b = enemyAt({-1, 0, 0}, 3);  // as near as a, found later
  EXPECT_EQ(shot::nearestEnemy(*te, {0, 0, 0}), a);
  EXPECT_EQ(shot::nearestEnemy(*te, {0, 0, 0}, 2), b);
  EXPECT_EQ(shot::nearestEnemy(*te, {0, 2.5f, 0}), far);
  b->setActive(false);  // switched-off objects are not on screen
  EXPECT_EQ(shot::nearestEnemy(*te, {0, 0, 0}, 2), far);
  sb::GameObject* only = nullptr;
  // The pointer is filled in when exactly one enemy is left. With far and a both active it stays
  // null, and the switched-off b is not counted.
  EXPECT_EQ(shot::enemyCount(*te, &only), 2u);
  EXPECT_EQ(only, nullptr);
  te->destroy(a);
  // The destroyed enemy is gone from the count after this frame.
  frames(1);
  EXPECT_EQ(shot::enemyCount(*te, &only), 1u);
  EXPECT_EQ(only, far);
}

TEST_F(ShotKernelTest, SpawnReturnsTheButlleComponentOrNamesTheTemplate) {
  // The result holds both the root of the copy and the component found on its "butlle" child, and
  // the arrow operator leads to the component.
  auto s = shot::spawn<buttle>(*te, "PlayerBullet/Player2Bullet1", {0, 1, 0});
  ASSERT_NE(s.shot, nullptr);
  EXPECT_EQ(&s->gameObject(), s.root->findChild("butlle"));
  EXPECT_NEAR(s.root->transform().position().y, 1, 1e-6);
  // angle_buttle is a buttle: the helper accepts the subclass for the base kind.
  EXPECT_NE(shot::spawn<buttle>(*te, "PlayerBullet/Player1Bullet1", {0, 0, 0}).shot, nullptr);

  // A template that loads but has no "butlle" child, so the failure comes after the copy has
  // already been made.
  te.writeAsset("PlayerBullet/NoChild.json", R"({"name":"NoChild"})");
  // Taken before both failing calls, so anything left behind by either one shows in the comparison
  // at the end.
  const size_t before = te->objectCount();
  try {
    shot::spawn<buttle>(*te, "PlayerBullet/NoChild", {0, 0, 0});
    FAIL() << "expected an error";
  } catch (const shot::ShotTemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerBullet/NoChild"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("butlle"), std::string::npos) << e.what();
  }
  try {
    // This template has the child but not the requested component. The error must name the
    // component as well as the template.
    shot::spawn<PlayerButtle13>(*te, "PlayerBullet/Player2Bullet1", {0, 0, 0});
    FAIL() << "expected an error";
  } catch (const shot::ShotTemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerButtle13"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("PlayerBullet/Player2Bullet1"), std::string::npos) << e.what();
  }
  // The copies are removed by the end of a frame, so one has to pass before the objects are
  // counted.
  frames(1);
  EXPECT_EQ(te->objectCount(), before);  // the half-made copies are gone
}

}  // namespace
