/*
 * Feeds one block of raw bytes to one loader per entry point, mostly by placing the bytes in an
 * in-memory source under the file names that loader asks for. The engine, cache or store under
 * test is built anew on every call, so one input leaves no game state for the next. What does stay
 * for the life of the process is the shipped tables, the SDL drawing target, the name of the
 * temporary directory and the quiet flag. refusedCleanly marks which errors count as an ordinary
 * refusal, and harnesses() gives callers the entries by name.
 */
#include "fuzz/entries.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string_view>

#include "game.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/io/byte_source.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/render/frontend.h"
#include "platform/render/picture_header.h"
#include "platform/render/texture_cache.h"
#include "state/config_tables.h"
#include "state/game_manager.h"

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

// The explicit length keeps zero bytes inside the input, which a plain C string would cut off.
std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The game's own refusals: a loader saying what is wrong with its data.
template <class Fn>
void refusedCleanly(Fn&& fn) {
  // Only these types are swallowed. Another exception passes through to the caller, so adding a
  // type here also hides it from the fuzzer.
  try {
    fn();
  } catch (const sb::LoadError&) {
  } catch (const sb::ResourceError&) {
  } catch (const sb::FieldError&) {
  } catch (const ConfigError&) {
  } catch (const sb::PrefError&) {}
}

// The shipped tables, read once.
const std::map<std::string, std::string>& shippedTables() {
  // Filled on the first call and shared afterwards, so the asset files are not read again for each
  // input.
  static const std::map<std::string, std::string> tables = [] {
    std::map<std::string, std::string> t;
    sb::Resources res(SKYBREAK_SOURCE_ASSETS);
    for (const char* name : {config::kPlayerData, config::kPlaneData, config::kExpData, config::kPlayerButtleData,
                             config::kIntensifyItemDatas, config::kEquipData, config::kEquipUpgradeData,
                             config::kEquipMainNumData, config::kBoxGoldData, config::kConstantData,
                             config::kEnemyPlaneData, config::kGameLevelData, config::kSkillData})
      t[name] = res.text(name);
    return t;
  }();
  return tables;
}

void quiet() {
  static const bool once = [] {
    sb::logging::setQuiet(true);
    return true;
  }();
  (void)once;
}

}  // namespace

void table(const uint8_t* data, size_t size) {
  quiet();
  const auto& shipped = shippedTables();
  if (size == 0) return;
  auto picked = shipped.begin();
  // The map is ordered by table name, so the first byte picks by sorted position, not by the order
  // of the list above. With thirteen tables, byte 14 gives 14 % 13 = 1, the second name.
  std::advance(picked, data[0] % shipped.size());
  auto files = std::make_unique<sb::MemorySource>();
  // A one-byte input replaces the picked table with empty text.
  for (const auto& [name, body] : shipped)
    files->add(name + ".json", name == picked->first ? text(data + 1, size - 1) : body);
  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine.
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine(gameRegistry(), sb::Resources(std::move(files)), &prefs, 1);
  GameManager* gm = engine.createObject("GameManager")->addComponent<GameManager>();
  refusedCleanly([&] { config::loadTables(engine.resources(), *gm); });
}

void objectFile(const uint8_t* data, size_t size) {
  quiet();
  auto files = std::make_unique<sb::MemorySource>();
  // The same bytes serve under both names, since a template and a scene are checked by different
  // calls.
  files->add("Fuzz/object.json", text(data, size));
  files->add("Scenes/fuzz.json", text(data, size));
  // What a file may name: another template, and one that names the file itself.
  files->add("Fuzz/other.json", R"({"name": "other", "children": [{"template": "Fuzz/object"}]})");
  sb::Engine engine(gameRegistry(), sb::Resources(std::move(files)), nullptr, 1);
  // Each check has its own wrapper, so a refusal by one does not skip the others.
  refusedCleanly([&] { engine.checkTemplate("Fuzz/object"); });
  refusedCleanly([&] { engine.checkTemplate("Fuzz/other"); });
  refusedCleanly([&] { engine.checkScene("fuzz"); });
}

