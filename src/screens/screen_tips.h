#pragma once
// The two-second tip of the hub screens ("金币不足", "材料不足"): a copy of "Tips/UIAlertTips" under
// the hub's parent object (or, without a hub, the root of `near`), filled through its TipsUI.
// Without the tip template the text goes to the log only.
#include <string>

namespace sb {
class Engine;
class GameObject;
}  // namespace sb

void showTip(sb::Engine& engine, sb::GameObject* near, const std::string& text);
