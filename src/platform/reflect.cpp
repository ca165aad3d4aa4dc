/*
 * Looks up described component types and converts field values between JSON and engine types. A
 * TypeInfo links to its base, so the lookups walk that chain, and Registry maps type names to
 * TypeInfo objects it does not own. The Codec readers accept several JSON spellings of a value and
 * throw FieldError on others. LoadContext supplies what plain JSON lacks: the engine that checks
 * asset paths, and a way to turn an object path into a GameObject.
 */
#include "platform/reflect.h"

#include <cstdio>
#include <set>

#include "platform/engine.h"

namespace sb {

// Searches from the derived type towards the base, so a redeclared name yields the most derived
// entry. The pointer leads into the type's own list and holds as long as that list is unchanged.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OpInfo& o : t->ops)
      if (o.name == n) return &o;
  return nullptr;
}

// Compares addresses, not names, so it relies on one TypeInfo object per type. A type counts as
// its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// Lists base fields first. A repeated name keeps the base's entry and position: a base with a, b
// and a derived type with b, c give a, b, c, where b is the base's.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  std::set<std::string, std::less<>> seen;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields)
      if (seen.insert(f.name).second) out.push_back(&f);
  return out;
}

// True when the type's own lists carry the same names in the same order as its direct base. Only
// names are compared, and a type that declares nothing itself gives false.
bool repeatsBase(const TypeInfo& info) {
  const TypeInfo* base = info.base;
  if (!base || (info.fields.empty() && info.ops.empty())) return false;
  if (info.fields.size() != base->fields.size() || info.ops.size() != base->ops.size()) return false;
  for (size_t i = 0; i < info.fields.size(); ++i)
    if (info.fields[i].name != base->fields[i].name) return false;
  for (size_t i = 0; i < info.ops.size(); ++i)
    if (info.ops[i].name != base->ops[i].name) return false;
  return true;
}

// Stores the address, so the TypeInfo must outlive the registry. Adding the same object again does
// nothing; another object under a taken name throws and leaves the first entry in place.
Registry& Registry::add(const TypeInfo& type) {
  auto [it, fresh] = types_.try_emplace(type.name, &type);
  if (!fresh && it->second != &type)
    throw std::logic_error("component type name \"" + type.name + "\" is registered twice by two different types");
  return *this;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [k, v] : types_) out.push_back(v);
  return out;
}

// Appends to out without clearing it, and runs of separators yield no empty pieces: "[1, 2]" adds
// "1" and "2". The pieces are not checked to be numbers.
void splitOpNumbers(const std::string& word, std::vector<std::string>& out) {
  std::string cur;
  for (char ch : word) {
    if (ch == ' ' || ch == ',' || ch == '\t' || ch == '[' || ch == ']') {
      if (!cur.empty()) out.push_back(std::move(cur));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      cur.clear();
    } else {
      cur.push_back(ch);
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
}

const char* jsonKindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "integer";
    case json::value_t::number_float: return "number";
    case json::value_t::string: return "string";
    case json::value_t::array: return "list";
    case json::value_t::object: return "object";
    default: return "value";
  }
}

namespace {
// Integers are accepted and converted; booleans and numeric strings are not.
float num(const json& j, const char* what) {
  if (!j.is_number()) throw FieldError(std::string("expected number for ") + what + ", got " + jsonKindName(j));
  return j.get<float>();
}
}  // namespace

void Codec<Vec2>::read(const json& j, Vec2& out, const LoadContext&) {
  if (j.is_array() && j.size() == 2) {
    out = {num(j[0], "x"), num(j[1], "y")};
  } else if (j.is_object()) {
    // A missing key counts as 0, so {"y": 3} gives (0, 3). Both numbers are converted before the
    // assignment, so a throw leaves out unchanged.
    out = {num(j.value("x", json(0)), "x"), num(j.value("y", json(0)), "y")};
  } else {
    throw FieldError(std::string("expected [x, y], got ") + jsonKindName(j));
  }
}

