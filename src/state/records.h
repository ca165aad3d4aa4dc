#pragma once
// Configuration and save records: plain public-field classes whose field names are the JSON keys.
//
// Reading (from_json): a missing key keeps the field's default; a key of the wrong JSON kind throws
// RecordError naming the key path ("Turnlist[2].PlaneDatalist[0].num: expected integer, got
// string"). Writing (to_json) emits every field, in declaration order when the target is an
// ordered_json (the saved equipment keeps ID, EquipID, Name, Quality, Type, Level, ArmsAttribute,
// ArmsAttributeNum in that order).
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/reflect.h"

// A value of the wrong kind inside a record; what() is "path: problem".
struct RecordError : sb::FieldError {
  RecordError(std::string path, std::string problem)
      : sb::FieldError(path.empty() ? problem : path + ": " + problem), path(std::move(path)),
        problem(std::move(problem)) {}
  std::string path;
  std::string problem;
};

// ---- Ship and battle tables -----------------------------------------------------------------

struct PlayerData {
  int ID = 0;
  int Level = 0;
  int HP = 0;
  int Atk = 0;
  float Def = 0;
};

struct PlaneData {
  std::string name;
  std::string skillName;
  std::string skillDes;
};

struct ExpData {
  int Level = 0;
  int Exp = 0;
};

struct PlayerButtleData {
  int ID = 0;
  std::vector<float> valuelist;
};

struct IntensifyItemData {
  int ID = 0;
  int Type = 0;  // 1 attack, 2 defence, 3 hit points
  float value = 0;
  int price = 0;
  int Attack = 0;
  int Hp = 0;
  int Def = 0;
};

// An equipment template (EquipData) or an owned item (saved under "MyEquipData").
struct Equip {
  int ID = 0;
  int EquipID = 0;
  std::string Name;
  int Quality = 0;
  int Type = 0;
  int Level = 0;
  std::vector<int> ArmsAttribute;
  std::vector<float> ArmsAttributeNum;
};

struct EquipUpgradeData {
  std::vector<int> Price;
};

struct EquipMainNum {
  int Type = 0;
  std::vector<int> MainNum;
};

struct BoxGoldData {
  int Level = 0;
  int Min = 0;
  int Max = 0;
};

struct ConstantData {
  int ID = 0;
  std::vector<float> Value;
};

// ---- Enemies and levels ---------------------------------------------------------------------

struct EnemyPlaneData {
  int id = 0;
  int atk = 0;
  int def = 0;
  int hp = 0;
  int exp = 0;
  float goldOdds = 0;
  int gold = 0;
  float bloodOdds = 0;
  float blood = 0;
};

struct EnemyData {
  int id = 0;
  int model = 0;
  int num = 0;
};

struct TurnData {
  int TurnID = 0;
  std::vector<EnemyData> PlaneDatalist;
};

struct LevelData {
  int LevelID = 0;
  std::vector<TurnData> Turnlist;
};

struct SkillData {
  int ID = 0;
  int Type = 0;  // 1 attack skill, 2 passive skill
  int Level = 0;
  std::string Des;
  int AssistID = 0;
};

// One entry of a chest's reward list (in memory only).
struct Item {
  int ID = 0;
  int Count = 0;
  int Quality = 0;
};

// ---- JSON mapping ---------------------------------------------------------------------------

namespace record_json {

const char* kindName(const nlohmann::json& j);

inline void readValue(const nlohmann::json& j, int& out, const std::string& path) {
  if (!j.is_number_integer()) throw RecordError(path, std::string("expected integer, got ") + kindName(j));
  if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                             : (j.get<int64_t>() > std::numeric_limits<int>::max() ||
                                j.get<int64_t>() < std::numeric_limits<int>::min()))
    throw RecordError(path, "integer out of range: " + j.dump());
  out = j.get<int>();
}

inline void readValue(const nlohmann::json& j, float& out, const std::string& path) {
  if (!j.is_number()) throw RecordError(path, std::string("expected number, got ") + kindName(j));
  double v = j.get<double>();
  if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max()))
    throw RecordError(path, "number out of range: " + j.dump());
  out = static_cast<float>(v);
}

inline void readValue(const nlohmann::json& j, std::string& out, const std::string& path) {
  if (!j.is_string()) throw RecordError(path, std::string("expected string, got ") + kindName(j));
  out = j.get<std::string>();
}

// Records: their own from_json, with the path put in front of any problem.
template <class R>
  requires std::is_class_v<R>
void readValue(const nlohmann::json& j, R& out, const std::string& path);

template <class E>
void readValue(const nlohmann::json& j, std::vector<E>& out, const std::string& path) {
  if (!j.is_array()) throw RecordError(path, std::string("expected list, got ") + kindName(j));
  std::vector<E> tmp(j.size());
  for (size_t i = 0; i < j.size(); ++i) readValue(j[i], tmp[i], path + "[" + std::to_string(i) + "]");
  out = std::move(tmp);
}

template <class R>
  requires std::is_class_v<R>
