#pragma once
// Type information of components: a factory, the fields data may set (by name, with their JSON
// form) and the operations tools, buttons, delayed calls and host messages may call by name.
//
//   class Enemy : public sb::Component {
//     SB_COMPONENT(Enemy, sb::Component)
//    public:
//     float speed = 0.02f, hp = 10;
//     int kind = 0;
//     void Enemydamage(float power, bool crit);
//     template <class T> static void reflect(T& t) {
//       SB_FIELDS(t, Enemy, speed, hp).op("Enemydamage", &Enemy::Enemydamage);
//       t.field("type", &Enemy::kind);  // registered under another name than the member's
//     }
//   };
//   // enemy.cpp
//   SB_DEFINE_COMPONENT(Enemy)
//   // and in the folder's register function: registry.add<Enemy>();
//
// Fields and operations are looked up on the type and then on its bases.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <tuple>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/resources_types.h"

namespace sb {

using json = nlohmann::json;

// A value of the wrong kind, an unknown name, a reference that cannot be resolved.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a field read from data may need: the engine and how to find objects of the same file.
struct LoadContext {
  Engine* engine = nullptr;
  // Finds an object of the file (or scene) being loaded by its path; nullptr if none.
  std::function<GameObject*(std::string_view path)> resolve;
};

struct FieldInfo {
  std::string name;
  std::string kind;  // human-readable kind for messages and tools ("float", "list<int>", ...)
  std::function<json(const Component&)> get;
  std::function<void(Component&, const json&, const LoadContext&)> set;  // throws FieldError
  // Copies the field's value from another component of the same type (template copies take the
  // values of a prototype this way instead of reading the data again). Empty when the type of the
  // field cannot be copied; such fields are read from the data for every copy.
  std::function<void(Component& to, const Component& from)> copy;
  // The text a field of text or asset-path type holds (std::string, Prefab, SpriteRef, ClipRef);
  // empty for other types. The engine hands the text's buffer from a freed component to the next
  // copy of its type (docs/frame.md, "Reusing memory").
  std::function<std::string*(Component&)> text;
};

struct OpInfo {
  std::string name;
  int arity = 0;  // -1: any number of arguments
  std::function<json(Component&, const std::vector<std::string>&)> call;  // throws FieldError
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  // Makes a fresh instance in memory that held one of the exact class `cls`, freed by its
  // destructor (the engine reuses such memory, docs/frame.md); null when the class's memory is not
  // reused (abstract, no default constructor, over-aligned or with its own operator new).
  Component* (*construct)(void* storage) = nullptr;
  const std::type_info* cls = nullptr;
  size_t size = 0;  // sizeof the class, for construct
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;

  const FieldInfo* findField(std::string_view n) const;
  const OpInfo* findOp(std::string_view n) const;
  bool isA(const TypeInfo& other) const;
  // Every field of this type and its bases, bases first.
  std::vector<const FieldInfo*> allFields() const;
};

// The one table mapping component names to their types.
class Registry {
 public:
  template <class T>
  Registry& add() { return add(T::staticType()); }
  // Adding the same type again does nothing; a different type under a name already taken is
  // refused with std::logic_error naming it (one of the two would silently lose its data).
  Registry& add(const TypeInfo& type);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// ---- Field codecs: JSON form of each field type -------------------------------------------

const char* jsonKindName(const json& j);

// True when v is a value of the integer type I (no wrap-around when stored).
template <class I>
constexpr bool inIntRange(int64_t v) {
  if constexpr (std::is_same_v<I, bool>) {
    return v == 0 || v == 1;
  } else if constexpr (std::is_unsigned_v<I>) {
    return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
  } else {
    return v >= static_cast<int64_t>(std::numeric_limits<I>::min()) && v <= static_cast<int64_t>(std::numeric_limits<I>::max());
  }
}

template <class F, class Enable = void>
struct Codec {
  // Records and other types nlohmann/json knows (plain public-field classes).
  static std::string kind() { return "record"; }
  static void read(const json& j, F& out, const LoadContext&) {
    try {
      out = j.get<F>();
    } catch (const json::exception& e) {
      throw FieldError(e.what());
    }
  }
  static json write(const F& v) { return json(v); }
};

template <>
struct Codec<bool> {
  static std::string kind() { return "bool"; }
  static void read(const json& j, bool& out, const LoadContext&) {
    if (!j.is_boolean()) throw FieldError(std::string("expected bool, got ") + jsonKindName(j));
    out = j.get<bool>();
  }
  static json write(bool v) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
  static std::string kind() { return "int"; }
  static void read(const json& j, F& out, const LoadContext&) {
    if (!j.is_number_integer()) throw FieldError(std::string("expected integer, got ") + jsonKindName(j));
    bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<F>::max())
                                       : inIntRange<F>(j.get<int64_t>());
    if (!fits) throw FieldError("integer out of range for " + kind() + ": " + j.dump());
    out = j.get<F>();
  }
  static json write(F v) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_enum_v<F>>> {
  static std::string kind() { return "enum"; }
  static void read(const json& j, F& out, const LoadContext&) {
    if (!j.is_number_integer()) throw FieldError(std::string("expected integer, got ") + jsonKindName(j));
    out = static_cast<F>(j.get<int>());
  }
  static json write(F v) { return static_cast<int>(v); }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string kind() { return "float"; }
  static void read(const json& j, F& out, const LoadContext&) {
    if (!j.is_number()) throw FieldError(std::string("expected number, got ") + jsonKindName(j));
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max()))
      throw FieldError("number out of range: " + j.dump());
    out = static_cast<F>(v);
  }
  static json write(F v) { return v; }
};

