#include "platform/automation.h"

#include <cmath>
#include <sstream>

#include "platform/engine.h"
#include "platform/host_desktop.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflect.h"

namespace sb {

using nlohmann::json;

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

struct Accessor {
  const TypeInfo* type = nullptr;
  Component* comp = nullptr;
  const FieldInfo* field = nullptr;
  std::vector<json> steps;  // string keys and integer indices below the field
};

// "Type.field.sub[2].x" -> component, field and the steps below it.
bool parseAccessor(Engine& e, const std::string& expr, Accessor& a, std::string& err) {
  size_t dot = expr.find('.');
  if (dot == std::string::npos) { err = "expected Type.field, got " + expr; return false; }
  std::string typeName = expr.substr(0, dot);
  a.type = e.registry().find(typeName);
  if (!a.type) { err = "unknown component type " + typeName; return false; }
  a.comp = e.findObjectOfType(*a.type, false);
  if (!a.comp) a.comp = e.findObjectOfType(*a.type, true);
  if (!a.comp) { err = "no " + typeName + " in the scene"; return false; }
  std::string rest = expr.substr(dot + 1);
  size_t end = rest.find_first_of(".[");
  std::string fieldName = rest.substr(0, end);
  a.field = a.type->findField(fieldName);
  if (!a.field) { err = "unknown field " + typeName + "." + fieldName; return false; }
  size_t i = end;
  while (i != std::string::npos && i < rest.size()) {
    if (rest[i] == '.') {
      size_t next = rest.find_first_of(".[", i + 1);
      a.steps.push_back(rest.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1));
      i = next;
    } else if (rest[i] == '[') {
      size_t close = rest.find(']', i);
      if (close == std::string::npos) { err = "missing ] in " + expr; return false; }
      try {
        a.steps.push_back(std::stoi(rest.substr(i + 1, close - i - 1)));
      } catch (...) {
        err = "bad index in " + expr;
        return false;
      }
      i = close + 1;
    } else {
      err = "bad accessor " + expr;
      return false;
    }
  }
  return true;
}

json* walk(json& root, const std::vector<json>& steps, std::string& err, const std::string& expr) {
  json* cur = &root;
  for (const json& s : steps) {
    if (s.is_number_integer()) {
      int idx = s.get<int>();
      if (!cur->is_array() || idx < 0 || idx >= static_cast<int>(cur->size())) {
        err = "index " + std::to_string(idx) + " out of range in " + expr;
        return nullptr;
      }
      cur = &(*cur)[static_cast<size_t>(idx)];
    } else {
      std::string k = s.get<std::string>();
      if (!cur->is_object() || !cur->contains(k)) {
        err = "unknown field " + k + " in " + expr;
        return nullptr;
      }
      cur = &(*cur)[k];
    }
  }
  return cur;
}

json parseValue(const std::string& text) {
  json v = json::parse(text, nullptr, false);
  if (v.is_discarded()) return json(text);
  return v;
}

bool valuesEqual(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(y));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!valuesEqual(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// Type.position / Type.rotation / Type.active of the first component's object. Returns false when
// the expression is not one of these (or the type has a real field of that name).
bool pseudoField(Engine& e, const std::string& expr, json& out, std::string& err) {
  size_t dot = expr.find('.');
  if (dot == std::string::npos) return false;
  std::string name = expr.substr(dot + 1);
  if (name != "position" && name != "rotation" && name != "active") return false;
  const TypeInfo* t = e.registry().find(expr.substr(0, dot));
  if (!t || t->findField(name)) return false;
  Component* c = e.findObjectOfType(*t, false);
  if (!c) c = e.findObjectOfType(*t, true);
  if (!c) {
    err = "no " + t->name + " in the scene";
    return true;
  }
  Transform& tr = c->transform();
  if (name == "position") out["value"] = Codec<Vec3>::write(tr.position());
  else if (name == "rotation") out["value"] = tr.rotation();
  else out["value"] = c->gameObject().activeInHierarchy();
  return true;
}

}  // namespace

Automation::Automation(Engine& engine, std::ostream& out, AutomationHooks hooks)
    : engine_(engine), out_(out), hooks_(std::move(hooks)), logIndex_(logging::lineCount()) {}

