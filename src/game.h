#pragma once
// The game library's entry points: the component registry and start-up.
#include "platform/reflect.h"

namespace sb { class Engine; }

// Every component of the engine and the game, by name (built once).
const sb::Registry& gameRegistry();

// Per-subsystem registration; each folder defines its own in register.cpp.
void registerState(sb::Registry& r);
void registerMessaging(sb::Registry& r);
void registerSharedUi(sb::Registry& r);
void registerAds(sb::Registry& r);
// The battle's rooms (src/battle/<room>/register.cpp).
void registerShip(sb::Registry& r);
void registerShots(sb::Registry& r);
void registerEnemies(sb::Registry& r);
void registerHud(sb::Registry& r);
void registerWaves(sb::Registry& r);
void registerScreens(sb::Registry& r);

#include <filesystem>
#include <ostream>

// Start-up of the game on a fresh engine: the long-lived managers (before any scene reads them).
// Throws with one clear message when a configuration resource is missing or malformed.
void bootGame(sb::Engine& engine);

// Checks every data requirement on the shipped tables and templates; prints each problem with
// its resource and row; returns the number of problems.
int validateAssets(const std::filesystem::path& assetRoot, std::ostream& out);
