// Building objects from template and scene files (format: docs/formats.md).
#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>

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
  int depth = 0;                           // objects above the one being built
  size_t entry = 0;                        // place of the entry being built in its list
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
  // A file nesting objects without end would otherwise recurse until the stack runs out.
  if (ctx.depth >= kMaxObjectDepth)
    fail(ctx.file, "", "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  struct Deeper {
    int& d;
    explicit Deeper(int& depth) : d(depth) { ++d; }
    ~Deeper() { --d; }
  } deeper(ctx.depth);
  if (!j.is_object()) fail(ctx.file, parentPath(), "object entry must be a JSON object");
  GameObject* obj = nullptr;
  std::string name;
  if (auto n = j.find("name"); n != j.end()) {
    if (!n->is_string())
      fail(ctx.file, parentPath(),
           (parent ? "child " : "object ") + std::to_string(ctx.entry) + ": field \"name\" must be a string, not " +
               n->type_name() + " " + n->dump().substr(0, 40));
    name = n->get<std::string>();
  }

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
  if (!prototypes_.keysChecked(j)) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) fail(ctx.file, path(), "unknown key \"" + it.key() + "\"");
    prototypes_.markKeysChecked(j);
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
  if (j.contains("dontDestroyOnLoad")) {
    if (!j["dontDestroyOnLoad"].is_boolean()) fail(ctx.file, path(), "dontDestroyOnLoad must be true or false");
    obj->survives_ = j["dontDestroyOnLoad"].get<bool>();
  }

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
      std::unique_ptr<Component> c = newComponent(*t);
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
    for (size_t i = 0; i < kids.size(); ++i) {
      ctx.entry = i;
      buildObject(kids[i], obj, ctx);
    }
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

// Builds the template "path" from its data with every check (not yet woken, no parent); on bad
// data throws and leaves nothing behind. ctx keeps what the build found (its pending fields).
GameObject* Engine::buildTemplateFromData(std::string_view path, BuildContext& ctx) {
  const json& j = resources_.templateJson(path);
  ctx.templateStack.push_back(std::string(path));
  ctx.refRoots.push_back(nullptr);
  ctx.file = std::string(path) + ".json";
  try {
    GameObject* root = buildObject(j, nullptr, ctx);
    applyFields(ctx);
    return root;
  } catch (...) {
    for (GameObject* r : ctx.roots) discard(r);
    throw;
  }
}

// Builds a copy of the template "path" (not yet woken), placed under parent.
GameObject* Engine::buildTemplate(std::string_view path, GameObject* parent) {
  BuildContext ctx;
  GameObject* root = buildTemplateFromData(path, ctx);
  if (parent) root->setParent(parent, false);
  return root;
}

// ---- Prototypes ----------------------------------------------------------------------------
// What a prototype is and why: platform/core/prototype_cache.h.

namespace {
// A value naming an object of the copy somewhere inside it ({"ref": "path"}, in a list or a record).
// Walked with a list of its own rather than by recursion: a value's depth is the data's to choose.
bool holdsReference(const json& j) {
  std::vector<const json*> todo{&j};
  while (!todo.empty()) {
    const json* v = todo.back();
    todo.pop_back();
    if (v->is_object() && v->contains("ref")) return true;
    if (v->is_structured())
      for (const json& child : *v) todo.push_back(&child);
  }
  return false;
}
}  // namespace

const Prototype& Engine::prototypeOf(std::string_view path) {
  if (const Prototype* known = prototypes_.find(path)) return *known;
  // Build once from the data, with every check (throws, leaving nothing behind, on bad data).
  BuildContext ctx;
  GameObject* root = buildTemplateFromData(path, ctx);
  auto proto = std::make_unique<Prototype>();
  Prototype& p = *proto;
  // Where each component's data and reference root are.
  std::unordered_map<const Component*, const BuildContext::Pending*> pendingOf;
  for (const auto& pe : ctx.fields) pendingOf[pe.comp] = &pe;
  std::unordered_map<const GameObject*, int32_t> nodeOf;
  struct Visit {
    GameObject* obj;
    int32_t parent;
  };
  std::vector<Visit> stack{{root, -1}};
  while (!stack.empty()) {
    Visit v = stack.back();
    stack.pop_back();
    GameObject* o = v.obj;
    const int32_t index = static_cast<int32_t>(p.nodes.size());
    nodeOf[o] = index;
    Prototype::Node n;
    n.name = o->name_;
    n.tag = o->tag_;
    n.active = o->activeSelf_;
    n.survives = o->survives_;
    n.position = o->transform_.localPosition;
    n.rotation = o->transform_.localRotation;
    n.scale = o->transform_.localScale;
    n.parent = v.parent;
    n.children = static_cast<uint32_t>(o->children_.size());
    n.compBegin = static_cast<uint32_t>(p.comps.size());
    for (auto& c : o->components_) {
      Prototype::Comp pc;
      pc.type = &c->type();
      pc.enabled = c->enabled_;
      pc.values = pc.type->create();
      pc.bucket = types_.bucketFor(*pc.type);
      pc.lateBegin = static_cast<uint32_t>(p.late.size());
      if (auto pit = pendingOf.find(c.get()); pit != pendingOf.end()) {
        const BuildContext::Pending& pe = *pit->second;
        pc.refRoot = pe.refRoot ? nodeOf.at(pe.refRoot) : 0;
        if (p.files.empty() || p.files.back() != *pe.file) p.files.push_back(*pe.file);
        pc.file = &p.files.back();
        for (auto it = pe.data->begin(); it != pe.data->end(); ++it) {
          const std::string& key = it.key();
          if (key == "type" || key == "enabled") continue;
          const FieldInfo* f = pc.type->findField(key);  // present: the build above checked it
          if (f->copy && !holdsReference(it.value())) {
            f->copy(*pc.values, *c);
            pc.copied.push_back(f);
            const auto& texts = componentPool_.textFields(pc.bucket, *pc.type);
            auto at = std::find(texts.begin(), texts.end(), f);
            pc.copiedText.push_back(at == texts.end() ? -1 : static_cast<int32_t>(at - texts.begin()));
          } else {
            p.late.push_back({f, &it.value()});
          }
        }
      }
      pc.lateEnd = static_cast<uint32_t>(p.late.size());
      if (pc.lateEnd != pc.lateBegin) p.hasLate = true;
      p.comps.push_back(std::move(pc));
    }
    n.compEnd = static_cast<uint32_t>(p.comps.size());
    p.nodes.push_back(std::move(n));
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back({*it, index});
  }
  discard(root);
  return prototypes_.add(std::string(path), std::move(proto));
}

