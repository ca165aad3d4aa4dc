#pragma once
// Templates checked and compiled once. The first copy of a template builds it from the data,
// every key, field and asset path checked; what that build made becomes the template's prototype:
// its objects in tree order with their components, each component's values held by a prototype
// instance. Each later copy creates the same objects and components, copies the values field by
// field (no names looked up, no paths checked again), and reads from the data only the fields
// holding references to objects of the copy ({"ref": ...}), which differ from copy to copy.
// Loaded templates never change while the game runs (the resource cache keeps the first text
// read), so neither does a prototype. The engine builds and copies them (engine_load.cpp); this
// file holds what they are made of and the cache that keeps them.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"

namespace sb {

struct FieldInfo;
struct TypeInfo;

struct Prototype {
  struct Node {
    std::string name, tag;
    bool active = true, survives = false;
    Vec3 position, scale{1, 1, 1};
    float rotation = 0;
    int32_t parent = -1;  // index of the parent node; -1 for the root
    uint32_t children = 0;
    uint32_t compBegin = 0, compEnd = 0;  // this node's components in `comps`
  };
  struct LateField {
    const FieldInfo* field;
    const nlohmann::json* value;
  };
  struct Comp {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::unique_ptr<Component> values;     // holds the values of the fields set by the data
    std::vector<const FieldInfo*> copied;  // those fields, copied from `values`
    std::vector<int32_t> copiedText;       // for each: its place among the type's text fields, or -1
    uint32_t bucket = 0;                   // the type's place in the engine's per-type index
    uint32_t lateBegin = 0, lateEnd = 0;   // fields read from the data per copy, in `late`
    int32_t refRoot = 0;                   // node that the component's references start from
    const std::string* file = nullptr;     // for messages
  };
  std::vector<Node> nodes;  // tree order: parents before children, siblings in order
  std::vector<Comp> comps;
  std::vector<LateField> late;
  std::deque<std::string> files;
  bool hasLate = false;
};

class PrototypeCache {
 public:
  // The prototype of a template path, or null before its first copy.
  const Prototype* find(std::string_view path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second.get();
  }
  const Prototype& add(std::string path, std::unique_ptr<Prototype> proto) {
    return *byPath_.emplace(std::move(path), std::move(proto)).first->second;
  }

  // The keys of an object entry are checked the first time it is built, not on every copy; an
  // entry whose check failed is checked again the next time.
  bool keysChecked(const nlohmann::json& entry) const { return checkedEntries_.count(&entry) != 0; }
  void markKeysChecked(const nlohmann::json& entry) { checkedEntries_.insert(&entry); }

  // Scratch of a copy: the copy's objects by prototype node, kept so copies allocate nothing.
  std::vector<GameObject*>& copyScratch() { return copyObjects_; }

 private:
  std::map<std::string, std::unique_ptr<Prototype>, std::less<>> byPath_;
  std::unordered_set<const nlohmann::json*> checkedEntries_;
  std::vector<GameObject*> copyObjects_;
};

}  // namespace sb