void picture(const uint8_t* data, size_t size) {
  quiet();
  const std::string bytes = text(data, size);
  double sw = 0, sh = 0;
  if (sb::svgDeclaredSize(bytes, sw, sh)) (void)sb::sizeText(sw * sh);
  long pw = 0, ph = 0;
  (void)sb::pngDeclaredSize(bytes, pw, ph);

  // Kept across inputs and never freed here. The cache below is local, so it is gone before the
  // next call uses this renderer again.
  static SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  auto files = std::make_unique<sb::MemorySource>();
  files->add("Art/own.png", bytes);
  files->add("Raster/1x/Art/set.png", bytes);
  files->add("Raster/0.5x/Art/set.png", bytes);
  files->add("Raster/2x/Art/set.png", bytes);
  sb::Resources res(std::move(files));
  sb::TextureCache cache(renderer, res);
  // Six requests per input: two paths at three sizes, far below, at and far above the 64-pixel
  // target. They run without refusedCleanly, so even a LoadError or ResourceError thrown here
  // would escape.
  for (const char* path : {"Art/own", "Art/set"})
    for (float px : {4.0f, 64.0f, 5000.0f}) (void)cache.get(path, px, px);
}

void preferenceStore(const uint8_t* data, size_t size) {
  quiet();
  // The random suffix keeps processes running side by side apart. Within one process the directory
  // is reused, so it is emptied before each input.
  static const fs::path dir =
      fs::temp_directory_path() / ("skybreak-fuzz-prefs-" + std::to_string(std::random_device{}()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before the store opens them.
  std::ofstream(dir / "prefs.sqlite3", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  refusedCleanly([&] {
    // The store lives inside the lambda and is therefore destroyed before the directory is removed
    // below, also when a call throws.
    sb::PrefStore store = sb::PrefStore::openOrRecover(dir);
    (void)store.getInt("gold");
    (void)store.getString("equipList");
    store.setInt("gold", store.getInt("gold") + 1);
    store.setString("fuzz", "破空");
  });
  fs::remove_all(dir, ec);
}

void driverLines(const uint8_t* data, size_t size) {
  quiet();
  auto files = std::make_unique<sb::MemorySource>();
  // The scene is fixed and small, with a button, a label and a camera, so script lines have
  // objects to work on.
  files->add("Scenes/s.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"},
                                        {"type": "Button"}]},
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Text", "text": "x"}]}]},
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine(gameRegistry(), sb::Resources(std::move(files)), &prefs, 1);
  sb::installHeadlessFrontend(engine);
  refusedCleanly([&] {
    engine.loadScene("s");
    engine.step(0);
  });
  sb::AutomationHooks hooks = sb::frontendHooks(engine);
  // No files written anywhere a line names.
  hooks.screenshot = [](const std::string&, std::string* error) {
    *error = "no pictures while fuzzing";
    return false;
  };
  // Lines asking for more than ten seconds of frames are left out: the driver runs what it is
  // asked for (up to 46 hours), which says nothing about how it reads its lines.
  std::string script, line;
  std::istringstream lines(text(data, size));
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string cmd, word;
    words >> cmd;
    std::vector<double> numbers;
    while (words >> word) numbers.push_back(std::strtod(word.c_str(), nullptr));
    // Written as a negated <= so that NaN counts as over the limit: strtod accepts "nan", and
    // every comparison with it is false. "frames 600" is kept and "frames 601" is dropped. A
    // missing number is not over.
    auto over = [&](size_t i, double limit) { return numbers.size() > i && !(std::fabs(numbers[i]) <= limit); };
    // Index 4 is the fifth number after "drag". Words that are not numbers were stored as 0, so
    // they still hold their position.
    if ((cmd == "frames" && over(0, 600)) || (cmd == "seconds" && over(0, 10)) || (cmd == "drag" && over(4, 600)))
      continue;
    // getline removed the line end, so it is put back to keep the lines apart.
    script += line + "\n";
  }
  // The driver's replies are collected here and dropped; only how the run ends matters.
  std::ostringstream out;
  sb::Automation driver(engine, out, hooks);
  std::istringstream in(script);
  refusedCleanly([&] { driver.run(in); });
}

const std::vector<Harness>& harnesses() {
  static const std::vector<Harness> all = {{"tables", table},
                                           {"objects", objectFile},
                                           {"pictures", picture},
                                           {"prefs", preferenceStore},
                                           {"driver", driverLines}};
  return all;
}

}  // namespace fuzzing
