#pragma once
// Helpers for the game-state tests: a writable copy of the shipped configuration tables, a fixed
// clock, and a started GameManager over an in-memory preference store.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "state/game_manager.h"
#include "state/time_helper.h"
#include "support/test_engine.h"

namespace state_testing {

// Copies assets/PlayerData/*.json of the shipped game into dir/PlayerData/.
inline void copyShippedTables(const std::filesystem::path& assetDir) {
  namespace fs = std::filesystem;
  fs::create_directories(assetDir / "PlayerData");
  for (const auto& e : fs::directory_iterator(testing_support::shippedAssets() / "PlayerData"))
    fs::copy_file(e.path(), assetDir / "PlayerData" / e.path().filename(), fs::copy_options::overwrite_existing);
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

inline void writeJson(const std::filesystem::path& file, const nlohmann::json& j) {
  std::ofstream(file) << j.dump(1);
}

// Edits one table of a copied asset folder in place.
inline void editTable(const std::filesystem::path& assetDir, const std::string& name,
                      const std::function<void(nlohmann::json&)>& edit) {
  auto file = assetDir / "PlayerData" / (name + ".json");
  nlohmann::json j = readJson(file);
  edit(j);
  writeJson(file, j);
}

// Holds "now" at a fixed Unix second for the lifetime of the object.
struct FixedClock {
  explicit FixedClock(int64_t unixSeconds) { TimeHelper::SetClockOverride(unixSeconds * 1000); }
  ~FixedClock() { TimeHelper::SetClockOverride(std::nullopt); }
};

// An engine over the shipped tables; prefs can be prepared before start().
struct StartedGame {
  StartedGame() { copyShippedTables(te.assets()); }
  testing_support::TestEngine te;
  GameManager* start() {
    bootGame(*te.engine);
    return GameManager::Instance;
  }
  sb::PrefStore& prefs() { return te.prefs; }
};

}  // namespace state_testing
