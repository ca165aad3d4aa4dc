#pragma once
// A handler bound in data: {"target": {"ref": "path"}, "op": "OpName", "args": ["-1"]}.
// The operation is looked up on the components of the target object, in order. Widgets passing a
// value (toggle: its state, drop-down: the index) hand it over when "args" is absent and the
// operation takes one argument.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"

namespace sb {

struct UIBinding {
  ObjRef target;
  std::string op;
  std::vector<std::string> args;
};

template <>
struct Codec<UIBinding> {
  static std::string kind() { return "binding"; }
  static void read(const json& j, UIBinding& out, const LoadContext& ctx);
  static json write(const UIBinding& b);
};

// Calls every binding; `value` is the widget's value as text ("" for none). Failures are logged.
void invokeBindings(Engine& engine, const std::vector<UIBinding>& bindings, const std::string& value);

}  // namespace sb