template <>
struct Codec<std::string> {
  static std::string kind() { return "string"; }
  static void read(const json& j, std::string& out, const LoadContext&) {
    if (!j.is_string()) throw FieldError(std::string("expected string, got ") + jsonKindName(j));
    out = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

template <>
struct Codec<Vec2> {
  static std::string kind() { return "vec2"; }
  static void read(const json& j, Vec2& out, const LoadContext&);
  static json write(Vec2 v) { return json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
  static std::string kind() { return "vec3"; }
  static void read(const json& j, Vec3& out, const LoadContext&);
  static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Color> {
  static std::string kind() { return "color"; }
  static void read(const json& j, Color& out, const LoadContext&);
  static json write(Color c);
};

template <>
struct Codec<Prefab> {
  static std::string kind() { return "template"; }
  static void read(const json& j, Prefab& out, const LoadContext& ctx);
  static json write(const Prefab& p) { return p.path.empty() ? json() : json(p.path); }
};

template <>
struct Codec<SpriteRef> {
  static std::string kind() { return "sprite"; }
  static void read(const json& j, SpriteRef& out, const LoadContext& ctx);
  static json write(const SpriteRef& p) { return p.path.empty() ? json() : json(p.path); }
};

template <>
struct Codec<ClipRef> {
  static std::string kind() { return "clip"; }
  static void read(const json& j, ClipRef& out, const LoadContext& ctx);
  static json write(const ClipRef& p) { return p.path.empty() ? json() : json(p.path); }
};

// {"ref": "path"} or null. Paths are relative to the template root ("." is the root itself);
// in a scene file they start with a root object's name.
GameObject* resolveRefJson(const json& j, const LoadContext& ctx);
json refToJson(const GameObject* obj);

template <>
struct Codec<ObjRef> {
  static std::string kind() { return "object"; }
  static void read(const json& j, ObjRef& out, const LoadContext& ctx) { out = resolveRefJson(j, ctx); }
  static json write(const ObjRef& r) { return refToJson(r.get()); }
};

template <class T>
struct Codec<Ref<T>> {
  static std::string kind() { return "component"; }  // (type name not known yet while reflecting)
  static void read(const json& j, Ref<T>& out, const LoadContext& ctx) {
    GameObject* o = resolveRefJson(j, ctx);
    if (!o) { out.reset(); return; }
    T* c = o->getComponent<T>();
    if (!c) throw FieldError("object '" + o->path() + "' has no " + T::staticType().name);
    out = c;
  }
  static json write(const Ref<T>& r) {
    T* c = r.get();
    return refToJson(c ? &static_cast<Component*>(c)->gameObject() : nullptr);
  }
};

template <class E>
struct Codec<std::vector<E>> {
  static std::string kind() { return "list<" + Codec<E>::kind() + ">"; }
  static void read(const json& j, std::vector<E>& out, const LoadContext& ctx) {
    if (!j.is_array()) throw FieldError(std::string("expected list, got ") + jsonKindName(j));
    std::vector<E> tmp(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<E>::read(j[i], tmp[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(tmp);
  }
  static json write(const std::vector<E>& v) {
    json a = json::array();
    for (const E& e : v) a.push_back(Codec<E>::write(e));
    return a;
  }
};

// ---- Operation arguments ------------------------------------------------------------------
// Operations are called with text words (buttons, host messages, scripts, delayed calls). The
// parameters of an operation take the words in order:
//   bool, integer, number, string   one word each ("true"/"1", "42", "0.5", any text)
//   Vec2, Vec3                      two / three numbers, as separate words or in one word
//                                   ("1 2", "1,2", "[1, 2]")
//   std::vector<int | float>        every remaining word, each holding any number of numbers
//                                   (an empty word is an empty list); the last parameter only
// Missing or extra words, and a word not of its kind, are an OpArgError (nothing is called).

// The words do not fit the operation's parameters (another form of the same name may fit).
struct OpArgError : FieldError {
  using FieldError::FieldError;
};

template <class A>
A parseOpArg(const std::string& s) {
  using D = std::decay_t<A>;
  try {
    if constexpr (std::is_same_v<D, bool>) {
      if (s == "true" || s == "True" || s == "1") return true;
      if (s == "false" || s == "False" || s == "0") return false;
      throw OpArgError("expected bool, got '" + s + "'");
    } else if constexpr (std::is_integral_v<D>) {
      size_t used = 0;
      long long v = 0;
      try {
        v = std::stoll(s, &used);
      } catch (const std::out_of_range&) {
        throw OpArgError("integer out of range: '" + s + "'");
      }
      if (used != s.size()) throw OpArgError("expected integer, got '" + s + "'");
      if (!inIntRange<D>(v))
        throw OpArgError("integer out of range: '" + s + "' (" + std::to_string(std::numeric_limits<D>::min()) +
                         " to " + std::to_string(std::numeric_limits<D>::max()) + ")");
      return static_cast<D>(v);
    } else if constexpr (std::is_floating_point_v<D>) {
      size_t used = 0;
      double v = 0;
      try {
        v = std::stod(s, &used);
      } catch (const std::out_of_range&) {
        throw OpArgError("number out of range: '" + s + "'");
      }
      if (used != s.size()) throw OpArgError("expected number, got '" + s + "'");
      if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<D>::max()))
        throw OpArgError("number out of range: '" + s + "'");
      return static_cast<D>(v);
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
      return s;
    } else {
      static_assert(sizeof(D) == 0, "operation argument type not supported");
    }
  } catch (const std::logic_error&) {  // std::stoll / std::stod: not a number, or out of range
    throw OpArgError("bad argument '" + s + "'");
  }
}

// The pieces of one word holding numbers: split at spaces and commas, brackets dropped.
void splitOpNumbers(const std::string& word, std::vector<std::string>& out);

// The words of one call, taken by the parameters in order.
class OpWords {
 public:
  explicit OpWords(const std::vector<std::string>& words) : words_(words) {}
  bool empty() const { return next_ >= words_.size(); }
  size_t size() const { return words_.size(); }
  const std::string& take(const char* what) {
    if (empty()) throw OpArgError(std::string("missing ") + what + " (argument " + std::to_string(next_ + 1) + ")");
    return words_[next_++];
  }

 private:
  const std::vector<std::string>& words_;
  size_t next_ = 0;
};

template <class T>
struct IsOpList : std::false_type {};
template <class E>
struct IsOpList<std::vector<E>> : std::bool_constant<std::is_arithmetic_v<E> && !std::is_same_v<E, bool>> {};

template <class A>
std::decay_t<A> takeOpArg(OpWords& in) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3>) {
    constexpr size_t n = std::is_same_v<D, Vec2> ? 2 : 3;
    std::vector<std::string> parts;
    splitOpNumbers(in.take(n == 2 ? "x y" : "x y z"), parts);
    while (parts.size() < n && !in.empty()) splitOpNumbers(in.take("a coordinate"), parts);
    if (parts.size() != n)
      throw OpArgError("expected " + std::to_string(n) + " numbers, got " + std::to_string(parts.size()));
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) v[i] = parseOpArg<float>(parts[i]);
    if constexpr (n == 2) return Vec2{v[0], v[1]};
    else return Vec3{v[0], v[1], v[2]};
  } else if constexpr (IsOpList<D>::value) {
    D out;
    std::vector<std::string> parts;
    while (!in.empty()) splitOpNumbers(in.take("list"), parts);
    for (const std::string& p : parts) out.push_back(parseOpArg<typename D::value_type>(p));
    return out;
  } else {
    return parseOpArg<D>(in.take("argument"));
  }
}

template <class R>
json opResultToJson(R&& r) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, json>) return std::forward<R>(r);
  else if constexpr (std::is_arithmetic_v<D> || std::is_same_v<D, std::string>) return json(r);
  else if constexpr (std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3>) return Codec<D>::write(r);
  else return json();
}

