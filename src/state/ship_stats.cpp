#include "state/ship_stats.h"

#include <string>

#include "platform/log.h"
#include "state/attributes.h"
#include "state/equip_main_value.h"

namespace {
// An equipment attribute of this game state (0 when the stats were never folded).
float equipAttribute(const GameManager& gm, ArmsAttributeId id) {
  const size_t index = static_cast<size_t>(equipIndex(id));
  return index < gm.equipValue.size() ? gm.equipValue[index] : 0.0f;
}
}  // namespace

ShipStats shipStats(const GameManager& gm) {
  ShipStats s;
  const PlayerData* row = gm.findPlayerData(1);
  if (!row) return s;
  int hp = row->HP;
  int atk = row->Atk;
  float def = row->Def;
  if (gm.IntensifyLevel >= 1 && !gm.intensifyItemDatas.empty()) {
    size_t step = static_cast<size_t>(gm.IntensifyLevel) - 1;
    if (step >= gm.intensifyItemDatas.size()) {
      // A saved talent level past the ladder: the top step is what the player bought.
      sb::log("ship stats: IntensifyLevel " + std::to_string(gm.IntensifyLevel) + " is past the talent table");
      step = gm.intensifyItemDatas.size() - 1;
    }
    const IntensifyItemData& t = gm.intensifyItemDatas[step];
    hp += t.Hp;
    atk += t.Attack;
    def += static_cast<float>(t.Def);
  }
  // The worn items' main values (what their detail popup shows, raised by their levels) join
  // the base stats beside the talents; the attribute lines then scale the sums.
  const WornMainValues worn = wornMainValues(gm);
  hp += worn.hp;
  atk += worn.attack;
  def += static_cast<float>(worn.defence);
  s.hp = (equipAttribute(gm, ArmsAttributeId::MaxHp) / 100.0f + 1) * static_cast<float>(hp);
  s.atk = (equipAttribute(gm, ArmsAttributeId::Attack) / 100.0f + 1) * static_cast<float>(atk);
  s.def = def * (equipAttribute(gm, ArmsAttributeId::Defence) / 100.0f + 1);
  s.ok = true;
  return s;
}
