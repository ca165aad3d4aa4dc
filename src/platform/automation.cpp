/*
 * Reads a script line by line, carries out each line as a command against a live engine and writes
 * a one-line JSON record of the outcome. run feeds runLine, which splits the line into words and
 * tries the commands in order; the matching branch ends through one shared closure that writes the
 * record. Field commands try the object properties in pseudoField first, then go from
 * parseAccessor to walk, which works on a JSON copy that set has to write back. Bad numbers travel
 * as exceptions and become failed records. The log position and pointer state carry over between
 * lines.
 */
#include "platform/automation.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/engine.h"
#include "platform/host/host_desktop.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/wall_clock.h"

namespace sb {

using nlohmann::json;

namespace {

// Limits of the driver's numbers: beyond them a command is refused rather than run for ages or
// wrapped around.
constexpr long long kMaxFrames = 10'000'000;           // about 46 hours of frames
// At the default frameDt of 1/60 this is about 6,000,000 frames, which fits the int that the
// seconds command casts to.
constexpr double kMaxSeconds = 100'000;                // simulated seconds in one command
constexpr double kMaxPixels = 100'000;                 // reference-screen coordinates
constexpr long long kMaxUnixSeconds = 253402300799LL;  // 9999-12-31 23:59:59 UTC

// There is no quoting, so a word cannot contain a space. Commands whose value may hold spaces cut
// it from the raw line instead.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

// A number argument of a command: finite and within [lo, hi], or an error naming it.
struct ArgError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double number(const std::string& text, double lo, double hi, const char* what) {
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) throw ArgError(std::string(what) + ": expected a number, got '" + text + "'");
  // The isfinite test is needed for "nan", which strtod accepts and which compares false against
  // both limits.
  if (!std::isfinite(v) || errno == ERANGE || v < lo || v > hi) {
    std::ostringstream range;
    range << lo << " to " << hi;
    throw ArgError(std::string(what) + ": " + text + " is out of range (" + range.str() + ")");
  }
  return v;
}

// Accepts the text only if stoll consumes all of it: "1.5" stops after one character and is
// refused as not whole. lo - 1 and hi + 1 must not overflow, so the limits cannot be the extremes
// of long long.
long long integer(const std::string& text, long long lo, long long hi, const char* what) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) {
    // A whole number too long for 64 bits is out of range; anything else is not a whole number.
    bool digits = !text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos;
    if (!digits) throw ArgError(std::string(what) + ": expected a whole number, got '" + text + "'");
    // Any value just outside the limits will do, because the message below prints the original
    // text. Twenty nines given to frames become 10,000,001 here and are reported as out of range.
    v = text[0] == '-' ? lo - 1 : hi + 1;
  }
  if (v < lo || v > hi)
    throw ArgError(std::string(what) + ": " + text + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return v;
}

// The component an expression names: "Type.rest" (the first of that type) or "PATH:Type.rest"
// (that type on the object at PATH, "Canvas/Hp:Slider.value"). rest is what follows the dot.
Component* resolveComponent(Engine& e, const std::string& expr, const TypeInfo** type, std::string& rest, std::string& err) {
  // The path is cut off at the first colon before the dot is searched for, so object names with
  // dots work: "A.b:Slider.value" gives path "A.b" and tail "Slider.value".
  size_t colon = expr.find(':');
  std::string path;
  std::string tail = expr;
  if (colon != std::string::npos) {
    path = expr.substr(0, colon);
    tail = expr.substr(colon + 1);
  }
  size_t dot = tail.find('.');
  if (dot == std::string::npos) {
    err = "expected Type.field or PATH:Type.field, got " + expr;
    return nullptr;
  }
  std::string typeName = tail.substr(0, dot);
  rest = tail.substr(dot + 1);
  const TypeInfo* t = e.registry().find(typeName);
  if (!t) {
    err = "unknown component type " + typeName;
    return nullptr;
  }
  *type = t;
  e.startPending();  // objects of a scene just loaded are set up as their first frame would
  if (path.empty()) {
    // The lookup with true is only a fallback, so whatever the first one finds wins. The path
    // lookup below follows the same order.
    Component* c = e.findObjectOfType(*t, false);
    if (!c) c = e.findObjectOfType(*t, true);
    if (!c) err = "no " + typeName + " in the scene";
    return c;
  }
  GameObject* o = e.find(path, false);
  if (!o) o = e.find(path, true);
  if (!o) {
    err = "no object at " + path;
    return nullptr;
  }
  Component* c = o->getComponent(*t);
  if (!c) err = "no " + typeName + " on " + path;
  return c;
}

