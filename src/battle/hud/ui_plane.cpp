#include "battle/hud/ui_plane.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "ads/ad_requests.h"
#include "battle/core/port.h"
#include "battle/hud/event_ui.h"
#include "battle/hud/settlement_ui.h"
#include "battle/ship/player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/widgets.h"
#include "shared_ui/screen_fit.h"
#include "shared_ui/settings_ui.h"
#include "state/game_manager.h"

template <class T>
void UI_plane::reflect(T& t) {
  t.field("audioSource", &UI_plane::audioSource)
      .field("targetCanvas", &UI_plane::targetCanvas)
      .field("hp", &UI_plane::hp)
      .field("exp", &UI_plane::exp)
      .field("level", &UI_plane::level)
      .field("turn", &UI_plane::turn)
      .field("settleMentUI", &UI_plane::settleMentUI)
      .field("eventUI", &UI_plane::eventUI)
      .field("xunhuanmount", &UI_plane::xunhuanmount)
      .field("StopgameUI", &UI_plane::StopgameUI)
      .field("DamageNum", &UI_plane::DamageNum)
      .field("CritDamageNum", &UI_plane::CritDamageNum)
      .field("HurtDamageNum", &UI_plane::HurtDamageNum)
      .field("myplayer", &UI_plane::myplayer)
      .field("scaleObj", &UI_plane::scaleObj)
      .field("GetGoldCount", &UI_plane::GetGoldCount)
      .field("killCount", &UI_plane::killCount)
      .field("battleSeconds", &UI_plane::battleSeconds)
      .op("GameWin", &UI_plane::GameWin)
      .op("GameFail", &UI_plane::GameFail)
      .op("stopgame", &UI_plane::stopgame)
      .op("GOgame", &UI_plane::GOgame)
      .op("overgame", &UI_plane::overgame)
      .op("OpenSettings", &UI_plane::OpenSettings)
      // Tools: the candidate skill numbers; none opens the panel with no list.
      .op("OpenEventUI", [](UI_plane& hud, std::vector<int> list) { hud.OpenEventUI(list.empty() ? nullptr : &list); })
      .op("addDUN", &UI_plane::addDUN)
      .op("beginPower", &UI_plane::beginPower)
      .op("asas", &UI_plane::asas)
      .op("OnApplicationFocus", &UI_plane::OnApplicationFocus)
      .op("OnApplicationPause", &UI_plane::OnApplicationPause);
}
SB_DEFINE_COMPONENT(UI_plane)

template <class T>
void UI_Win::reflect(T& t) {
  t.field("gamemoney", &UI_Win::gamemoney)
      .field("moneymount", &UI_Win::moneymount)
      .field("xunhuanmount", &UI_Win::xunhuanmount)
      .op("renturnmain", &UI_Win::renturnmain);
}
SB_DEFINE_COMPONENT(UI_Win)

template <class T>
void UI_loadUI::reflect(T& t) {
  t.field("waittime", &UI_loadUI::waittime)
      .field("time", &UI_loadUI::time)
      .field("BG", &UI_loadUI::BG)
      .field("load", &UI_loadUI::load)
      .op("beginGame", &UI_loadUI::beginGame);
}
SB_DEFINE_COMPONENT(UI_loadUI)

// ---- UI_plane ---------------------------------------------------------------------------------

float UI_plane::BarValue(float value, float max) {
  if (!(max > 0)) return 0;
  const double ratio = static_cast<double>(value / max);
  // Two decimals, a half going to the even neighbour (the default rounding mode).
  std::fesetround(FE_TONEAREST);
  return static_cast<float>(std::nearbyint(ratio * 100.0) / 100.0);
}

void UI_plane::Start() {
  applyScreenFit(scaleObj);
  if (sb::Input* input = sb::Input::of(engine())) {
    sb::Ref<UI_plane> self(this);
    input->onFocusLost(this, [self] {
      if (UI_plane* hud = self.get()) hud->OnApplicationFocus(false);
    });
  }
  // The back key in a battle: with no panel open it pauses (the pause panel then takes the next
  // press and resumes); the battle never asks to quit the game from under the player's ship.
  sb::Ref<UI_plane> self(this);
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (UI_plane* hud = self.get(); hud && hud->running()) hud->stopgame();
  });
  if (!myplayer) myplayer = engine().findObjectOfType<Player>();
}