template <class... A>
constexpr bool listOnlyLast() {
  constexpr bool isList[] = {false, IsOpList<std::decay_t<A>>::value...};
  for (size_t i = 1; i < sizeof...(A); ++i)
    if (isList[i]) return false;
  return true;
}

// Parses the words into the parameters (left to right) and calls fn with them.
template <class... A, class F>
json callWithWords(const std::vector<std::string>& words, F&& fn) {
  constexpr size_t kLists = (0 + ... + (IsOpList<std::decay_t<A>>::value ? 1 : 0));
  constexpr bool kScalarsOnly =
      (true && ... && !(IsOpList<std::decay_t<A>>::value || std::is_same_v<std::decay_t<A>, Vec2> ||
                        std::is_same_v<std::decay_t<A>, Vec3>));
  static_assert(kLists == 0 || listOnlyLast<A...>(), "a list can only be an operation's last parameter");
  if constexpr (kScalarsOnly) {
    if (words.size() != sizeof...(A))
      throw OpArgError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(words.size()));
  }
  OpWords in(words);
  std::tuple<std::decay_t<A>...> vals{takeOpArg<A>(in)...};  // braced: taken left to right
  if (!in.empty()) throw OpArgError("too many arguments (" + std::to_string(words.size()) + ")");
  return std::apply(
      [&](auto&... v) -> json {
        using R = decltype(fn(v...));
        if constexpr (std::is_void_v<R>) {
          fn(v...);
          return json();
        } else {
          return opResultToJson(fn(v...));
        }
      },
      vals);
}

