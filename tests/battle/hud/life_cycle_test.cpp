// The phone's life cycle in a battle, through SDL's own event queue: going to the background
// pauses a running battle, and coming back leaves its pause panel up.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/sdl_events.h"
#include "support/battle_fixture.h"

namespace {

void pushAppEvent(Uint32 type) {
  SDL_Event ev{};
  ev.type = type;
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// A running battle pauses when the phone sends the game to the background, and stays paused
// behind its pause panel when the game comes back: the player resumes, not the phone.
class BattleLifeCycle : public battle_testing::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  sb::SdlEventRouter router;
  void send(Uint32 type) {
    pushAppEvent(type);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) router.route(ev, *input);
    frames(1);
  }
};

TEST_F(BattleLifeCycle, BackgroundPausesAndComingBackLeavesThePausePanelUp) {
  ASSERT_TRUE(hud->StopgameUI);
  ASSERT_FALSE(hud->StopgameUI->activeInHierarchy());
  ASSERT_EQ(te->time().timeScale, 1);
  send(SDL_APP_WILLENTERBACKGROUND);
  send(SDL_APP_DIDENTERBACKGROUND);
  EXPECT_TRUE(hud->StopgameUI->activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 0);
  send(SDL_APP_WILLENTERFOREGROUND);
  send(SDL_APP_DIDENTERFOREGROUND);
  frames(30);
  EXPECT_TRUE(hud->StopgameUI->activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 0);
}

}  // namespace