void UI_plane::OnDestroy() {
  // Leaving the battle (result panel, quit) takes its native ad along: a phone's ad view knows
  // nothing of scenes.
  closeNativeAd();
}

void UI_plane::Update() {
  if (!ended_) battleSeconds += engine().time().deltaTime;  // scaled: a pause or a card choice stops it
  Player* ship = myplayer.get();
  if (!ship && !shipSeen_) {
    ship = engine().findObjectOfType<Player>();
    myplayer = ship;
  }
  if (!ship) {
    if (hp && hp->gameObject().activeSelf()) hp->gameObject().setActive(false);
    return;
  }
  shipSeen_ = true;

  if (hp) {
    if (!hp->gameObject().activeSelf()) hp->gameObject().setActive(true);
    sb::Vec2 local = WorldToCanvasPoint(ship->transform().position());
    if (auto* rect = hp->gameObject().getComponent<sb::RectTransform>()) {
      rect->anchoredPosition = {local.x, local.y - 50};
      rect->anchoredPosition.y += LiftOutOfBottomStrip(hp->gameObject());
    }
    hp->setValue(BarValue(ship->Playerlife, ship->playermaxlife));
  }
  if (exp) {
    float need = 0;
    const GameManager* gm = GameManager::Instance;
    if (gm && ship->playerLevel >= 0 && static_cast<size_t>(ship->playerLevel) < gm->expDatas.size())
      need = static_cast<float>(gm->expDatas[static_cast<size_t>(ship->playerLevel)].Exp);
    // Past the last experience row the levels stop: the bar stays full.
    exp->setValue(need > 0 ? BarValue(ship->playerExp, need) : 1.0f);
  }
  if (level && ship->playerLevel != shownLevel_) {
    shownLevel_ = ship->playerLevel;
    level->text = std::to_string(shownLevel_);
  }
}

float UI_plane::LiftOutOfBottomStrip(const sb::GameObject& bar) const {
  // The lowest edge of the bar and of what hangs under it, in canvas units.
  sb::Vec2 lo, hi;
  sb::layoutOf(bar).canvasRect(lo, hi);
  float lowest = lo.y;
  for (const sb::GameObject* child : bar.children()) {
    if (!child->activeSelf()) continue;
    sb::layoutOf(*child).canvasRect(lo, hi);
    lowest = std::min(lowest, lo.y);
  }
  const float floor =
      sb::ScreenFit::forScreen(engine().screenWidth(), engine().screenHeight()).visibleMin().y + kBottomStrip;
  return lowest < floor ? floor - lowest : 0.0f;
}

sb::Vec2 UI_plane::WorldToCanvasPoint(sb::Vec3 world) const {
  sb::Vec3 screen;
  if (!camera_) camera_ = sb::Camera::main(engine());  // looked up once, not every frame
  if (const sb::Camera* cam = camera_.get())
    screen = cam->worldToScreenPoint(world);
  else
    screen = sb::Camera::defaultView(engine()).worldToScreen(world);
  sb::Vec2 local;
  if (const sb::Canvas* canvas = targetCanvas.get()) canvas->screenPointToLocalPoint({screen.x, screen.y}, local);
  return local;
}

void UI_plane::SetTurnText(const std::string& text) {
  if (turn) turn->text = text;
}

void UI_plane::endBattle(bool win) {
  // Win and fail end the battle once: a boss and the ship dying in the same frame do not
  // open the result panel twice.
  if (ended_) return;
  ended_ = true;
  // The blow that ended the battle may also have gained a level (a boss's experience comes
  // before its win): there is nothing left to choose, and a choice would restart the music and
  // the spawning behind the result panel.
  if (sb::GameObject* panel = eventUI.get())
    if (EventUI* ui = panel->getComponent<EventUI>()) ui->Dismiss();
  if (audioSource) audioSource->Pause();
  sb::playSound(engine(), win ? "Sound/win" : "Sound/lose", 0.9f);
  battle_port::setCanGenerate(engine(), false);
  asas();
  if (SettleMentUI* panel = settleMentUI.get()) {
    panel->Init(win);
    panel->gameObject().setActive(true);
    // The back key on the result: what its close button does (the battle's gold is paid).
    sb::Ref<SettleMentUI> result(panel);
    sb::PanelStack::of(engine()).push(panel->gameObject(), [result] {
      if (SettleMentUI* p = result.get()) p->Close();
    });
  }
  requestNativeAd(engine());
}

