#pragma once
// A battle without art: an engine over a temporary asset folder holding the shipped configuration
// tables and bare templates for the enemies, effects, pickups and damage numbers, with the game
// state booted. Tests change the tables through gm before spawning.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/enemies/enemy.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "battle/waves/game_level.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace enemy_testing {

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string bareEnemy(const std::string& kind) {
  return R"({"name":"E","tag":"enemy","components":[{"type":")" + kind +
         R"(","speed":0}],"children":[{"name":"icon"}]})";
}

// Damage number with `digits` digit images named "0", "1", ...
inline std::string damageNumber(const std::string& res, int digits) {
  std::string kids, refs;
  for (int i = 0; i < digits; ++i) {
    if (i) { kids += ","; refs += ","; }
    kids += R"({"name":")" + std::to_string(i) +
            R"(","active":false,"components":[{"type":"RectTransform"},{"type":"Image"}]})";
    refs += R"({"ref":")" + std::to_string(i) + R"("})";
  }
  return R"({"name":"N","active":false,"components":[{"type":"RectTransform"},{"type":"DamageItem","res":")" +
         res + R"(","list":[)" + refs + R"(]}],"children":[)" + kids + "]}";
}

struct BattleWorld {
  testing_support::TestEngine te;
  GameManager* gm = nullptr;

  explicit BattleWorld(int damageDigits = 10) {
    namespace fs = std::filesystem;
    for (const auto& f : fs::directory_iterator(testing_support::shippedAssets() / "PlayerData"))
      te.writeAsset("PlayerData/" + f.path().filename().string(), readText(f.path()));
    for (const char* m : {"1002", "1003", "1004", "2001", "2999", "3001"}) te.writeAsset(std::string("Enemy/") + m + ".json", bareEnemy("Enemy"));
    te.writeAsset("Enemy/1001.json", bareEnemy("Enemy1001"));
    te.writeAsset("GameLevel/Gamelevel.json", R"({"name":"Gamelevel","components":[{"type":"GameLevel"}]})");
    for (const char* t : {"EnemyHited/EnemyHited", "EnemyDestory/EnemyDestory", "BOX/Gold", "BOX/bloodVoice"})
      te.writeAsset(std::string(t) + ".json", R"({"name":"fx"})");
    te.writeAsset("BOX/Blood.json", R"({"name":"Blood","components":[{"type":"Blood","speed":1}]})");
    const char* cloud = R"({"name":"cloud","children":[{"name":"butlle","components":[{"type":"PlayerButtle13","player":false}]}]})";
    te.writeAsset("PlayerBullet/PlayerButtle13.json", cloud);
    te.writeAsset("PlayerBullet/PlayerBullet13.json", cloud);
    te.writeAsset("DamageNum/DamageNum.json", damageNumber("normal", damageDigits));
    te.writeAsset("DamageNum/CritDamageNum.json", damageNumber("crit", damageDigits));
    bootGame(*te.engine);
    gm = GameManager::Instance;
    gm->equipValue.assign(46, 0.0f);
  }

  sb::Engine& engine() { return *te.engine; }

  // A ship: the Player on a parent, its hit box a child tagged "player".
  Player* addPlayer() {
    sb::GameObject* ship = engine().createObject("ship");
    sb::GameObject* box = engine().createObject("hitbox", ship);
    box->setTag("player");
    return ship->addComponent<Player>();
  }
  UI_plane* addHud() {
    sb::GameObject* hud = engine().createObject("HUD");
    UI_plane* ui = hud->addComponent<UI_plane>();
    ui->DamageNum.path = "DamageNum/DamageNum";
    ui->CritDamageNum.path = "DamageNum/CritDamageNum";
    return ui;
  }
  // A wave controller that has not started yet (no frame run).
  GameLevel* addLevel() { return engine().createObject("Gamelevel")->addComponent<GameLevel>(); }
  Enemy* spawn(const std::string& model, sb::Vec3 at = {0, 0, 0}) {
    return engine().instantiate("Enemy/" + model, at)->getComponent<Enemy>();
  }
};

}  // namespace enemy_testing
