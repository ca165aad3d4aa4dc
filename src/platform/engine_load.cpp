// Building objects from template and scene files (format: docs/formats.md).
#include <algorithm>
#include <deque>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace sb {

using nlohmann::json;

struct Engine::BuildContext {
  std::string file;                   // file being built, for messages
  std::vector<GameObject*> roots;     // roots of the file (one for a template)
  bool scene = false;
  struct Pending {
    Component* comp;
    GameObject* refRoot;  // references are relative to this template root; null: scene roots
    const json* data;
    const std::string* file;  // owned by the resource cache or the context
  };
  std::vector<Pending> fields;
  std::vector<std::string> templateStack;  // guards against a template containing itself
  std::vector<GameObject*> refRoots;       // root of each template being built (innermost last)
  std::deque<std::string> files;           // stable names of the files fields came from
};

namespace {
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template",
    "dontDestroyOnLoad", "siblings"};

[[noreturn]] void fail(const std::string& file, const std::string& objPath, const std::string& what) {
  throw LoadError(file + ": " + (objPath.empty() ? std::string("(root)") : objPath) + ": " + what);
}

template <class Ctx>
Vec3 readVec3(const json& j, const Ctx& ctx, GameObject* obj, const char* key) {
  Vec3 v;
  try {
    Codec<Vec3>::read(j, v, LoadContext{});
  } catch (const FieldError& e) {
    fail(ctx.file, obj->path(), std::string(key) + ": " + e.what());
  }
  return v;
}
}  // namespace

GameObject* Engine::buildObject(const json& j, GameObject* parent, BuildContext& ctx) {
  // Object paths are only spelled out when a message needs one.
  auto parentPath = [parent] { return parent ? parent->path() : std::string(); };
  if (!j.is_object()) fail(ctx.file, parentPath(), "object entry must be a JSON object");
  GameObject* obj = nullptr;
  std::string name = j.value("name", std::string());
  if (j.contains("name") && !j["name"].is_string()) fail(ctx.file, parentPath(), "name must be a string");

  if (j.contains("template")) {
    // A copy of another template placed here, with its own values overridden.
    if (!j["template"].is_string()) fail(ctx.file, parentPath(), "template must be a string");
    std::string sub = j["template"].get<std::string>();
    for (auto& t : ctx.templateStack)
      if (t == sub) fail(ctx.file, parentPath(), "template " + sub + " contains itself");
    const json* subJson;
    try {
      subJson = &resources_.templateJson(sub);
    } catch (const ResourceError& e) {
      fail(ctx.file, parentPath(), e.what());
    }
    std::string savedFile = ctx.file;
    ctx.templateStack.push_back(sub);
    ctx.refRoots.push_back(nullptr);
    ctx.file = sub + ".json";
    obj = buildObject(*subJson, parent, ctx);
    ctx.file = savedFile;
    ctx.templateStack.pop_back();
    ctx.refRoots.pop_back();
    if (!name.empty()) obj->setName(name);
  } else {
    obj = newObject(name.empty() ? std::string("Object") : name);
    if (parent) obj->setParent(parent, false);
    if (!ctx.refRoots.empty() && !ctx.refRoots.back()) ctx.refRoots.back() = obj;
    // Roots are recorded at once, so a failure later in the file can free them.
    if (!parent && (ctx.scene || ctx.roots.empty())) ctx.roots.push_back(obj);
  }
  auto path = [obj] { return obj->path(); };

  // The keys of an object entry are checked the first time it is built, not on every copy.
  if (!checkedEntries_.count(&j)) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) fail(ctx.file, path(), "unknown key \"" + it.key() + "\"");
    checkedEntries_.insert(&j);
  }

  if (j.contains("tag")) {
    if (!j["tag"].is_string()) fail(ctx.file, path(), "tag must be a string");
    obj->setTag(j["tag"].get<std::string>());
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) fail(ctx.file, path(), "active must be true or false");
    obj->activeSelf_ = j["active"].get<bool>();
  }
  if (j.contains("position")) obj->transform().localPosition = readVec3(j["position"], ctx, obj, "position");
  if (j.contains("rotation")) {
    if (!j["rotation"].is_number()) fail(ctx.file, path(), "rotation must be a number (degrees)");
    obj->transform().localRotation = j["rotation"].get<float>();
  }
  if (j.contains("scale")) {
    const json& s = j["scale"];
    if (s.is_number()) {
      float f = s.get<float>();
      obj->transform().localScale = {f, f, f};
    } else {
      obj->transform().localScale = readVec3(s, ctx, obj, "scale");
    }
  }
  if (j.contains("dontDestroyOnLoad")) obj->survives_ = j["dontDestroyOnLoad"].get<bool>();

  if (j.contains("components")) {
    const json& comps = j["components"];
    if (!comps.is_array()) fail(ctx.file, path(), "components must be a list");
    for (const json& cj : comps) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        fail(ctx.file, path(), "every component needs a \"type\" name");
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* t = registry_.find(typeName);
      if (!t) fail(ctx.file, path(), "unknown component " + typeName);
      if (!t->create) fail(ctx.file, path(), "component " + typeName + " cannot be created from data");
      std::unique_ptr<Component> c = t->create();
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) fail(ctx.file, path(), typeName + ".enabled must be true or false");
        c->enabled_ = cj["enabled"].get<bool>();
      }
      Component* raw = c.get();
      attachComponent(*obj, std::move(c));
      if (ctx.files.empty() || ctx.files.back() != ctx.file) ctx.files.push_back(ctx.file);
      ctx.fields.push_back({raw, ctx.refRoots.empty() ? nullptr : ctx.refRoots.back(), &cj, &ctx.files.back()});
    }
  }
  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) fail(ctx.file, path(), "children must be a list");
    for (const json& kj : kids) buildObject(kj, obj, ctx);
  }
  return obj;
}