template <class F>
struct CallableSig : CallableSig<decltype(&F::operator())> {};
template <class L, class R, class C, class... A>
struct CallableSig<R (L::*)(C&, A...) const> {
  using Self = C;
  template <class Fn>
  static json call(Fn& fn, C& c, const std::vector<std::string>& words) {
    return callWithWords<A...>(words, [&](auto&... v) -> decltype(auto) { return fn(c, v...); });
  }
  static constexpr bool kList = (false || ... || IsOpList<std::decay_t<A>>::value);
  static constexpr int kArity = static_cast<int>(sizeof...(A));
};

// ---- Builder used by each component's reflect() --------------------------------------------

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class Owner, class F>
  TypeBuilder& field(const char* name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>);
    FieldInfo f;
    f.name = name;
    f.kind = Codec<F>::kind();
    f.get = [member](const Component& c) {
      return Codec<F>::write(static_cast<const C&>(c).*member);
    };
    f.set = [member](Component& c, const json& j, const LoadContext& ctx) {
      Codec<F>::read(j, static_cast<C&>(c).*member, ctx);
    };
    if constexpr (std::is_copy_assignable_v<F>) {
      f.copy = [member](Component& to, const Component& from) {
        static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
      };
    }
    if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, Prefab> || std::is_same_v<F, SpriteRef> ||
                  std::is_same_v<F, ClipRef>) {
      f.text = [member](Component& c) -> std::string* {
        F& v = static_cast<C&>(c).*member;
        if constexpr (std::is_same_v<F, std::string>) return &v;
        else return &v.path;
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose new value is checked before it is taken: check(component, value) throws
  // FieldError to refuse it, and the field keeps its old value.
  template <class Owner, class F, class Check>
  TypeBuilder& field(const char* name, F Owner::*member, Check check) {
    field(name, member);
    info_.fields.back().set = [member, check](Component& c, const json& j, const LoadContext& ctx) {
      F value{};
      Codec<F>::read(j, value, ctx);
      check(static_cast<const C&>(c), value);
      static_cast<C&>(c).*member = std::move(value);
    };
    return *this;
  }

  // A member function; its parameters take the words as described above.
  template <class Owner, class R, class... A>
  TypeBuilder& op(const char* name, R (Owner::*fn)(A...)) {
    static_assert(std::is_base_of_v<Owner, C>);
    OpInfo o;
    o.name = name;
    o.arity = (false || ... || IsOpList<std::decay_t<A>>::value) ? -1 : static_cast<int>(sizeof...(A));
    o.call = [fn](Component& c, const std::vector<std::string>& args) -> json {
      C& self = static_cast<C&>(c);
      return callWithWords<A...>(args, [&](auto&... v) -> decltype(auto) { return (self.*fn)(v...); });
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  // A function or lambda taking the component first, then typed parameters as above:
  //   t.op("OpenEventUI", [](UI_plane& hud, std::vector<int> list) { ... });
  // The same name may be given several forms (say POWER, and X Y Z POWER): a call takes the first
  // whose parameters fit its words.
  template <class F>
    requires(!std::is_member_function_pointer_v<F> && !std::is_convertible_v<F, std::function<json(C&, const std::vector<std::string>&)>>)
  TypeBuilder& op(const char* name, F fn) {
    using Sig = CallableSig<F>;
    static_assert(std::is_base_of_v<typename Sig::Self, C>, "the first parameter must be the component");
    OpInfo o;
    o.name = name;
    o.arity = Sig::kList ? -1 : Sig::kArity;
    o.call = [fn](Component& c, const std::vector<std::string>& args) mutable -> json {
      return Sig::call(fn, static_cast<C&>(c), args);
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  // An operation reading its words itself (free text such as a JSON record; any number).
  TypeBuilder& op(const char* name, std::function<json(C&, const std::vector<std::string>&)> fn) {
    OpInfo o;
    o.name = name;
    o.arity = -1;
    o.call = [fn](Component& c, const std::vector<std::string>& args) { return fn(static_cast<C&>(c), args); };
    info_.ops.push_back(std::move(o));
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class T>
concept OwnOperatorNew = requires(size_t n) { T::operator new(n); };
}  // namespace detail

template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::reflect(b); };
// True when `info` lists exactly the fields and operations of its base, by name and in order:
// T found its base's reflect() by name (it declares none) and must not list them again.
bool repeatsBase(const TypeInfo& info);

template <class T>
TypeInfo makeTypeInfo(const char* name) {
  TypeInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<typename T::BaseType, Component>) info.base = &T::BaseType::staticType();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  // Memory of a freed T is reused for the next T only where `new T()` took it from the global
  // operator new at the default alignment, so that the usual delete of a reused one is right.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && !detail::OwnOperatorNew<T>) {
    info.construct = [](void* storage) -> Component* { return ::new (storage) T(); };
    info.cls = &typeid(T);
    info.size = sizeof(T);
  }
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  TypeBuilder<T> b(info);
  if constexpr (HasReflect<T>) {
    T::reflect(b);
    if (repeatsBase(info)) {
      info.fields.clear();
      info.ops.clear();
    }
  }
  return info;
}

}  // namespace sb

// Registers fields under their members' own names, in order:
//   SB_FIELDS(t, PlayerButtle9, buttlePower, buttleSpeed)
// is t.field("buttlePower", &PlayerButtle9::buttlePower).field("buttleSpeed", &PlayerButtle9::buttleSpeed),
// and like it gives the builder back, so operations and other fields can follow. A field with a
// check, or registered under another name than its member's, is written out with field().
// tools/reflect_fields.py --check fails on a field() that repeats its member's name.
#define SB_FIELDS(builder, Class, ...) (builder) __VA_OPT__(SB_REFLECT_EXPAND(SB_REFLECT_FIELDS_(Class, __VA_ARGS__)))
#define SB_REFLECT_FIELD_(Class, member) .field(#member, &Class::member)
#define SB_REFLECT_FIELDS_(Class, member, ...) \
  SB_REFLECT_FIELD_(Class, member) __VA_OPT__(SB_REFLECT_FIELDS_AGAIN_ SB_REFLECT_PARENS_(Class, __VA_ARGS__))
#define SB_REFLECT_FIELDS_AGAIN_() SB_REFLECT_FIELDS_
#define SB_REFLECT_PARENS_ ()
// Rescans its argument 256 times: a list of up to 256 names.
#define SB_REFLECT_EXPAND(...) \
  SB_REFLECT_EXPAND4_(SB_REFLECT_EXPAND4_(SB_REFLECT_EXPAND4_(SB_REFLECT_EXPAND4_(__VA_ARGS__))))
#define SB_REFLECT_EXPAND4_(...) \
  SB_REFLECT_EXPAND3_(SB_REFLECT_EXPAND3_(SB_REFLECT_EXPAND3_(SB_REFLECT_EXPAND3_(__VA_ARGS__))))
#define SB_REFLECT_EXPAND3_(...) \
  SB_REFLECT_EXPAND2_(SB_REFLECT_EXPAND2_(SB_REFLECT_EXPAND2_(SB_REFLECT_EXPAND2_(__VA_ARGS__))))
#define SB_REFLECT_EXPAND2_(...) \
  SB_REFLECT_EXPAND1_(SB_REFLECT_EXPAND1_(SB_REFLECT_EXPAND1_(SB_REFLECT_EXPAND1_(__VA_ARGS__))))
#define SB_REFLECT_EXPAND1_(...) __VA_ARGS__

// Defines Class::staticType(); put it in the class's .cpp file.
#define SB_DEFINE_COMPONENT(Class)                                         \
  const ::sb::TypeInfo& Class::staticType() {                              \
    static const ::sb::TypeInfo info = ::sb::makeTypeInfo<Class>(#Class); \
    return info;                                                           \
  }
