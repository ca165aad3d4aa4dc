#pragma once
#include <filesystem>

#include "app/options.h"

namespace sb { class Engine; }

// Runs the game on a booted engine: the window, or headless (script, frames, screenshot).
int runApp(sb::Engine& engine, const AppOptions& o, const std::filesystem::path& dataDir);