// Makes the objects and components of a prototype (not yet woken), the root under parent.
GameObject* Engine::copyPrototype(const Prototype& p, GameObject* parent) {
  std::vector<GameObject*>& made = prototypes_.copyScratch();
  made.clear();
  for (const Prototype::Node& n : p.nodes) {
    GameObject* o = newObject(n.name);
    o->tag_ = n.tag;
    o->activeSelf_ = n.active;
    o->survives_ = n.survives;
    o->transform_.localPosition = n.position;
    o->transform_.localRotation = n.rotation;
    o->transform_.localScale = n.scale;
    reserveLists(*o, n.children, n.compEnd - n.compBegin);
    if (n.parent >= 0) {
      GameObject* up = made[static_cast<size_t>(n.parent)];
      o->parent_ = up;
      up->children_.push_back(o);
    }
    made.push_back(o);
    for (uint32_t k = n.compBegin; k < n.compEnd; ++k) {
      const Prototype::Comp& pc = p.comps[k];
      std::unique_ptr<Component> c(componentPool_.take(pc.bucket));
      if (c) {
        // Fresh in reused memory; each copied text field first takes a spare buffer, so the copy
        // of the prototype's text finds room.
        std::vector<std::string>& texts = componentPool_.takenTexts(pc.bucket);
        for (size_t i = 0; i < pc.copied.size(); ++i) {
          if (pc.copiedText[i] >= 0) texts[static_cast<size_t>(pc.copiedText[i])].swap(*pc.copied[i]->text(*c));
          pc.copied[i]->copy(*c, *pc.values);
        }
      } else {
        c = pc.type->create();
        for (const FieldInfo* f : pc.copied) f->copy(*c, *pc.values);
      }
      c->enabled_ = pc.enabled;
      attachComponent(*o, std::move(c));
    }
  }
  GameObject* root = made.front();
  if (p.hasLate) {
    // References name objects of this copy: read them from the data, as a build would.
    GameObject* refRoot = nullptr;
    LoadContext lc;
    lc.engine = this;
    lc.resolve = [&refRoot](std::string_view path) -> GameObject* {
      if (path == "." || path.empty()) return refRoot;
      return refRoot->findChild(path);
    };
    const Prototype::Comp* current = nullptr;
    try {
      for (size_t i = 0; i < p.nodes.size(); ++i) {
        const Prototype::Node& n = p.nodes[i];
        GameObject* o = made[i];
        for (uint32_t k = n.compBegin; k < n.compEnd; ++k) {
          const Prototype::Comp& pc = p.comps[k];
          if (pc.lateBegin == pc.lateEnd) continue;
          current = &pc;
          refRoot = made[static_cast<size_t>(pc.refRoot)];
          Component& c = *o->components_[k - n.compBegin];
          for (uint32_t f = pc.lateBegin; f < pc.lateEnd; ++f) p.late[f].field->set(c, *p.late[f].value, lc);
        }
      }
    } catch (const std::exception& e) {
      // The first copy read the same data without fault; this only guards against a surprise.
      std::string where = root->path();
      discard(root);
      throw LoadError((current && current->file ? *current->file : std::string("template")) + ": " + where + ": " +
                      e.what());
    }
  }
  if (parent) root->setParent(parent, false);
  return root;
}

GameObject* Engine::instantiate(std::string_view path, Vec3 position, float rotation, GameObject* parent) {
  GameObject* root = copyPrototype(prototypeOf(path), parent);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  adopt(root);
  return root;
}

GameObject* Engine::instantiateLocal(std::string_view path, GameObject* parent) {
  GameObject* root = copyPrototype(prototypeOf(path), parent);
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
  timers_.dropUnowned();
  sceneName_ = name;
  for (GameObject* r : buildScene(name)) adopt(r);
}

// Builds a scene's objects without starting them; on an error nothing built is left behind.
std::vector<GameObject*> Engine::buildScene(const std::string& name) {
  const json& j = resources_.sceneJson(name);
  std::string file = "Scenes/" + name + ".json";
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw LoadError(file + ": a scene needs an \"objects\" list");
  // A scene holds its objects and nothing else: a misspelt or misplaced key would be lost silently.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objects")
      throw LoadError(file + ": unknown top-level key \"" + it.key() + "\" (a scene has only \"objects\")");
  BuildContext ctx;
  ctx.scene = true;
  ctx.file = file;
  try {
    const json& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      ctx.entry = i;
      buildObject(objects[i], nullptr, ctx);
    }
    applyFields(ctx);
  } catch (...) {
    for (GameObject* r : ctx.roots) discard(r);
    throw;
  }
  return std::move(ctx.roots);
}

void Engine::checkTemplate(std::string_view path) { discard(buildTemplate(path, nullptr)); }

void Engine::checkScene(const std::string& name) {
  for (GameObject* r : buildScene(name)) discard(r);
}

}  // namespace sb