void UI_plane::GameWin() { endBattle(true); }
void UI_plane::GameFail() { endBattle(false); }

bool UI_plane::running() const {
  if (ended_ || engine().time().timeScale == 0) return false;
  if (StopgameUI && StopgameUI->activeSelf()) return false;
  if (eventUI && eventUI->activeSelf()) return false;
  return true;
}

void UI_plane::stopgame() {
  // Pausing over the result or the level-up panel would let "resume" restart time under it.
  if (ended_ || (eventUI && eventUI->activeSelf())) return;
  if (audioSource) audioSource->Pause();
  if (StopgameUI) {
    StopgameUI->setActive(true);
    sb::Ref<UI_plane> self(this);
    sb::PanelStack::of(engine()).push(*StopgameUI, [self] {
      if (UI_plane* hud = self.get()) hud->GOgame();
    });
  }
  engine().time().timeScale = 0;
  requestNativeAd(engine());
}

void UI_plane::OpenSettings() { SettingsUI::Open(engine(), &gameObject()); }

void UI_plane::GOgame() {
  if (audioSource) audioSource->UnPause();
  if (StopgameUI) StopgameUI->setActive(false);
  engine().time().timeScale = 1;
  // The pause panel's native ad would stay over the ship for the rest of the battle.
  closeNativeAd();
}

void UI_plane::overgame() {
  engine().time().timeScale = 1;
  // Abandoning leads where the result panel would (the hub, or the plane screens of their battles).
  const SettleMentUI* panel = settleMentUI.get();
  engine().loadScene(panel ? panel->homeScene : std::string("main"));
}

void UI_plane::OpenEventUI(const std::vector<int>* data) {
  if (ended_) {
    // A level gained by a kill landing after the end: the battle stays over, with time running
    // under the result panel.
    engine().time().timeScale = 1;
    if (Player* ship = myplayer.get()) ship->isBreaking = false;
    return;
  }
  if (audioSource) audioSource->Pause();
  sb::GameObject* panel = eventUI.get();
  if (!panel) return;
  sb::playSound(engine(), "Sound/levelup", 0.8f);
  if (EventUI* ui = panel->getComponent<EventUI>()) ui->Init(data);
  panel->setAsLastSibling();
  panel->setActive(true);
  // The cards wait for a choice: the back key does nothing while they are up.
  sb::PanelStack::of(engine()).push(*panel, nullptr);
}

void UI_plane::addDUN() {
  if (Player* ship = myplayer.get()) ship->ATKLevelUp(11);
}

void UI_plane::beginPower() { asas(); }

void UI_plane::asas() {
  scratch_.clear();
  engine().findAllWithTag("enemy", scratch_);
  for (sb::GameObject* o : scratch_) engine().destroy(o);
  scratch_.clear();
  engine().findAllWithTag("buttle", scratch_);
  for (sb::GameObject* o : scratch_) engine().destroy(o);
  scratch_.clear();
}

void UI_plane::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && running()) stopgame();
}

void UI_plane::OnApplicationPause(bool paused) {
  if (paused && running()) stopgame();
}

// ---- UI_Win ---------------------------------------------------------------------------------

void UI_Win::Start() {
  if (GameManager::Instance) moneymount = GameManager::Instance->GoldCount;
}

void UI_Win::Update() {
  int shown = xunhuanmount < moneymount ? ++xunhuanmount : moneymount;
  if (shown != shown_ && gamemoney) {
    shown_ = shown;
    gamemoney->text = std::to_string(shown);
  }
}

void UI_Win::renturnmain() { engine().loadScene("main"); }

// ---- UI_loadUI ------------------------------------------------------------------------------

void UI_loadUI::Update() {
  if (!BG) return;
  time += engine().time().deltaTime;
  if (time > waittime) BG = false;
}

void UI_loadUI::beginGame() {
  if (load) load->setActive(true);
  BG = true;
}