void Engine::applyFields(BuildContext& ctx) {
  GameObject* refRoot = nullptr;
  LoadContext lc;
  lc.engine = this;
  lc.resolve = [&ctx, &refRoot](std::string_view path) -> GameObject* {
    if (refRoot) {
      if (path == "." || path.empty()) return refRoot;
      return refRoot->findChild(path);
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : ctx.roots) {
      if (r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      if (GameObject* c = r->findChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
  };
  for (auto& p : ctx.fields) {
    refRoot = p.refRoot;
    const TypeInfo& t = p.comp->type();
    for (auto it = p.data->begin(); it != p.data->end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || key == "enabled") continue;
      const FieldInfo* f = t.findField(key);
      if (!f) fail(*p.file, p.comp->gameObject().path(), "unknown field " + t.name + "." + key);
      try {
        f->set(*p.comp, it.value(), lc);
      } catch (const FieldError& e) {
        fail(*p.file, p.comp->gameObject().path(), t.name + "." + key + ": " + e.what());
      } catch (const ResourceError& e) {
        fail(*p.file, p.comp->gameObject().path(), t.name + "." + key + ": " + e.what());
      }
    }
  }
}

// Builds a copy of the template "path" (not yet woken), placed under parent.
GameObject* Engine::buildTemplate(std::string_view path, GameObject* parent) {
  const json& j = resources_.templateJson(path);
  BuildContext ctx;
  ctx.templateStack.push_back(std::string(path));
  ctx.refRoots.push_back(nullptr);
  ctx.file = std::string(path) + ".json";
  GameObject* root = nullptr;
  try {
    root = buildObject(j, nullptr, ctx);
    applyFields(ctx);
  } catch (...) {
    for (GameObject* r : ctx.roots) discard(r);
    throw;
  }
  if (parent) root->setParent(parent, false);
  return root;
}

GameObject* Engine::instantiate(std::string_view path, Vec3 position, float rotation, GameObject* parent) {
  GameObject* root = buildTemplate(path, parent);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  adopt(root);
  return root;
}

GameObject* Engine::instantiateLocal(std::string_view path, GameObject* parent) {
  GameObject* root = buildTemplate(path, parent);
  adopt(root);
  return root;
}

void Engine::loadSceneNow(const std::string& name) {
  // Everything that does not survive goes first, with its usual callbacks; so does whatever
  // those callbacks create that is not marked to survive (it must not show up in the new scene).
  std::vector<GameObject*> old;
  for (int round = 0;; ++round) {
    old.clear();
    for (GameObject* r : roots_)
      if (!r->survives_) old.push_back(r);
    if (old.empty()) break;
    if (round == kMaxDestroyRounds) log("scene unload: callbacks kept creating objects; the rest go without callbacks");
    destroyMany(old.data(), old.size(), round < kMaxDestroyRounds);
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.owned; }),
                timers_.end());
  sceneName_ = name;
  const json& j = resources_.sceneJson(name);
  std::string file = "Scenes/" + name + ".json";
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw LoadError(file + ": a scene needs an \"objects\" list");
  BuildContext ctx;
  ctx.scene = true;
  ctx.file = file;
  try {
    for (const json& oj : j["objects"]) buildObject(oj, nullptr, ctx);
    applyFields(ctx);
  } catch (...) {
    for (GameObject* r : ctx.roots) discard(r);
    throw;
  }
  for (GameObject* r : ctx.roots) adopt(r);
}

void Engine::checkTemplate(std::string_view path) { discard(buildTemplate(path, nullptr)); }

void Engine::checkScene(const std::string& name) {
  const json& j = resources_.sceneJson(name);
  std::string file = "Scenes/" + name + ".json";
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw LoadError(file + ": a scene needs an \"objects\" list");
  BuildContext ctx;
  ctx.scene = true;
  ctx.file = file;
  try {
    for (const json& oj : j["objects"]) buildObject(oj, nullptr, ctx);
    applyFields(ctx);
  } catch (...) {
    for (GameObject* r : ctx.roots) discard(r);
    throw;
  }
  for (GameObject* r : ctx.roots) discard(r);
}

}  // namespace sb
