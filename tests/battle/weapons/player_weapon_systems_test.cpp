// What each weapon system's level sets up: for every level, the spawned volley of the timed
// systems (template, copies, scale, speed, power with and without its equipment factor) and the
// permanent children of the others (groups on, powers, scales, hit counts).
#include <gtest/gtest.h>

#include "battle/core/effects.h"
#include "battle/shots/player_buttle10.h"
#include "battle/shots/player_buttle2.h"
#include "battle/shots/player_buttle3.h"
#include "battle/shots/player_buttle4.h"
#include "battle/shots/player_buttle5.h"
#include "battle/shots/player_buttle7.h"
#include "battle/shots/player_buttle8.h"
#include "battle/shots/player_buttle9.h"
#include "support/weapon_fixture.h"

using weapon_testing::WeaponTest;

namespace {

// Levels a ship in one weapon system and compares the objects in the scene with a table of
// expected values. For the timed systems the tests call the Generate method themselves instead of
// waiting for a cooldown, and inspect the copies before another frame runs. They count every live
// projectile of a type, so each row must destroy its copies, retire its ship and step a frame
// before the next begins. For the satellites, force field, attack ships and beams, one ship climbs
// through all five levels, so a level must also undo what the one before switched on.
class WeaponSystemsTest : public WeaponTest {
 protected:
  // Percentages 10, 20, 30, 40, 50 for every system: with attack 10 the power at level L is L.
  void SetUp() override {
    WeaponTest::SetUp();
    for (int id = 2; id <= 11; ++id) setValues(id, {10, 20, 30, 40, 50});
  }
};

struct Volley {
  int level;
  const char* copyName;  // the template's root name
  int copies;
  float scale;  // the copy's x scale
  float power;  // without the equipment factor
  float extra;  // arrows / seeker: speed; missile: area; vortex: damage interval
};

// Names, scales and positions are read from the root and destruction goes through it too, so the
// checks hold wherever in the copy the component sits.
sb::GameObject* copyOf(sb::Component* c) { return c->gameObject().root(); }

// Removes a ship whose timers must not fire again in its last frame.
void retire(Player* p) {
  p->gameObject().setActive(false);
  p->engine().destroy(&p->gameObject());
}

TEST_F(WeaponSystemsTest, ArrowVolleys) {
  const Volley rows[] = {{1, "PlayerBullet3", 1, 0.25f, 1, 6},
                         {2, "PlayerBullet3", 1, 0.5f, 2, 6},
                         {3, "PlayerBullet3", 1, 0.5f, 3, 6},
                         {4, "PlayerBullet3", 2, 0.5f, 4, 6},
                         {5, "PlayerBullet3_1", 4, 0.5f, 5, 6}};
  // The attribute is a percentage on the speed: 6 x (1 + 50 / 100) = 9. Power must stay the same
  // in both passes.
  for (float speedAttr : {0.0f, 50.0f}) {
    setAttr(11, speedAttr);
    setAttr(12, 3);  // cooldown only
    for (const Volley& v : rows) {
      Player* p = readyShip();
      levelTo(p, 3, v.level);
      p->GenerateButtle3();
      auto arrows = all<PlayerButtle3>();
      ASSERT_EQ(arrows.size(), static_cast<size_t>(v.copies)) << "level " << v.level;
      // Listed in spawn order: level 1 uses the first pair, level 4 the first two and level 5 all
      // four. The comparison by index therefore relies on all<> returning the arrows in that
      // order. A left of -1 with angle 30 gives a rotation of +30.
      const float tilts[][2] = {{-1, 30}, {1, 30}, {-1, 60}, {1, 60}};
      for (size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ(copyOf(arrows[i])->name(), v.copyName);
        EXPECT_FLOAT_EQ(copyOf(arrows[i])->transform().localScale.x, v.scale);
        EXPECT_FLOAT_EQ(arrows[i]->buttlePower, v.power);  // no damage factor for arrows
        EXPECT_FLOAT_EQ(arrows[i]->speed, v.extra * (1 + speedAttr / 100));
        EXPECT_TRUE(arrows[i]->player);
        EXPECT_EQ(arrows[i]->left, tilts[i][0]);
        EXPECT_FLOAT_EQ(arrows[i]->angle, tilts[i][1]);
        // Go() ran: tilted by -(angle x left)
        EXPECT_FLOAT_EQ(copyOf(arrows[i])->transform().rotation(), -(tilts[i][0] * tilts[i][1]));
      }
      // The ship goes before its arrows, so that it cannot add new ones to the count of the next
      // row.
      retire(p);
      for (auto* a : arrows) te->destroy(copyOf(a));
      frames(1);
    }
  }
}

// Each of these four systems spawns a single copy per volley, so the switch only collects its
// root, power and extra value, and the shared checks follow once below it.
TEST_F(WeaponSystemsTest, SeekerMissileFastShotAndLightningVolleys) {
  struct Row {
    int system;
    int attr;  // damage factor
    Volley v;
  } rows[] = {
      {4, 13, {1, "PlayerBullet4", 1, 0.5f, 1, 5}},   {4, 13, {2, "PlayerBullet4", 1, 0.5f, 2, 5}},
      {4, 13, {3, "PlayerBullet4", 1, 1, 3, 5}},      {4, 13, {4, "PlayerBullet4", 1, 1, 4, 8}},
      {4, 13, {5, "PlayerBullet4_1", 1, 1.4f, 5, 8}}, {7, 18, {1, "PlayerBullet7", 1, 1, 1, 2}},
      {7, 18, {4, "PlayerBullet7", 1, 1, 4, 2}},      {7, 18, {5, "PlayerBullet7_1", 1, 1.3f, 5, 4}},
      {8, 20, {1, "PlayerBullet8", 1, 1, 1, 0}},      {8, 20, {4, "PlayerBullet8", 1, 1, 4, 0}},
      {8, 20, {5, "PlayerBullet8_1", 1, 1.3f, 5, 0}}, {10, 24, {1, "PlayerBullet10", 1, 1, 1, 0}},
      {10, 24, {3, "PlayerBullet10", 1, 1, 3, 0}},    {10, 24, {5, "PlayerBullet10_1", 1, 1, 5, 0}},
  };
  // The factor is a percentage on the power: at level 5 with 20 it is 5 x 1.2 = 6.
  for (float factor : {0.0f, 20.0f}) {
    for (const Row& r : rows) {
      // Drops the attribute of the previous row, so each system is measured with its own damage
      // factor alone.
      gm->equipValue.assign(46, 0.0f);
      setAttr(r.attr, factor);
      Player* p = readyShip();
      Enemy* target = enemyAt({1, 2, 0});  // lightning needs one on screen
      levelTo(p, r.system, r.v.level);
      sb::GameObject* copy = nullptr;
      float power = 0, extra = 0;
      switch (r.system) {
        case 4: {
          p->GenerateButtle4();
          auto s = all<PlayerButtle4>();
          ASSERT_EQ(s.size(), 1u);
          copy = copyOf(s[0]), power = s[0]->buttlePower, extra = s[0]->speed;
          break;
        }
        case 7: {
          p->GenerateButtle7();
          auto s = all<PlayerButtle7>();
          ASSERT_EQ(s.size(), 1u);
          // The missile carries its damage in boomPower, unlike the other three, whose power is
          // read from buttlePower.
          copy = copyOf(s[0]), power = s[0]->boomPower, extra = s[0]->area;
          auto* body = s[0]->gameObject().getComponent<sb::Rigidbody2D>();
          ASSERT_NE(body, nullptr);
          // Has to be read before a frame runs, while the force is still pending on the body.
          EXPECT_FLOAT_EQ(body->pendingForce().y, 300);  // Go() pushed it
          break;
        }
        case 8: {
          p->GenerateButtle8();
          auto s = all<PlayerButtle8>();
          ASSERT_EQ(s.size(), 1u);
          copy = copyOf(s[0]), power = s[0]->buttlePower;
          break;
        }
        default: {
          p->GenerateButtle10();
          auto s = all<PlayerButtle10>();
          ASSERT_EQ(s.size(), 1u);
          copy = copyOf(s[0]), power = s[0]->buttlePower;
          break;
        }
      }
      const std::string where = "system " + std::to_string(r.system) + " level " + std::to_string(r.v.level);
      EXPECT_EQ(copy->name(), r.v.copyName) << where;
      EXPECT_FLOAT_EQ(copy->transform().localScale.x, r.v.scale) << where;
      EXPECT_FLOAT_EQ(power, r.v.power * (1 + factor / 100)) << where;
      // Systems 8 and 10 leave extra at 0 in the switch, so only the seeker's speed and the
      // missile's area are compared.
      if (r.system == 4 || r.system == 7) EXPECT_FLOAT_EQ(extra, r.v.extra) << where;
      te->destroy(copy);
      retire(p);
      // The target has to go as well, or enemies would pile up in the scene from row to row.
      te->destroy(&target->gameObject());
      frames(1);
    }
  }
}

TEST_F(WeaponSystemsTest, VorticesAtRandomPlacesInsideTheField) {
  const Volley rows[] = {{1, "PlayerBullet9", 1, 1, 1, 0},    {2, "PlayerBullet9", 2, 1, 2, 0},
                         {3, "PlayerBullet9", 2, 1.5f, 3, 0}, {4, "PlayerBullet9", 2, 1.5f, 4, 0},
                         {5, "PlayerBullet9_1", 2, 1.5f, 5, 0}};
  // Raises the power by half, so level 3 is expected at 3 x 1.5 = 4.5.
  setAttr(22, 50);
  setAttr(23, 0.1f);
  for (const Volley& v : rows) {
    Player* p = readyShip();
    levelTo(p, 9, v.level);
    p->GenerateButtle9();
    auto s = all<PlayerButtle9>();
    ASSERT_EQ(s.size(), static_cast<size_t>(v.copies));
    for (auto* vortex : s) {
      EXPECT_EQ(copyOf(vortex)->name(), v.copyName);
      EXPECT_FLOAT_EQ(copyOf(vortex)->transform().localScale.x, v.scale);
      EXPECT_FLOAT_EQ(vortex->buttlePower, v.power * 1.5f);
      // The interval with attribute 23 at 0.1 already applied; it is the same at every level.
      EXPECT_FLOAT_EQ(vortex->buttleSpeed, 0.4f);
      const sb::Vec3 at = copyOf(vortex)->transform().position();
      // The places are random, so only their bounds can be checked: 1.9 to either side and 4.5 up
      // or down.
      EXPECT_LE(std::abs(at.x), 1.9f);
      EXPECT_LE(std::abs(at.y), 4.5f);
    }
    // Each vortex of a pair needs its own random place; an equal x would mean that both were put
    // on the same spot.
    if (s.size() == 2) EXPECT_NE(copyOf(s[0])->transform().position().x, copyOf(s[1])->transform().position().x);
    for (auto* vortex : s) te->destroy(copyOf(vortex));
    retire(p);
    frames(1);
  }
}

TEST_F(WeaponSystemsTest, SatelliteGroupsHitCountsSpinAndScale) {
  struct Row {
    int level;
    const char* on;
    int hitCD;
    float away;  // buttle2CD with attribute 10 = 1
    float spin;  // of the group on
    float scale;
  } rows[] = {{1, "Buttle2two", 5, 3, 1, 0.6f},
              {2, "Buttle2three", 8, 3, 1, 0.6f},
              {3, "Buttle2three", 12, 3, 1.5f, 0.6f},
              {4, "Buttle2three", 15, 3, 1.5f, 0.75f},
              {5, "Buttle2Fnaily", 20, 1, 1, 1}};
  // Shortens the time away by one second: 4 - 1 = 3 up to level 4 and 2 - 1 = 1 at level 5.
  setAttr(10, 1);
  // Adds half to the satellites' power, so level 3 is expected at 3 x 1.5 = 4.5.
  setAttr(8, 50);
  Player* p = readyShip();
  for (const Row& r : rows) {
    levelTo(p, 2, r.level);
    for (const char* g : {"Buttle2two", "Buttle2three", "Buttle2Fnaily"}) {
      sb::GameObject* group = p->gameObject().findChild(g);
      ASSERT_NE(group, nullptr) << g;
      // Exactly one group may be on. Levels 2 to 4 share a group, which must stay on while its hit
      // count, spin and scale change.
      EXPECT_EQ(group->activeSelf(), std::string(g) == r.on) << g << " at level " << r.level;
    }
    EXPECT_EQ(p->Buttle2HitCD, r.hitCD);
    EXPECT_FLOAT_EQ(p->buttle2CD, r.away);
    // The level step also sets the timer to the new cooldown, as the satellites' rows in the
    // cooldown test expect.
    EXPECT_FLOAT_EQ(p->buttle2CloseTime, r.away);
    EXPECT_FLOAT_EQ(p->gameObject().findChild(r.on)->getComponent<SelfRotate>()->speed, r.spin);
    // The list holds 10 satellites whichever group is on, and each of them must get the power of
    // the level.
    ASSERT_EQ(p->PlayerButtle2list.size(), 10u);
    for (const sb::ObjRef& s : p->PlayerButtle2list) {
      EXPECT_FLOAT_EQ(s->getComponent<PlayerButtle2>()->buttlePower, r.level * 1.5f);
      if (r.level >= 4) EXPECT_FLOAT_EQ(s->transform().localScale.x, r.scale);
    }
  }
}

TEST_F(WeaponSystemsTest, ForceFieldAttackShipsAndBeamByLevel) {
  setAttr(15, 0.1f);
  setAttr(16, 2);
  Player* p = readyShip();
  sb::GameObject* field = p->Buttle5.get();
  sb::GameObject* fieldMax = p->Buttle5_levelMax.get();
  const float fieldScales[] = {0.5f, 0.75f, 1, 1.25f};
  for (int level = 1; level <= 5; ++level) {
    levelTo(p, 5, level);
    if (level < 5) {
      EXPECT_TRUE(field->activeSelf());
      EXPECT_FLOAT_EQ(field->transform().localScale.x, fieldScales[level - 1]);
      EXPECT_FLOAT_EQ(field->getComponent<PlayerButtle5>()->buttlePower, static_cast<float>(level));
    } else {
      // Level 5 swaps objects instead of scaling further: the normal field goes off and a separate
      // one takes over with its own power and interval.
      EXPECT_FALSE(field->activeSelf());
      EXPECT_TRUE(fieldMax->activeSelf());
      EXPECT_FLOAT_EQ(fieldMax->getComponent<PlayerButtle5>()->buttlePower, 5);
      EXPECT_FLOAT_EQ(fieldMax->getComponent<PlayerButtle5>()->buttleSpeed, 0.4f);
    }
  }

  const char* groups[] = {"Buttle6_3", "Buttle6_4", "Buttle6_5", "Buttle6_6", "Buttle6_levelMax"};
  // Attribute 16 at 2 is already taken off: 15 - 2 = 13 for levels 1 to 4 and 11 - 2 = 9 for level
  // 5.
  const float cycles[] = {13, 13, 13, 13, 9};
  for (int level = 1; level <= 5; ++level) {
    levelTo(p, 6, level);
    for (int g = 0; g < 5; ++g)
      EXPECT_EQ(p->gameObject().findChild(groups[g])->activeSelf(), g == level - 1) << groups[g] << " level " << level;
    EXPECT_FLOAT_EQ(p->buttle6CD, cycles[level - 1]);
    ASSERT_EQ(p->PlayerButtle6list.size(), 24u);
    // Passing true makes the search include inactive children, which is needed because four of the
    // five groups are off at any level.
    for (const sb::ObjRef& s : p->PlayerButtle6list)
      EXPECT_FLOAT_EQ(s->getComponentInChildren<PlayerButtle6>(true)->buttlePower, static_cast<float>(level));
  }

  // The last pair repeats level 4: at level 5 the first beam keeps its scale, while the power goes
  // to the second one.
  const float beamScales[][2] = {{0.12f, 6}, {0.2f, 8}, {0.2f, 11}, {0.2f, 14}, {0.2f, 14}};
  for (int level = 1; level <= 5; ++level) {
    levelTo(p, 11, level);
    sb::GameObject* beam = p->Buttle11.get();
    sb::GameObject* beamMax = p->Buttle11_1.get();
    EXPECT_FALSE(beam->activeSelf());  // off, back on at the next frame
    EXPECT_FALSE(beamMax->activeSelf());
    EXPECT_FLOAT_EQ(beam->transform().localScale.x, beamScales[level - 1][0]);
    EXPECT_FLOAT_EQ(beam->transform().localScale.y, beamScales[level - 1][1]);
    // Both beams are off at this point, so the lookup below has to include inactive children to
    // find the component.
    const sb::ObjRef& powered = level < 5 ? p->Buttle11 : p->Buttle11_1;
    EXPECT_FLOAT_EQ(powered->getComponentInChildren<PlayerButtle11>(true)->buttlePower, static_cast<float>(level));
    // One frame of the ship brings back the beam that fits the level, and only that one.
    frames(1);
    EXPECT_EQ(beam->activeSelf(), level < 5);
    EXPECT_EQ(beamMax->activeSelf(), level == 5);
  }
}

TEST_F(WeaponSystemsTest, FireTrailOnlyWithItsAttribute) {
  Player* p = readyShip();
  // A full second without the attribute, far longer than the trail's 0.05 s, so an empty scene is
  // no matter of timing.
  frames(60);
  EXPECT_TRUE(all<PlayerButtle12>().empty());
  setAttr(29, 1);
  p->bulletpower = 8;
  frames(6);  // 0.1 s: a patch every frame past 0.05 s
  // A patch burns for one second, so none of those laid in these six frames has gone out before
  // the count.
  auto patches = all<PlayerButtle12>();
  ASSERT_GE(patches.size(), 1u);
  EXPECT_LE(patches.size(), 3u);
  // A quarter of the ship's attack: 8 / 4 = 2.
  EXPECT_FLOAT_EQ(patches[0]->buttlePower, 2);
  EXPECT_FLOAT_EQ(copyOf(patches[0])->transform().localScale.x, 0.5f);
}

}  // namespace
