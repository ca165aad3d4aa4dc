// The turret boss of the spawner battle: it shows the boss life bar as the level bosses do, and
// no pickup is drawn over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/enemies/boss_life_bar.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "support/test_engine.h"

namespace {

constexpr float kBossFrame = 1.0f / 60;

// Looks only at sprites whose topmost parent is the given object, so other things in the scene do
// not count. The very low start value comes back unchanged if the object has no sprite.
int highestOrder(sb::Engine& e, sb::GameObject& root) {
  int order = -100000;
  std::vector<sb::SpriteRenderer*> sprites;
  e.findObjectsOfType(sprites);
  for (sb::SpriteRenderer* s : sprites)
    if (s->gameObject().root() == &root) order = std::max(order, s->sortingOrder);
  return order;
}

// The counterpart of the function above, starting from a very high value so that the first sprite
// found replaces it.
int lowestOrder(sb::Engine& e, sb::GameObject& root) {
  int order = 100000;
  std::vector<sb::SpriteRenderer*> sprites;
  e.findObjectsOfType(sprites);
  for (sb::SpriteRenderer* s : sprites)
    if (s->gameObject().root() == &root) order = std::min(order, s->sortingOrder);
  return order;
}

TEST(TurretBoss, ShowsTheBossLifeBarAndStaysOverEveryPickup) {
  testing_support::TestEngine te{testing_support::shippedAssets()};
  bootGame(*te);
  te->loadScene("MainUI");
  te->step(0);
  te->step(kBossFrame);
  BossLifeBar* bar = te->firstOfType<BossLifeBar>(true);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->bar);
  EXPECT_FALSE(bar->bar->gameObject().activeInHierarchy()) << "no boss yet";
  sb::GameObject* boss = te->instantiate("SpawnerEnemy/TurretBoss", {0, 3, 0});
  te->step(kBossFrame);
  EXPECT_TRUE(bar->bar->gameObject().activeInHierarchy()) << "the turret boss brings its life bar";
  EXPECT_FLOAT_EQ(bar->bar->value, 1);
  // The boss's lowest layer is compared with each pickup's highest, so every part of a pickup must
  // lie under every part of the boss.
  const int bossLowest = lowestOrder(*te, *boss);
  for (const char* pickup : {"BOX/Gold", "BOX/Blood", "BOX/BOX_addmoney", "BOX/BOX_addMaxButtle", "BOX/BOX_addButtle",
                             "BOX/BOX_addjinyan"}) {
    sb::GameObject* p = te->instantiate(pickup, {0, 3, 0});
    EXPECT_LT(highestOrder(*te, *p), bossLowest) << pickup << " would be drawn over the boss";
    te->destroy(p);
  }
  te->destroy(boss);
  // The bar is checked after two frames, which leaves one for the destruction and one for the bar
  // to react.
  te->step(kBossFrame);
  te->step(kBossFrame);
  EXPECT_FALSE(bar->bar->gameObject().activeInHierarchy()) << "gone with the boss";
}

}  // namespace
