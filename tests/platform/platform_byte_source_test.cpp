// Every asset is read through the resources' byte source: an engine whose assets live in memory
// loads its tables, templates, sprites, sounds and font from there, and a missing, short or
// unreadable file gives the same clear message whichever loader meets it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "game.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/io/byte_source.h"
#include "platform/log.h"
#include "platform/render/frontend.h"
#include "platform/render/label_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "state/config_tables.h"
#include "state/records.h"
#include "support/test_engine.h"

namespace {

std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A PCM WAV: 8 kHz, mono, 16 bit, `seconds` of silence.
std::string wav(double seconds) {
  uint32_t rate = 8000, byteRate = rate * 2, data = static_cast<uint32_t>(seconds * byteRate) & ~1u;
  std::string w;
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  w += "RIFF";
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(byteRate);
  u16(2);
  u16(16);
  w += "data";
  u32(data);
  w.append(data, '\0');
  return w;
}

// A PNG of w x h pixels in one colour (0xRRGGBB).
std::string png(int w, int h, uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
  std::string buf(64 * 1024, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  EXPECT_EQ(0, IMG_SavePNG_RW(s, rw, 0)) << IMG_GetError();
  buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

uint32_t sourcePixel(SDL_Surface* s, int x, int y) {
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
  return row[x] & 0xFFFFFFu;
}

// Log lines written while the object lives.
struct LogTail {
  size_t from = sb::logging::lineCount();
  std::string text() const {
    size_t next = 0;
    std::string all;
    for (const std::string& l : sb::logging::linesSince(from, &next)) all += l + "\n";
    return all;
  }
};

// An engine over a memory source, with the headless front end.
struct MemoryEngine {
  sb::MemorySource* files;
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  sb::Frontend fe;
  MemoryEngine() {
    auto source = std::make_unique<sb::MemorySource>();
    files = source.get();
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(std::move(source)), &prefs, 1);
    fe = sb::installHeadlessFrontend(*engine);
  }
  sb::Resources& res() { return engine->resources(); }
};

// Scoped SDL_AUDIODRIVER=dummy: a real mixer without a sound card, so clips are decoded.
struct DummyAudioDriver {
  std::string old;
  bool had = false;
  DummyAudioDriver() {
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) had = true, old = v;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~DummyAudioDriver() {
    if (had) setenv("SDL_AUDIODRIVER", old.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
};

TEST(ByteSource, AnEngineLoadsTablesTemplatesSpritesSoundsAndTheFontFromMemory) {
  MemoryEngine m;
  m.files->add("PlayerData/ConstantData.json", R"([{"ID": 100001, "Value": [2.0, 1.5]}])");
  m.files->add("Ship/ship.json", R"({"name": "ship", "components": [
      {"type": "SpriteRenderer", "sprite": "Art/ship", "size": [1, 1]},
      {"type": "AudioSource", "clip": "Sound/hit", "playOnAwake": true}]})");
  m.files->add("Scenes/hud.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [600, 200], "anchoredPosition": [0, 600]},
                                       {"type": "Text", "text": "破空 能量不足", "fontSize": 64}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, -600]},
                                      {"type": "Image", "sprite": "Art/icon"}]}]}]})");
  m.files->add("Raster/1x/Art/ship.png", png(100, 100, 0xFF0000));  // rendered from an SVG by the build
  m.files->add("Raster/2x/Art/ship.png", png(200, 200, 0xFF0000));
  m.files->add("Art/icon.png", png(16, 16, 0x0000FF));
  m.files->add("Sound/hit.wav", wav(0.25));
  m.files->add("Font/main.ttc", fileBytes(testing_support::shippedFont()));

  // A table.
  auto rows = config::readArray<ConstantData>(config::kConstantData,
                                              config::parse(config::kConstantData, config::resourceText(m.res(), config::kConstantData)));
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(100001, rows[0].ID);
  EXPECT_EQ((std::vector<float>{2.0f, 1.5f}), rows[0].Value);

  // A scene and a template naming a sprite and a clip.
  m.engine->loadScene("hud");
  m.engine->step(0);
  ASSERT_NE(nullptr, m.engine->instantiate("Ship/ship", {0, 0, 0}));
  m.engine->step(1.0f / 60);
  EXPECT_EQ(1, m.fe.audio->activeVoices("Sound/hit")) << "the template's clip plays";
  SDL_Surface* s = m.fe.renderer->renderToSurface(*m.engine);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(0xFF0000u, sourcePixel(s, 540, 960)) << "the rendered sprite is drawn";
  EXPECT_EQ(0x0000FFu, sourcePixel(s, 540, 960 + 600)) << "the PNG image is drawn";
  int lit = 0;
  for (int y = 960 - 700; y < 960 - 500; ++y)
    for (int x = 240; x < 840; ++x) lit += sourcePixel(s, x, y) == 0xFFFFFFu;
  EXPECT_GT(lit, 100) << "the label is drawn in the font from memory";
  int w = 0, h = 0;
  EXPECT_TRUE(m.fe.renderer->textures()->naturalSize("Art/icon", w, h));
  EXPECT_EQ(16, w);

  // The silent system learns the clip's length from its header, read through the source.
  for (int i = 0; i < 20; ++i) m.engine->step(1.0f / 60);
  EXPECT_EQ(0, m.fe.audio->activeVoices("Sound/hit")) << "a quarter-second clip is over after a third of a second";
}

