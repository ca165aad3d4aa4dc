#pragma once
#include <filesystem>

#include "app/options.h"

namespace sb {
class Engine;
struct ReplayStart;
}  // namespace sb

// Runs the game on a booted engine: the window, or headless (script, frames, screenshot).
// `record` (with --record): how the run started, written to o.record with every frame's input.
// `replay` (with --replay): the start read from o.replay, whose frames are then played.
int runApp(sb::Engine& engine, const AppOptions& o, const std::filesystem::path& dataDir,
           sb::ReplayStart* record = nullptr, const sb::ReplayStart* replay = nullptr);
