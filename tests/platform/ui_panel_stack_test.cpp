// The back key's panel stack: the topmost panel still shown answers first; with nothing open
// the screen itself gets the key.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/panel_stack.h"
#include "support/test_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(PanelStack, BackAnswersTheTopmostShownPanelAndFalseWhenNoneIsOpen) {
  testing_support::TestEngine te;
  sb::GameObject* a = te->createObject("A");
  sb::GameObject* b = te->createObject("B");
  sb::GameObject* c = te->createObject("C");
  std::string log;
  sb::PanelStack& stack = sb::PanelStack::of(*te);
  EXPECT_FALSE(stack.back()) << "nothing open";
  stack.push(*a, [&] { log += "a"; });
  stack.push(*b, [&] { log += "b"; });
  stack.push(*c, [&] { log += "c"; });
  EXPECT_TRUE(stack.back());
  EXPECT_EQ(log, "c");
  c->setActive(false);  // a hidden panel is closed as far as the key goes
  EXPECT_TRUE(stack.back());
  EXPECT_EQ(log, "cb");
  stack.push(*a, [&] { log += "A"; });  // pushed again: on top, with its new action
  EXPECT_EQ(stack.top(), a);
  EXPECT_TRUE(stack.back());
  EXPECT_EQ(log, "cbA");
  te->destroy(a);
  te->step(kFrame);
  EXPECT_EQ(stack.top(), b);
  stack.remove(*b);
  EXPECT_EQ(stack.size(), 0u);
  EXPECT_FALSE(stack.back());
  EXPECT_EQ(log, "cbA");
}

}  // namespace