void Codec<Vec3>::read(const json& j, Vec3& out, const LoadContext&) {
  // A two-element list is accepted too and gets z = 0.
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    out = {num(j[0], "x"), num(j[1], "y"), j.size() == 3 ? num(j[2], "z") : 0.0f};
  } else if (j.is_object()) {
    out = {num(j.value("x", json(0)), "x"), num(j.value("y", json(0)), "y"), num(j.value("z", json(0)), "z")};
  } else {
    throw FieldError(std::string("expected [x, y, z], got ") + jsonKindName(j));
  }
}

void Codec<Color>::read(const json& j, Color& out, const LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned v = 0;
    bool ok = s.size() >= 7 && s[0] == '#';
    // Checked digit by digit because sscanf would also take a sign, leading blanks or a shorter
    // number.
    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
    if (ok && s.size() == 7 && std::sscanf(s.c_str() + 1, "%6x", &v) == 1) {
      // Six digits carry no alpha, so an opaque one is appended: "#FF8000" becomes 0xFF8000FF.
      out = Color::fromRgba8((v << 8) | 0xFF);
      return;
    }
    if (ok && s.size() == 9 && std::sscanf(s.c_str() + 1, "%8x", &v) == 1) {
      out = Color::fromRgba8(v);
      return;
    }
    throw FieldError("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // List components are taken as given, without clamping; a missing alpha is 1.
    out = {num(j[0], "r"), num(j[1], "g"), num(j[2], "b"), j.size() == 4 ? num(j[3], "a") : 1.0f};
    return;
  }
  throw FieldError(std::string("expected colour, got ") + jsonKindName(j));
}

// Writes all eight digits, alpha included and padded with zeros, which read accepts in its
// nine-character branch.
json Codec<Color>::write(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%08X", c.rgba8());
  return std::string(buf);
}

namespace {
template <class T>
void readAssetPath(const json& j, T& out, const LoadContext& ctx, ResourceKind kind, const char* key) {
  // null means no asset and skips the path check.
  if (j.is_null()) { out.path.clear(); return; }
  std::string path;
  if (j.is_string()) path = j.get<std::string>();
  else if (j.is_object() && j.contains(key) && j[key].is_string()) path = j[key].get<std::string>();
  else throw FieldError(std::string("expected a ") + key + " path, got " + jsonKindName(j));
  if (ctx.engine) ctx.engine->resources().check(path, kind);  // throws, naming the path
  else Resources::checkPath(path);
  // Assigned after the check, so a rejected path leaves the old one in place.
  out.path = std::move(path);
}
}  // namespace

void Codec<Prefab>::read(const json& j, Prefab& out, const LoadContext& ctx) {
  readAssetPath(j, out, ctx, ResourceKind::Template, "template");
}
void Codec<SpriteRef>::read(const json& j, SpriteRef& out, const LoadContext& ctx) {
  readAssetPath(j, out, ctx, ResourceKind::Sprite, "sprite");
}
void Codec<ClipRef>::read(const json& j, ClipRef& out, const LoadContext& ctx) {
  readAssetPath(j, out, ctx, ResourceKind::Clip, "clip");
}

// null is a valid empty reference, whereas a path that leads to no object throws. A resolver in
// the context takes precedence, and the engine is not asked when that resolver finds nothing.
GameObject* resolveRefJson(const json& j, const LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    throw FieldError(std::string("expected {\"ref\": \"path\"} or null, got ") + jsonKindName(j));
  std::string path = j["ref"].get<std::string>();
  GameObject* o = nullptr;
  if (ctx.resolve) o = ctx.resolve(path);
  else if (ctx.engine) o = ctx.engine->find(path, true);
  if (!o) throw FieldError("no object at \"" + path + "\"");
  return o;
}

// Produces the form resolveRefJson reads, with null for no object.
json refToJson(const GameObject* obj) {
  if (!obj) return json();
  return json{{"ref", obj->path()}};
}

}  // namespace sb
