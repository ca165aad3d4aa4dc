#include "battle/shots/shell.h"

#include <vector>

#include "platform/engine.h"

SB_DEFINE_COMPONENT(shell)

void shell::Start() {
  sb::GameObject& self = gameObject();
  // copy first: detaching changes the child list
  std::vector<sb::GameObject*> kids(self.children().begin(), self.children().end());
  for (sb::GameObject* k : kids) k->setParent(nullptr, true);
  engine().destroy(&self);
}
