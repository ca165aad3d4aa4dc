// A phone's input and life cycle through SDL's own event queue: fingers take the same path as
// the mouse, a second finger leaves the drag alone, going to the background pauses the battle
// and writes the store through, and the display's insets keep the interface clear of a cut-out.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/input/drag_surface.h"
#include "platform/input/input.h"
#include "platform/input/sdl_events.h"
#include "platform/render/frontend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/screen_insets.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// SDL's event queue without a display (the events subsystem needs no video driver).
struct SdlEvents {
  SdlEvents() { ok = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
  ~SdlEvents() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  bool ok = false;
};

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event ev{};
  ev.type = type;
  ev.tfinger.touchId = 1;
  ev.tfinger.fingerId = finger;
  ev.tfinger.x = x;  // normalised, y down
  ev.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

void pushMouse(Uint32 type, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  if (type == SDL_MOUSEMOTION) {
    ev.motion.x = x;
    ev.motion.y = y;
  } else {
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

void pushApp(Uint32 type) {
  SDL_Event ev{};
  ev.type = type;
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

const char* kSurfaceScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Surface", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "DragSurface"}]}
  ]}]})";

struct SdlInput : ::testing::Test {
  SdlEvents sdl;
  TestEngine te;
  sb::Input* input = nullptr;
  sb::SdlEventRouter router;
  sb::DragSurface* surface = nullptr;
  std::vector<std::string> seen;

  void SetUp() override {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    input = sb::installHeadlessFrontend(*te).input;
    router.setSizes(1080, 1920, 1080, 1920);
    te.writeAsset("Scenes/t.json", kSurfaceScene);
    te->loadScene("t");
    te->step(0);
    surface = te->find("Canvas/Surface", true)->getComponent<sb::DragSurface>();
    auto note = [this](const char* what) {
      return [this, what](sb::Vec2 p) { seen.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); };
    };
    surface->onPointerDown(note("down"));
    surface->onBeginDrag(note("begin"));
    surface->onDrag(note("drag"));
    surface->onEndDrag(note("end"));
    surface->onPointerUp(note("up"));
  }
  // Polls SDL's queue as the window does and runs a frame after it; the routing results in order.
  std::vector<sb::SdlEventRouter::Result> pumpAndStep() {
    std::vector<sb::SdlEventRouter::Result> results;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) results.push_back(router.route(ev, *input));
    te->step(1.0f / 60);
    return results;
  }
};

TEST_F(SdlInput, AFingerTakesTheSamePathAsTheMouse) {
  // The same gesture twice: with the mouse (window pixels, y down) and with a finger
  // (normalised). Both reach the surface as the same screen points (y up).
  pushMouse(SDL_MOUSEBUTTONDOWN, 540, 960);
  pushMouse(SDL_MOUSEMOTION, 540, 1152);
  pushMouse(SDL_MOUSEMOTION, 432, 1344);
  pushMouse(SDL_MOUSEBUTTONUP, 432, 1344);
  pumpAndStep();
  const std::vector<std::string> byMouse = seen;
  seen.clear();
  pushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.6f);
  pushFinger(SDL_FINGERMOTION, 7, 0.4f, 0.7f);
  pushFinger(SDL_FINGERUP, 7, 0.4f, 0.7f);
  pumpAndStep();
  EXPECT_EQ(seen, byMouse);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 540,960", "begin 540,768", "drag 540,768", "drag 432,576",
                                            "up 432,576", "end 432,576"}));
  EXPECT_EQ(surface->owner(), -1) << "released with the finger";
}

TEST_F(SdlInput, ASecondFingerDoesNotTearTheDrag) {
  pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.8f);
  pushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.7f);
  // A second finger lands and moves while the first still steers: ignored.
  pushFinger(SDL_FINGERDOWN, 2, 0.9f, 0.2f);
  pushFinger(SDL_FINGERMOTION, 2, 0.8f, 0.3f);
  pushFinger(SDL_FINGERMOTION, 1, 0.6f, 0.7f);
  pushFinger(SDL_FINGERUP, 1, 0.6f, 0.7f);
  // The second finger, still down after the first lifted, does not take over mid-gesture...
  pushFinger(SDL_FINGERMOTION, 2, 0.7f, 0.3f);
  pushFinger(SDL_FINGERUP, 2, 0.7f, 0.3f);
  pumpAndStep();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 540,384", "begin 540,576", "drag 540,576", "drag 648,576",
                                            "up 648,576", "end 648,576"}));
  // ...and the next touch steers again.
  seen.clear();
  pushFinger(SDL_FINGERDOWN, 3, 0.2f, 0.5f);
  pushFinger(SDL_FINGERUP, 3, 0.2f, 0.5f);
  pumpAndStep();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 216,960", "up 216,960"}));
}

TEST_F(SdlInput, LifeCycleEventsAskForAFrameBeforeThePollGoesOn) {
  using R = sb::SdlEventRouter::Result;
  std::vector<sb::AppEvent> events;
  std::vector<std::string> order;
  input->onFocusLost(nullptr, [&] { order.push_back("focus lost"); });
  input->onAppEvent(nullptr, [&](sb::AppEvent e) {
    events.push_back(e);
    order.push_back("app");
  });
  pushApp(SDL_APP_WILLENTERBACKGROUND);
  pushApp(SDL_APP_DIDENTERBACKGROUND);
  pushApp(SDL_APP_WILLENTERFOREGROUND);
  pushApp(SDL_APP_DIDENTERFOREGROUND);
  pushApp(SDL_APP_LOWMEMORY);
  pushApp(SDL_APP_TERMINATING);
  EXPECT_EQ(pumpAndStep(), (std::vector<R>{R::StepNow, R::StepNow, R::None, R::None, R::StepNow, R::StepNow}));
  EXPECT_EQ(events, (std::vector<sb::AppEvent>{sb::AppEvent::Background, sb::AppEvent::Background, sb::AppEvent::Foreground,
                                               sb::AppEvent::LowMemory, sb::AppEvent::Terminating}));
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "focus lost") << "the battle pauses before anything is written";
  EXPECT_EQ(input->storeWrites(), 0) << "a store in memory has nothing to write through";
}