// The parsed form of an expression. The pointers are borrowed, so use it at once and do not keep
// it across commands that may destroy the component.
struct Accessor {
  const TypeInfo* type = nullptr;
  Component* comp = nullptr;
  const FieldInfo* field = nullptr;
  std::vector<json> steps;  // string keys and integer indices below the field
};

// "Type.field.sub[2].x" or "PATH:Type.field..." -> component, field and the steps below it.
bool parseAccessor(Engine& e, const std::string& expr, Accessor& a, std::string& err) {
  std::string rest;
  a.comp = resolveComponent(e, expr, &a.type, rest, err);
  if (!a.comp) return false;
  const std::string& typeName = a.type->name;
  // For "Type.slots[2].x" the rest is "slots[2].x": the field is "slots" and the steps become 2
  // and "x". Without a dot or bracket, end is npos, the whole rest is the field and the loop is
  // skipped.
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
        // The upper limit keeps the index within the int that walk reads it back into. A negative
        // or non-numeric index is refused here.
        a.steps.push_back(integer(rest.substr(i + 1, close - i - 1), 0, 1 << 30, "index"));
      } catch (const ArgError& e2) {
        err = std::string(e2.what()) + " in " + expr;
        return false;
      }
      // What follows the bracket must be another dot, another bracket or the end; "slots[2]x" ends
      // in the bad accessor branch.
      i = close + 1;
    } else {
      err = "bad accessor " + expr;
      return false;
    }
  }
  return true;
}

// Follows the steps down from root and returns a pointer into it, valid only while root lives and
// is not restructured. With no steps that is root itself; on failure it is null and err is set.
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
      // The key has to be checked first, because operator[] on a non-const json object would
      // insert a missing key as null instead of failing.
      if (!cur->is_object() || !cur->contains(k)) {
        err = "unknown field " + k + " in " + expr;
        return nullptr;
      }
      cur = &(*cur)[k];
    }
  }
  return cur;
}

// Text that is not valid JSON is taken as a plain string, so hello needs no quotes. 12 becomes a
// number, while "12" in quotes stays a string.
json parseValue(const std::string& text) {
  json v = json::parse(text, nullptr, false);
  if (v.is_discarded()) return json(text);
  return v;
}

// Numbers match within 1e-4 of the expected value b, or within 1e-4 absolute when b is below 1 in
// size. For 2000 the tolerance is 0.2, for 0.5 it is 0.0001; this absorbs the error of floats
// widened to double. Arrays are compared element by element with the same tolerance, anything else
// with exact equality.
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

// Type.position / Type.rotation / Type.active (also PATH:Type.position ...) of the object that
// component sits on. Returns false when the expression is not one of these (or the type has a real
// field of that name). With `value` it writes: a position [x, y] or [x, y, z] (world), a rotation
// in degrees, active true or false.
bool pseudoField(Engine& e, const std::string& expr, const json* value, json& out, std::string& err) {
  // The last dot is used here, unlike in resolveComponent. "Slider.handle.position" therefore
  // looks up a type called "Slider.handle", and if none is registered the expression goes on to
  // the ordinary accessor.
  size_t dot = expr.rfind('.');
  if (dot == std::string::npos) return false;
  std::string name = expr.substr(dot + 1);
  if (name != "position" && name != "rotation" && name != "active") return false;
  size_t colon = expr.find(':');
  std::string typeName = expr.substr(colon == std::string::npos ? 0 : colon + 1, dot - (colon == std::string::npos ? 0 : colon + 1));
  const TypeInfo* known = e.registry().find(typeName);
  if (!known || known->findField(name)) return false;
  const TypeInfo* t = nullptr;
  std::string rest;
  Component* c = resolveComponent(e, expr, &t, rest, err);
  // True means the expression was handled here, even if it failed. The caller tells the two apart
  // by err, which must be empty on entry.
  if (!c) return true;
  Transform& tr = c->transform();
  if (value) {
    try {
      if (name == "position") {
        if (!value->is_array() || value->size() < 2 || value->size() > 3) throw FieldError("expected [x, y] or [x, y, z]");
        // Starts from the current position so that [x, y] leaves z as it was. The result is
        // applied only after every element has passed, so a bad one moves nothing.
        Vec3 p = tr.position();
        for (size_t i = 0; i < value->size(); ++i) {
          if (!(*value)[i].is_number()) throw FieldError("expected numbers");
          double v = (*value)[i].get<double>();
          if (!std::isfinite(v) || std::fabs(v) > 1e6) throw FieldError("coordinate out of range: " + (*value)[i].dump());
          (i == 0 ? p.x : i == 1 ? p.y : p.z) = static_cast<float>(v);
        }
        tr.setPosition(p);
      } else if (name == "rotation") {
        if (!value->is_number() || !std::isfinite(value->get<double>()) || std::fabs(value->get<double>()) > 1e6)
          throw FieldError("expected an angle in degrees");
        tr.setRotation(value->get<float>());
      } else {
        if (!value->is_boolean()) throw FieldError("expected true or false");
        c->gameObject().setActive(value->get<bool>());
      }
    } catch (const FieldError& fe) {
      err = expr + ": " + fe.what();
      return true;
    }
  }
  // The value is read back from the object after a write instead of echoing the input. For active
  // it is the state in the hierarchy, not the flag passed to setActive.
  if (name == "position") out["value"] = Codec<Vec3>::write(tr.position());
  else if (name == "rotation") out["value"] = tr.rotation();
  else out["value"] = c->gameObject().activeInHierarchy();
  return true;
}

}  // namespace