TEST(ByteSource, ClipsAreDecodedFromTheSourceByTheMixer) {
  DummyAudioDriver dummy;
  auto files = std::make_unique<sb::MemorySource>();
  files->add("Sound/hit.wav", wav(0.25));
  files->add("Sound/cut.wav", wav(0.25).substr(0, 30));
  sb::Resources res(std::move(files));
  auto audio = sb::AudioSystem::open(res);
  if (!audio->audible()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  EXPECT_GE(audio->play("Sound/hit", false, 1), 0);
  EXPECT_EQ(-1, audio->play("Sound/cut", false, 1));
  EXPECT_EQ(-1, audio->play("Sound/none", false, 1));
  ASSERT_EQ(2u, audio->failures().size());
  EXPECT_EQ(0u, audio->failures()[0].find("Sound/cut: ")) << audio->failures()[0];
  EXPECT_NE(std::string::npos, audio->failures()[1].find("missing clip resource \"Sound/none\"")) << audio->failures()[1];
}

// A source whose files can fail: "locked" ones cannot be opened, "short" ones end before the size
// they announce (a file cut while being read).
class FailingSource : public sb::MemorySource {
 public:
  std::set<std::string> locked, shortened;
  bool has(const std::string& name) const override {
    return locked.count(name) || shortened.count(name) || MemorySource::has(name);
  }
  std::string read(const std::string& name) const override {
    return locked.count(name) || shortened.count(name) ? ByteSource::read(name) : MemorySource::read(name);
  }
  SDL_RWops* open(const std::string& name) const override {
    if (locked.count(name)) throw sb::ResourceError("cannot read " + name + ": permission denied");
    if (!shortened.count(name)) return MemorySource::open(name);
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = [](SDL_RWops*) -> Sint64 { return 4096; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    rw->read = [](SDL_RWops* c, void* to, size_t size, size_t n) -> size_t {
      size_t& left = *static_cast<size_t*>(c->hidden.unknown.data1);
      size_t k = std::min(left, size * n);
      std::memset(to, ' ', k);
      left -= k;
      return size ? k / size : 0;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* c) -> int {
      delete static_cast<size_t*>(c->hidden.unknown.data1);
      SDL_FreeRW(c);
      return 0;
    };
    rw->hidden.unknown.data1 = new size_t(10);
    return rw;
  }
};

TEST(ByteSource, MissingShortAndUnreadableFilesGiveClearErrors) {
  auto owned = std::make_unique<FailingSource>();
  FailingSource* files = owned.get();
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::logging::setQuiet(true);
  sb::Engine engine(gameRegistry(), sb::Resources(std::move(owned)), &prefs, 1);
  sb::Frontend fe = sb::installHeadlessFrontend(engine);
  files->locked = {"PlayerData/Locked.json", "Art/locked.png", "Sound/locked.wav", "Font/locked.ttf"};
  files->shortened = {"PlayerData/Short.json", "Art/short.png"};
  files->add("Enemy/cut.json", R"({"name": "cut", "components": [)");
  files->add("Art/cut.png", png(8, 8, 0xFF0000).substr(0, 40));
  files->add("Font/cut.ttf", "not a font");
  sb::Resources& res = engine.resources();
  ASSERT_NE(nullptr, fe.renderer->renderToSurface(engine));  // makes the picture caches
  sb::TextureCache& textures = *fe.renderer->textures();

  struct Case {
    const char* what;
    std::function<void()> load;  // throws, or logs
    const char* message;
  };
  const Case cases[] = {
      {"missing table", [&] { res.text("PlayerData/None"); }, "missing text resource \"PlayerData/None\""},
      {"unreadable table", [&] { res.text("PlayerData/Locked"); },
       "cannot read PlayerData/Locked.json: permission denied"},
      {"short table", [&] { res.text("PlayerData/Short"); },
       "cannot read PlayerData/Short.json: ended after 10 of 4096 bytes"},
      {"cut template", [&] { res.templateJson("Enemy/cut"); }, "Enemy/cut.json: [json.exception.parse_error"},
      {"missing template", [&] { engine.instantiate("Enemy/none", {}); }, "missing template resource \"Enemy/none\""},
      {"missing sprite", [&] { textures.get("Art/none", 64, 64); }, "sprite: missing sprite resource \"Art/none\""},
      {"unreadable sprite", [&] { textures.get("Art/locked", 64, 64); },
       "sprite Art/locked: cannot read Art/locked.png: permission denied"},
      {"short sprite", [&] { textures.get("Art/short", 64, 64); },
       "sprite Art/short: cannot read Art/short.png: ended after 10 of 4096 bytes"},
      {"cut picture", [&] { textures.get("Art/cut", 64, 64); }, "sprite Art/cut: the picture cannot be read"},
      {"missing font", [&] { fe.renderer->labels()->fontFile("Font/none"); },
       "text: missing font resource \"Font/none\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogTail tail;
    std::string message;
    try {
      c.load();
    } catch (const std::exception& e) {
      message = e.what();
    }
    message += tail.text();
    EXPECT_NE(std::string::npos, message.find(c.message)) << message;
  }
  EXPECT_EQ(nullptr, textures.get("Art/none", 64, 64)) << "a sprite that cannot be read draws nothing";

  // A label in a font that cannot be read draws nothing and says why.
  for (const char* font : {"Font/locked", "Font/cut"}) {
    SCOPED_TRACE(font);
    LogTail tail;
    sb::GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<sb::Canvas>();
    sb::GameObject* label = engine.createObject("Label", canvas);
    label->addComponent<sb::RectTransform>()->sizeDelta = {600, 200};
    auto* text = label->addComponent<sb::Text>();
    text->text = "破空";
    text->font = font;
    engine.step(1.0f / 60);
    ASSERT_NE(nullptr, fe.renderer->renderToSurface(engine));
    std::string expected = std::string(font) == "Font/locked" ? "text: cannot read Font/locked.ttf: permission denied"
                                                              : "text: cannot open Font/cut.ttf";
    EXPECT_NE(std::string::npos, tail.text().find(expected)) << tail.text();
    engine.destroy(canvas);
    engine.step(0);
  }
}

// A picture is decoded as the PNG its name says and only within 4096 pixels a side, judged from
// its header before anything is decoded: bytes of another format named .png (a few hundred bytes
// of one can declare gigabytes), a PNG declaring a huge size or none, and a density that cannot be
// read each draw nothing or the next density, with a line in the log.
TEST(ByteSource, PicturesAreDecodedAsPngWithinTheirDeclaredBounds) {
  auto withSize = [](std::string bytes, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
      bytes[static_cast<size_t>(16 + i)] = static_cast<char>(w >> (24 - 8 * i));
      bytes[static_cast<size_t>(20 + i)] = static_cast<char>(h >> (24 - 8 * i));
    }
    return bytes;
  };
  // A Truevision TGA header declaring 65535 x 65535 pixels, padded to 238 bytes.
  std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x20\x08", 18);
  tga.resize(238, '\x7f');
  auto files = std::make_unique<sb::MemorySource>();
  files->add("Art/ok.png", png(8, 8, 0x00FF00));
  files->add("Art/tga.png", tga);
  files->add("Art/bmp.png", "BM" + std::string(236, '\xff'));
  files->add("Art/huge.png", withSize(png(8, 8, 0x00FF00), 23200, 23200));
  files->add("Art/wide.png", withSize(png(8, 8, 0x00FF00), 4097, 1));
  files->add("Art/empty.png", withSize(png(8, 8, 0x00FF00), 0, 8));
  files->add("Art/short.png", png(8, 8, 0x00FF00).substr(0, 20));
  // The first chunk after the header claiming 2 GB: a decoder would read on for as long.
  std::string overrun = png(8, 8, 0x00FF00);
  for (int i = 0; i < 4; ++i) overrun[static_cast<size_t>(33 + i)] = "\x7f\xff\xff\xf0"[i];
  files->add("Art/overrun.png", overrun);
  // A rendered set whose 2x picture is not a PNG: drawn from 1.5x instead.
  files->add("Raster/1x/Art/set.png", png(10, 10, 0x00FF00));
  files->add("Raster/1.5x/Art/set.png", png(15, 15, 0x00FF00));
  files->add("Raster/2x/Art/set.png", tga);
  sb::Resources res(std::move(files));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(nullptr, r) << SDL_GetError();
  sb::logging::setQuiet(true);
  {
    sb::TextureCache cache(r, res);
    struct Case {
      const char* path;
      const char* message;  // "": drawn
    };
    const Case cases[] = {
        {"Art/ok", ""},
        {"Art/tga", "sprite Art/tga: Art/tga.png is not a PNG picture"},
        {"Art/bmp", "sprite Art/bmp: Art/bmp.png is not a PNG picture"},
        {"Art/huge", "sprite Art/huge: Art/huge.png declares 23200x23200 pixels; at most 4096 a side are drawn"},
        {"Art/wide", "declares 4097x1 pixels"},
        {"Art/empty", "declares 0x8 pixels"},
        {"Art/short", "Art/short.png is not a PNG picture"},
        {"Art/overrun",
         "sprite Art/overrun: the picture cannot be read (Art/overrun.png is cut short or a chunk runs past its end)"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      LogTail tail;
      SDL_Texture* t = cache.get(c.path, 8, 8);
      if (*c.message) {
        EXPECT_EQ(nullptr, t);
        EXPECT_NE(std::string::npos, tail.text().find(c.message)) << tail.text();
      } else {
        EXPECT_NE(nullptr, t);
      }
    }
    EXPECT_EQ(1, cache.rasterCount()) << "only the real PNG was decoded";

    LogTail tail;
    SDL_Texture* t = cache.get("Art/set", 19, 19);
    ASSERT_NE(nullptr, t);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(15, tw) << "the density below the broken one";
    EXPECT_NE(std::string::npos, tail.text().find("Raster/2x/Art/set.png is not a PNG picture")) << tail.text();
    EXPECT_EQ(t, cache.get("Art/set", 19, 19)) << "the broken density is not read again";
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// The package source (SDL opening files by name) reads the same files; on the desktop its prefix
// is a folder.
TEST(ByteSource, SdlFileSourceReadsFilesUnderItsPrefix) {
  testing_support::TempDir dir;
  dir.write("assets/PlayerData/ConstantData.json", R"([{"ID": 1, "Value": []}])");
  sb::Resources res(sb::sdlFileSource((dir.path() / "assets").string()));
  EXPECT_EQ(R"([{"ID": 1, "Value": []}])", res.text("PlayerData/ConstantData"));
  EXPECT_FALSE(res.exists("PlayerData/None", sb::ResourceKind::Text));
  EXPECT_THROW(res.text("../assets/PlayerData/ConstantData"), sb::ResourceError);
}

}  // namespace