// The store on disk: every change is committed at once into the write-ahead log; going to the
// background, low memory and termination move it into the database file itself.
TEST(SdlLifeCycle, BackgroundLowMemoryAndTerminationWriteTheStoreThrough) {
  SdlEvents sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  TestEngine te;
  const std::filesystem::path dir = te.dir.path() / "data";
  std::filesystem::create_directories(dir);
  te.prefs = sb::PrefStore::open(dir);
  sb::Input* input = sb::installHeadlessFrontend(*te).input;
  sb::SdlEventRouter router;
  const std::filesystem::path wal = dir / "prefs.sqlite3-wal";
  struct Case {
    Uint32 event;
    bool writes;
  };
  const Case cases[] = {{SDL_APP_WILLENTERBACKGROUND, true}, {SDL_APP_DIDENTERFOREGROUND, false},
                        {SDL_APP_LOWMEMORY, true},           {SDL_APP_TERMINATING, true}};
  int writes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    te.prefs.setInt("GoldCount", 100 + writes);
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    pushApp(c.event);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) router.route(ev, *input);
    te->step(1.0f / 60);
    if (c.writes) ++writes;
    EXPECT_EQ(input->storeWrites(), writes);
    EXPECT_EQ(std::filesystem::file_size(wal) == 0, c.writes);
  }
  // Inside a transaction scope nothing is forced through (the scope commits or rolls back as one).
  te.prefs.atomically([&] {
    te.prefs.setInt("GoldCount", 7);
    pushApp(SDL_APP_WILLENTERBACKGROUND);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) router.route(ev, *input);
    te->step(1.0f / 60);
  });
  EXPECT_EQ(input->storeWrites(), writes);
  // Read from the file by a connection of its own (a second store on the folder is refused while
  // this one is open: one copy of the game at a time).
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key='GoldCount'", -1, &st, nullptr));
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  EXPECT_EQ(sqlite3_column_int(st, 0), 7);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// ---- The display's insets ----------------------------------------------------------------------

TEST(EdgeInsets, ParsesFourReferencePixelEdges) {
  struct Case {
    const char* text;
    bool ok;
    sb::EdgeInsets want;
  };
  const Case cases[] = {
      {"120,0,0,0", true, {120, 0, 0, 0}},
      {"80.5, 10, 40, 10", true, {80.5f, 10, 40, 10}},
      {"0,0,0,0", true, {}},
      {"120,0,0", false, {}},       // three edges
      {"120,0,0,0,5", false, {}},   // five
      {"-1,0,0,0", false, {}},      // negative
      {"120;0;0;0", false, {}},     // not commas
      {"nan,0,0,0", false, {}},
      {"5000,0,0,0", false, {}},    // more than half the screen
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sb::EdgeInsets got{1, 1, 1, 1};
    std::string why;
    EXPECT_EQ(sb::parseEdgeInsets(c.text, got, &why), c.ok) << why;
    if (c.ok) EXPECT_EQ(got, c.want);
    else EXPECT_NE(why.find("T,R,B,L"), std::string::npos) << why;
  }
}

// A SafeArea keeps each edge at least its inset away, on a screen with spare room or without.
TEST(SafeAreaInsets, EveryMarginIsAtLeastTheDisplaysInset) {
  TestEngine te;
  sb::GameObject* canvas = te->createObject("Canvas");
  canvas->addComponent<sb::Canvas>();
  sb::GameObject* safe = te->createObject("Safe", canvas);
  safe->addComponent<sb::RectTransform>();
  auto* area = safe->addComponent<sb::SafeArea>();  // wants 80 top, 40 bottom where there is room
  struct Case {
    int w, h;
    sb::EdgeInsets cut;
    float top, bottom, left, right;
  };
  const Case cases[] = {
      {1080, 1920, {}, 0, 0, 0, 0},                    // reference shape: no room, no cut-out
      {1080, 1920, {150, 0, 60, 0}, 150, 60, 0, 0},    // a cut-out where there is no room
      {1080, 2400, {}, 80, 40, 0, 0},                  // 9:20: the wanted margins in the spare room
      {1080, 2400, {50, 0, 0, 0}, 80, 40, 0, 0},       // a cut-out smaller than the margin
      {1080, 2400, {200, 30, 0, 30}, 200, 40, 30, 30}, // larger: the cut-out wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    te->setScreenSize(c.w, c.h);
    sb::ScreenInsets::of(*te).setSimulated(c.cut);
    te->step(1.0f / 60);
    float t, b, l, r;
    area->margins(t, b, l, r);
    EXPECT_FLOAT_EQ(t, c.top);
    EXPECT_FLOAT_EQ(b, c.bottom);
    EXPECT_FLOAT_EQ(l, c.left);
    EXPECT_FLOAT_EQ(r, c.right);
    // The rectangle follows at once, not only on the next change of screen size.
    auto* rt = safe->getComponent<sb::RectTransform>();
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, -(c.top + c.bottom));
  }
  // A phone's insets come in window pixels: at half the reference width, one is two reference pixels.
  te->setScreenSize(540, 1200);
  sb::ScreenInsets::of(*te).setWindowPixels({60, 0, 0, 0});
  EXPECT_EQ(sb::ScreenInsets::of(*te).reference(540, 1200), (sb::EdgeInsets{120, 0, 0, 0}));
}

}  // namespace
