#pragma once
// Equipment records for the tests, built in one place: an owned item (ID = template × 10000 + n)
// or a template (ID 0), with its attribute lines (ids and values, one pair per line).
#include <string>
#include <utility>
#include <vector>

#include "state/records.h"

namespace testing_support {

struct ItemSpec {
  int id = 0;       // 0: a template
  int equipID = 0;  // the template's number; 0: id / 10000
  int type = 1;     // slot 1..4
  int quality = 1;
  int level = 1;
  std::string name{};
  std::vector<int> attrs{};
  std::vector<float> values{};
};

inline Equip equipItem(ItemSpec s) {
  Equip e;
  e.ID = s.id;
  e.EquipID = s.equipID != 0 ? s.equipID : s.id / 10000;
  e.Name = std::move(s.name);
  e.Type = s.type;
  e.Quality = s.quality;
  e.Level = s.level;
  e.ArmsAttribute = std::move(s.attrs);
  e.ArmsAttributeNum = std::move(s.values);
  return e;
}

}  // namespace testing_support