// The log position starts at the current line count, so the first log command returns only lines
// written after construction. The engine and the stream are held by reference and must outlive
// this object.
Automation::Automation(Engine& engine, std::ostream& out, AutomationHooks hooks)
    : engine_(engine), out_(out), hooks_(std::move(hooks)), logIndex_(logging::lineCount()) {}

// A failed line is counted but does not stop the script. Blank and comment lines advance lineNo
// too, so the numbers in the records match the script.
int Automation::run(std::istream& script) {
  int failures = 0, lineNo = 0;
  std::string line;
  while (std::getline(script, line)) {
    ++lineNo;
    // getline removes only the newline, so scripts with CRLF endings still carry a carriage return
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!runLine(line, lineNo)) ++failures;
    // Tested after the line has run, so the command that asked to quit still gets its record.
    if (engine_.quitRequested()) break;
  }
  return failures;
}

// Blank lines and lines whose first word starts with # succeed without a record. A known command
// with too few words usually fails its branch's need test and falls through to the error at the
// end.
bool Automation::runLine(const std::string& line, int lineNo) {
  std::vector<std::string> w = splitWords(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  json out;
  out["line"] = lineNo;
  out["cmd"] = line;
  // Writes the record and passes ok through as the result. Invalid UTF-8 is replaced because dump
  // would otherwise throw, and the flush lets a reader at the other end of a pipe see each result
  // at once. Values already put in out are printed on failure as well.
  auto finish = [&](bool ok, const std::string& error = "") {
    out["ok"] = ok;
    if (!ok) out["error"] = error;
    out_ << out.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    out_.flush();
    return ok;
  };
  // The count includes the command word, so need(2) means one argument.
  auto need = [&](size_t n) { return w.size() >= n; };
  try {
    if (cmd == "scene" && need(2)) {
      engine_.loadScene(w[1]);
      engine_.step(0);  // the load happens at the end of this frame
      out["scene"] = engine_.sceneName();
      return finish(true);
    }
    if (cmd == "frames" && need(2)) {
      int n = static_cast<int>(integer(w[1], 0, kMaxFrames, "frames"));
      engine_.runFrames(n, frameDt);
      out["frame"] = engine_.time().frameCount;
      return finish(true);
    }
    if (cmd == "seconds" && need(2)) {
      double sec = number(w[1], 0, kMaxSeconds, "seconds");
      // Rounds up to whole frames: 0.51 s at 1/60 is 30.6 and runs 31. The small subtraction keeps
      // rounding noise such as 30.0000001 from adding a frame, and 0 still gives 0.
      int n = static_cast<int>(std::ceil(sec / frameDt - 1e-6));
      engine_.runFrames(n, frameDt);
      out["frame"] = engine_.time().frameCount;
      out["time"] = engine_.time().time;
      return finish(true);
    }
    if (cmd == "timescale") {
      if (need(2)) engine_.time().timeScale = static_cast<float>(number(w[1], 0, 100, "timescale"));
      out["value"] = engine_.time().timeScale;
      return finish(true);
    }
    if (cmd == "clock") {
      // The wall clock the game reads (energy, chest, daily resets), in Unix seconds.
      if (need(3) && w[1] == "set") {
        wallclock::hold(integer(w[2], 0, kMaxUnixSeconds, "clock set") * 1000);
      } else if (need(3) && w[1] == "advance") {
        // Works in milliseconds, so fractions count: 1.5 moves the clock by 1500 ms and a negative
        // number moves it back. The result goes through hold, even if the clock was not held
        // before.
        int64_t by = static_cast<int64_t>(std::llround(number(w[2], -kMaxUnixSeconds, kMaxUnixSeconds, "clock advance") * 1000));
        int64_t to = wallclock::nowMs() + by;
        if (to < 0 || to > kMaxUnixSeconds * 1000) throw ArgError("clock advance: the clock would leave 1970 to 9999");
        wallclock::hold(to);
      } else if (need(2) && w[1] == "real") {
        wallclock::hold(std::nullopt);
      } else if (need(2)) {
        return finish(false, "clock: expected clock, clock set UNIX_SECONDS, clock advance SECONDS or clock real");
      }
      out["value"] = wallclock::nowMs() / 1000;
      out["held"] = wallclock::held().has_value();
      return finish(true);
    }
    if (cmd == "press" && need(2)) {
      engine_.startPending();
      GameObject* o = engine_.find(w[1]);
      if (!o) return finish(false, "no active object at " + w[1]);
      // Hooks are optional, and calling an empty std::function would throw; the test gives a
      // readable error instead.
      if (!hooks_.press) return finish(false, "press needs the interface widgets");
      std::string err;
      if (!hooks_.press(*o, &err)) return finish(false, err);
      // Runs one frame so that the game can react to the press before the next command looks at
      // it.
      engine_.step(frameDt);
      return finish(true);
    }
    if (cmd == "drag" && need(5)) {
      if (!hooks_.drag) return finish(false, "drag needs the input system");
      Vec2 a{static_cast<float>(number(w[1], -kMaxPixels, kMaxPixels, "drag x")), static_cast<float>(number(w[2], -kMaxPixels, kMaxPixels, "drag y"))};
      Vec2 b{static_cast<float>(number(w[3], -kMaxPixels, kMaxPixels, "drag x")), static_cast<float>(number(w[4], -kMaxPixels, kMaxPixels, "drag y"))};
      int steps = need(6) ? static_cast<int>(integer(w[5], 1, kMaxFrames, "drag steps")) : 10;
      hooks_.drag(a, b, steps);
      return finish(true);
    }
    if (cmd == "pointer" && need(2)) {
      if (!hooks_.pointer) return finish(false, "pointer needs the input system");
      using P = AutomationHooks::Pointer;
      P phase;
      if (w[1] == "down") phase = P::Down;
      else if (w[1] == "move") phase = P::Move;
      else if (w[1] == "up") phase = P::Up;
      else return finish(false, "pointer: expected down, move or up, got " + w[1]);
      // Only up may omit X Y; it then reuses the position stored by an earlier pointer command.
      if (need(4)) {
        pointerAt_ = {static_cast<float>(number(w[2], -kMaxPixels, kMaxPixels, "pointer x")),
                      static_cast<float>(number(w[3], -kMaxPixels, kMaxPixels, "pointer y"))};
      } else if (phase != P::Up) {
        return finish(false, "pointer " + w[1] + " needs X Y");
      }
      if (phase == P::Move && !pointerDown_) return finish(false, "pointer move without pointer down");
      if (phase == P::Up && !pointerDown_) return finish(false, "pointer up without pointer down");
      engine_.startPending();
      hooks_.pointer(phase, pointerAt_);
      // Updated after the hook returns, so a hook that throws leaves the pressed state as it was.
      pointerDown_ = phase != P::Up;
      out["at"] = json::array({pointerAt_.x, pointerAt_.y});
      return finish(true);
    }
    if ((cmd == "get" || cmd == "set" || cmd == "expect") && need(2)) {
      // "expect count tag NAME N" is caught before accessor parsing. N is compared as text, so it
      // must be written without leading zeros.
      if (cmd == "expect" && w[1] == "count" && need(5) && w[2] == "tag") {
        size_t n = engine_.countWithTag(w[3]);
        out["value"] = n;
        if (std::to_string(n) != w[4]) return finish(false, "count tag " + w[3] + " is " + std::to_string(n) + ", expected " + w[4]);
        return finish(true);
      }
      // The value text after the expression (set and expect).
      auto valueText = [&]() {
        // Cut from the raw line rather than from the words, so a value like "Hello  big world"
        // keeps its inner spacing.
        std::string text = line.substr(line.find(w[1]) + w[1].size());
        text.erase(0, text.find_first_not_of(" \t"));
        return text;
      };
      if ((cmd == "set" || cmd == "expect") && !need(3)) return finish(false, cmd + " needs a value");
      Accessor a;
      std::string err;
      // The object a component sits on: Type.position, Type.rotation, Type.active.
      json given;
      if (cmd != "get") given = parseValue(valueText());
      // Only set passes the value for writing; for expect the property is just read into out and
      // compared below.
      if (pseudoField(engine_, w[1], cmd == "set" ? &given : nullptr, out, err)) {
        if (!err.empty()) return finish(false, err);
        if (cmd == "expect" && !valuesEqual(out["value"], given))
          return finish(false, w[1] + " is " + out["value"].dump() + ", expected " + given.dump());
        return finish(true);
      }
      if (!parseAccessor(engine_, w[1], a, err)) return finish(false, err);
      // A JSON copy of the whole field. target points into it, so changing the target does not
      // touch the component until whole is passed to set.
      json whole = a.field->get(*a.comp);
      json* target = walk(whole, a.steps, err, w[1]);
      if (!target) return finish(false, err);
      if (cmd == "get") {
        out["value"] = *target;
        return finish(true);
      }
      if (cmd == "expect") {
        // Recorded before the comparison, so a failed expect still shows the actual value.
        out["value"] = *target;
        if (!valuesEqual(*target, given)) return finish(false, w[1] + " is " + target->dump() + ", expected " + given.dump());
        return finish(true);
      }
      *target = given;
      LoadContext lc;
      lc.engine = &engine_;
      // Caught here rather than by the outer handler so that the message names the expression.
      try {
        a.field->set(*a.comp, whole, lc);
      } catch (const FieldError& e) {
        return finish(false, w[1] + ": " + e.what());
      }
      // Prints the whole field as the component now holds it, even when only one element was set.
      out["value"] = a.field->get(*a.comp);
      return finish(true);
    }
    if (cmd == "call" && need(2)) {
      const TypeInfo* t = nullptr;
      std::string op, err;
      Component* c = resolveComponent(engine_, w[1], &t, op, err);
      if (!c) return finish(false, err);
      // For call, the text after the dot is the operation name and the remaining words are passed
      // on as separate strings.
      std::vector<std::string> args(w.begin() + 2, w.end());
      json result;
      if (!engine_.callOp(*c, op, args, &result, &err)) return finish(false, err);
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
          // The key exists, so getting the "\x01" default back is taken to mean that it holds no
          // string, and it is read as an integer.
          std::string s = p.getString(w[2], "\x01");
          if (s != "\x01") out["value"] = s;
          else out["value"] = p.getInt(w[2]);
        }
        return finish(true);
      }
      if (w[1] == "set" && need(4)) {
        // The key is searched for after the word "set". In "pref set e 5" a search from the start
        // would hit the e of "pref" and cut the value in the wrong place.
        std::string text = line.substr(line.find(w[2], line.find("set") + 3) + w[2].size());
        text.erase(0, text.find_first_not_of(" \t"));
        size_t used = 0;
        long long v = 0;
        bool isInt = false;
        try {
          v = std::stoll(text, &used);
          // Only text consumed to the end is stored as an integer. "12abc" stops at 2 and stays a
          // string, as does a number too large for 64 bits, which throws.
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
      // The bridge may be absent or lead to another kind of host; both end in the same error.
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
      // The back press is only queued, so a frame has to run for it to take effect before the next
      // command.
      engine_.step(frameDt);
      return finish(true);
    }
    if (cmd == "log") {
      size_t next = 0;
      out["lines"] = logging::linesSince(logIndex_, &next);
      // Moves past the lines just returned, so the next log command starts where this one ended.
      logIndex_ = next;
      return finish(true);
    }
    return finish(false, "unknown command or missing arguments: " + line);
  } catch (const std::exception& e) {
    // An exception ends this command only; run continues with the next line. Changes made before
    // the throw are not undone.
    return finish(false, e.what());
  }
}

}  // namespace sb