int Automation::run(std::istream& script) {
  int failures = 0, lineNo = 0;
  std::string line;
  while (std::getline(script, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!runLine(line, lineNo)) ++failures;
    if (engine_.quitRequested()) break;
  }
  return failures;
}

bool Automation::runLine(const std::string& line, int lineNo) {
  std::vector<std::string> w = splitWords(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  json out;
  out["line"] = lineNo;
  out["cmd"] = line;
  auto finish = [&](bool ok, const std::string& error = "") {
    out["ok"] = ok;
    if (!ok) out["error"] = error;
    out_ << out.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    out_.flush();
    return ok;
  };
  auto need = [&](size_t n) { return w.size() >= n; };
  try {
    if (cmd == "scene" && need(2)) {
      engine_.loadScene(w[1]);
      engine_.step(0);  // the load happens at the end of this frame
      out["scene"] = engine_.sceneName();
      return finish(true);
    }
    if (cmd == "frames" && need(2)) {
      int n = std::stoi(w[1]);
      engine_.runFrames(n, frameDt);
      out["frame"] = engine_.time().frameCount;
      return finish(true);
    }
    if (cmd == "seconds" && need(2)) {
      double s = std::stod(w[1]);
      int n = static_cast<int>(std::ceil(s / frameDt - 1e-6));
      engine_.runFrames(n, frameDt);
      out["frame"] = engine_.time().frameCount;
      out["time"] = engine_.time().time;
      return finish(true);
    }
    if (cmd == "press" && need(2)) {
      GameObject* o = engine_.find(w[1]);
      if (!o) return finish(false, "no active object at " + w[1]);
      if (!hooks_.press) return finish(false, "press needs the interface widgets");
      std::string err;
      if (!hooks_.press(*o, &err)) return finish(false, err);
      engine_.step(frameDt);
      return finish(true);
    }
    if (cmd == "drag" && need(5)) {
      if (!hooks_.drag) return finish(false, "drag needs the input system");
      Vec2 a{std::stof(w[1]), std::stof(w[2])}, b{std::stof(w[3]), std::stof(w[4])};
      int steps = need(6) ? std::max(1, std::stoi(w[5])) : 10;
      hooks_.drag(a, b, steps);
      return finish(true);
    }
    if ((cmd == "get" || cmd == "set" || cmd == "expect") && need(2)) {
      if (cmd == "expect" && w[1] == "count" && need(5) && w[2] == "tag") {
        size_t n = engine_.countWithTag(w[3]);
        out["value"] = n;
        if (std::to_string(n) != w[4]) return finish(false, "count tag " + w[3] + " is " + std::to_string(n) + ", expected " + w[4]);
        return finish(true);
      }
      Accessor a;
      std::string err;
      // The object a component sits on: Type.position, Type.rotation, Type.active (read only).
      if (cmd != "set" && pseudoField(engine_, w[1], out, err)) {
        if (!err.empty()) return finish(false, err);
        if (cmd == "expect") {
          if (!need(3)) return finish(false, "expect needs a value");
          json v = parseValue(line.substr(line.find(w[2], line.find(w[1]) + w[1].size())));
          if (!valuesEqual(out["value"], v)) return finish(false, w[1] + " is " + out["value"].dump() + ", expected " + v.dump());
        }
        return finish(true);
      }
      if (!parseAccessor(engine_, w[1], a, err)) return finish(false, err);
      json whole = a.field->get(*a.comp);
      json* target = walk(whole, a.steps, err, w[1]);
      if (!target) return finish(false, err);
      if (cmd == "get") {
        out["value"] = *target;
        return finish(true);
      }
      if (!need(3)) return finish(false, cmd + " needs a value");
      std::string text = line.substr(line.find(w[1]) + w[1].size());
      text.erase(0, text.find_first_not_of(" \t"));
      json v = parseValue(text);
      if (cmd == "expect") {
        out["value"] = *target;
        if (!valuesEqual(*target, v)) return finish(false, w[1] + " is " + target->dump() + ", expected " + v.dump());
        return finish(true);
      }
      *target = v;
      LoadContext lc;
      lc.engine = &engine_;
      try {
        a.field->set(*a.comp, whole, lc);
      } catch (const FieldError& e) {
        return finish(false, w[1] + ": " + e.what());
      }
      out["value"] = a.field->get(*a.comp);
      return finish(true);
    }
    if (cmd == "call" && need(2)) {
      size_t dot = w[1].find('.');
      if (dot == std::string::npos) return finish(false, "expected Type.Operation");
      const TypeInfo* t = engine_.registry().find(w[1].substr(0, dot));
      if (!t) return finish(false, "unknown component type " + w[1].substr(0, dot));
      Component* c = engine_.findObjectOfType(*t, false);
      if (!c) c = engine_.findObjectOfType(*t, true);
      if (!c) return finish(false, "no " + t->name + " in the scene");
      std::vector<std::string> args(w.begin() + 2, w.end());
      json result;
      std::string err;
      if (!engine_.callOp(*c, w[1].substr(dot + 1), args, &result, &err)) return finish(false, err);
      if (!result.is_null()) out["value"] = result;
      return finish(true);
    }
    if (cmd == "count" && w.size() == 2 && w[1] == "objects") {
      out["value"] = engine_.objectCount();  // every live object, on or off
      return finish(true);
    }
    if (cmd == "count" && need(3) && w[1] == "tag") {
      out["value"] = engine_.countWithTag(w[2]);
      return finish(true);
    }
    if (cmd == "pref" && need(3)) {
      if (!engine_.hasPrefs()) return finish(false, "no preference store");
      PrefStore& p = engine_.prefs();
      if (w[1] == "get") {
        if (!p.hasKey(w[2])) out["value"] = nullptr;
        else {
          std::string s = p.getString(w[2], "\x01");
          if (s != "\x01") out["value"] = s;
          else out["value"] = p.getInt(w[2]);
        }
        return finish(true);
      }
      if (w[1] == "set" && need(4)) {
        std::string text = line.substr(line.find(w[2], line.find("set") + 3) + w[2].size());
        text.erase(0, text.find_first_not_of(" \t"));
        size_t used = 0;
        long long v = 0;
        bool isInt = false;
        try {
          v = std::stoll(text, &used);
          isInt = used == text.size();
        } catch (...) {
        }
        if (isInt) p.setInt(w[2], v);
        else p.setString(w[2], text);
        return finish(true);
      }
    }
    if (cmd == "screenshot" && need(2)) {
      if (!hooks_.screenshot) return finish(false, "screenshot needs the renderer");
      std::string err;
      if (!hooks_.screenshot(w[1], &err)) return finish(false, err);
      out["file"] = w[1];
      return finish(true);
    }
    if (cmd == "ads") {
      // The desktop host's stand-in ads: `ads` prints the outcome, `ads OUTCOME` sets it.
      HostBridge* bridge = HostBridge::of(engine_);
      auto* desk = bridge ? dynamic_cast<DesktopHost*>(&bridge->host()) : nullptr;
      if (!desk) return finish(false, "ads needs the desktop host");
      if (need(2)) {
        auto o = parseAdOutcome(w[1]);
        if (!o) return finish(false, "ads takes watched, skipped, failed or nosdk");
        desk->setOutcome(*o);
      }
      out["value"] = adOutcomeName(desk->outcome());
      out["video"] = desk->videoShowing();
      out["banner"] = desk->bannerShowing();
      out["native"] = desk->nativeShowing();
      return finish(true);
    }
    if (cmd == "host" && need(2) && w[1] == "calls") {
      // The latest calls to the host since the last `host calls`.
      HostBridge* bridge = HostBridge::of(engine_);
      if (!bridge) return finish(false, "no host bridge");
      out["value"] = bridge->callLog();
      bridge->clearCallLog();
      return finish(true);
    }
    if (cmd == "back") {
      Input* in = Input::of(engine_);
      if (!in) return finish(false, "back needs the input system");
      in->queueBack();
      engine_.step(frameDt);
      return finish(true);
    }
    if (cmd == "log") {
      size_t next = 0;
      out["lines"] = logging::linesSince(logIndex_, &next);
      logIndex_ = next;
      return finish(true);
    }
    return finish(false, "unknown command or missing arguments: " + line);
  } catch (const std::exception& e) {
    return finish(false, e.what());
  }
}

}  // namespace sb
