/*
 * Reads and writes handler bindings as JSON and runs them by operation name. Reading fills a local
 * copy, which replaces the caller's value only once the whole binding has parsed. When run, a
 * binding goes to the first component of its target that has the operation; a missing target or
 * operation is logged and the remaining bindings still run.
 */
#include "platform/ui/binding.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace sb {

void Codec<UIBinding>::read(const json& j, UIBinding& out, const LoadContext& ctx) {
  if (!j.is_object()) throw FieldError(std::string("expected {target, op}, got ") + jsonKindName(j));
  UIBinding b;
  if (j.contains("target")) Codec<ObjRef>::read(j["target"], b.target, ctx);
  if (!j.contains("op") || !j["op"].is_string()) throw FieldError("binding needs \"op\" (operation name)");
  b.op = j["op"].get<std::string>();
  if (j.contains("args")) {
    if (!j["args"].is_array()) throw FieldError("binding \"args\" must be a list");
    // Arguments are kept as text, so the string "-1" and the number -1 in data both end up as -1.
    for (const json& a : j["args"]) b.args.push_back(a.is_string() ? a.get<std::string>() : a.dump());
  }
  out = std::move(b);
}

json Codec<UIBinding>::write(const UIBinding& b) {
  json j{{"target", Codec<ObjRef>::write(b.target)}, {"op", b.op}};
  if (!b.args.empty()) j["args"] = b.args;
  return j;
}

void invokeBindings(Engine& engine, const std::vector<UIBinding>& bindings, const std::string& value) {
  for (size_t i = 0; i < bindings.size(); ++i) {
    const UIBinding& b = bindings[i];
    GameObject* target = b.target.get();
    if (!target) {
      log("interface handler " + b.op + ": its target is gone");
      continue;
    }
    bool called = false;
    for (auto& comp : target->components()) {
      const OpInfo* op = comp->type().findOp(b.op);
      if (!op) continue;
      std::vector<std::string> args = b.args;
      // Bound arguments win: args ["-1"] goes out unchanged, while empty args with value "2"
      // become ["2"].
      if (args.empty() && op->arity == 1 && !value.empty()) args.push_back(value);
      engine.callOp(*comp, b.op, args);  // never throws; a failure is logged by callOp
      called = true;
      break;
    }
    if (!called) log("interface handler: no operation " + b.op + " on " + target->path());
  }
}

}  // namespace sb