void readValue(const nlohmann::json& j, R& out, const std::string& path) {
  try {
    from_json(j, out);
  } catch (const RecordError& e) {
    std::string inner = e.path.empty() ? path : (e.path[0] == '[' ? path + e.path : path + "." + e.path);
    throw RecordError(inner, e.problem);
  }
}

// A record's key: absent keeps the default, present must have the field's kind.
template <class T>
void key(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  readValue(*it, out, name);
}

inline void requireObject(const nlohmann::json& j) {
  if (!j.is_object()) throw RecordError("", std::string("expected object, got ") + kindName(j));
}

// Writing: reals as the shortest decimal that reads back as the same float (0.05, not
// 0.05000000074505806), everything else as nlohmann writes it.
double shortestReal(float v);

template <class T>
const T& writable(const T& v) {
  return v;
}
inline double writable(float v) { return shortestReal(v); }
inline std::vector<double> writable(const std::vector<float>& v) {
  std::vector<double> out;
  out.reserve(v.size());
  for (float f : v) out.push_back(shortestReal(f));
  return out;
}

}  // namespace record_json

#define SB_RECORD_KEY_READ(field) ::record_json::key(j, #field, r.field);
#define SB_RECORD_KEY_WRITE(field) j[#field] = ::record_json::writable(r.field);

// Defines from_json / to_json for a record of the listed fields (in declaration order).
#define SB_RECORD_JSON(Type, ...)                                      \
  inline void from_json(const nlohmann::json& j, Type& r) {            \
    ::record_json::requireObject(j);                                   \
    SB_RECORD_FOR_EACH(SB_RECORD_KEY_READ, __VA_ARGS__)                \
  }                                                                    \
  template <class BasicJson>                                           \
  void to_json(BasicJson& j, const Type& r) {                          \
    j = BasicJson::object();                                           \
    SB_RECORD_FOR_EACH(SB_RECORD_KEY_WRITE, __VA_ARGS__)               \
  }

// Applies m to each of up to 10 arguments.
#define SB_RECORD_FE_1(m, a) m(a)
#define SB_RECORD_FE_2(m, a, ...) m(a) SB_RECORD_FE_1(m, __VA_ARGS__)
#define SB_RECORD_FE_3(m, a, ...) m(a) SB_RECORD_FE_2(m, __VA_ARGS__)
#define SB_RECORD_FE_4(m, a, ...) m(a) SB_RECORD_FE_3(m, __VA_ARGS__)
#define SB_RECORD_FE_5(m, a, ...) m(a) SB_RECORD_FE_4(m, __VA_ARGS__)
#define SB_RECORD_FE_6(m, a, ...) m(a) SB_RECORD_FE_5(m, __VA_ARGS__)
#define SB_RECORD_FE_7(m, a, ...) m(a) SB_RECORD_FE_6(m, __VA_ARGS__)
#define SB_RECORD_FE_8(m, a, ...) m(a) SB_RECORD_FE_7(m, __VA_ARGS__)
#define SB_RECORD_FE_9(m, a, ...) m(a) SB_RECORD_FE_8(m, __VA_ARGS__)
#define SB_RECORD_FE_10(m, a, ...) m(a) SB_RECORD_FE_9(m, __VA_ARGS__)
#define SB_RECORD_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, name, ...) name
#define SB_RECORD_FOR_EACH(m, ...)                                                                  \
  SB_RECORD_FE_PICK(__VA_ARGS__, SB_RECORD_FE_10, SB_RECORD_FE_9, SB_RECORD_FE_8, SB_RECORD_FE_7,  \
                    SB_RECORD_FE_6, SB_RECORD_FE_5, SB_RECORD_FE_4, SB_RECORD_FE_3, SB_RECORD_FE_2, \
                    SB_RECORD_FE_1)(m, __VA_ARGS__)

SB_RECORD_JSON(PlayerData, ID, Level, HP, Atk, Def)
SB_RECORD_JSON(PlaneData, name, skillName, skillDes)
SB_RECORD_JSON(ExpData, Level, Exp)
SB_RECORD_JSON(PlayerButtleData, ID, valuelist)
SB_RECORD_JSON(IntensifyItemData, ID, Type, value, price, Attack, Hp, Def)
SB_RECORD_JSON(Equip, ID, EquipID, Name, Quality, Type, Level, ArmsAttribute, ArmsAttributeNum)
SB_RECORD_JSON(EquipUpgradeData, Price)
SB_RECORD_JSON(EquipMainNum, Type, MainNum)
SB_RECORD_JSON(BoxGoldData, Level, Min, Max)
SB_RECORD_JSON(ConstantData, ID, Value)
SB_RECORD_JSON(EnemyPlaneData, id, atk, def, hp, exp, goldOdds, gold, bloodOdds, blood)
SB_RECORD_JSON(EnemyData, id, model, num)
SB_RECORD_JSON(TurnData, TurnID, PlaneDatalist)
SB_RECORD_JSON(LevelData, LevelID, Turnlist)
SB_RECORD_JSON(SkillData, ID, Type, Level, Des, AssistID)
SB_RECORD_JSON(Item, ID, Count, Quality)
