// What the player touches around the screens: the back key answers the topmost open panel first
// and asks to quit only from a screen with nothing open; the sound settings are saved and heard
// at once; rewards and refusals say what happened; the merge screen warns about worn items and
// shows its result on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "screens/ad_get_ui.h"
#include "screens/equip_merge_start_item.h"
#include "screens/equip_merge_ui.h"
#include "screens/intensify.h"
#include "shared_ui/get_popup.h"
#include "shared_ui/settings_ui.h"
#include "state/ship_stats.h"
#include "state/sound_settings.h"
#include "support/ad_fixture.h"
#include "support/hub_fixture.h"

namespace {

using hub_testing::HubScene;

// ---- The back key on the hub -------------------------------------------------------------------

class HubBackKey : public HubScene {
 protected:
  // Builds the advert objects around the hub so that calls to the host are recorded. The receiver
  // object carries the same name that was given to the bridge, which is how the host's answers are
  // addressed to it.
  void SetUp() override {
    sb::HostBridge::install(*te, std::make_unique<ad_testing::ScriptedHost>(host), AdCallBackPanel::kReceiverName);
    save("version", 1);
    sb::GameObject* root = te->createObject("ADManager");
    sdk = root->addComponent<TesselSDK>();
    te->createObject(AdCallBackPanel::kReceiverName)->addComponent<AdCallBackPanel>();
    ads = root->addComponent<ADManager>();
    ads->isloading = true;
    open();
    sdk->InitSDK();
    // Drops what start-up sent to the host, so that the tests see only later calls.
    host.calls.clear();
  }
  // The key is queued and handled in the first step; the second lets a closed panel disappear
  // before the test looks for it.
  void back() {
    input->queueBack();
    te->step(hub_testing::kFrame);
    te->step(hub_testing::kFrame);  // destruction lands
  }
  // Counts the calls that begin with the prompt's name, whatever follows it. The total runs from
  // the end of SetUp, so it is not reset between presses.
  int exitPrompts() const {
    int n = 0;
    for (const std::string& c : host.calls) n += c.rfind("ExitGameNotify", 0) == 0;
    return n;
  }
  ad_testing::ScriptedHost::State host;
  TesselSDK* sdk = nullptr;
  ADManager* ads = nullptr;
};

TEST_F(HubBackKey, ClosesPopupsNewestFirstAndAsksToQuitOnlyWithNothingOpen) {
  // The order of opening matters: the energy offer comes first, so the settings are the newest and
  // have to close first.
  hub->OpenAdEngry();
  te->step(hub_testing::kFrame);
  hub->OpenSettings();
  te->step(hub_testing::kFrame);
  ASSERT_NE(te->findObjectOfType<SettingsUI>(), nullptr);
  ASSERT_NE(te->findObjectOfType<AdGetUI>(), nullptr);

  back();
  EXPECT_EQ(te->findObjectOfType<SettingsUI>(), nullptr) << "the newest popup closes first";
  EXPECT_NE(te->findObjectOfType<AdGetUI>(), nullptr);
  EXPECT_EQ(exitPrompts(), 0);

  back();
  EXPECT_EQ(te->findObjectOfType<AdGetUI>(), nullptr);
  EXPECT_EQ(exitPrompts(), 0) << "a popup was open: no quit prompt";

  back();
  EXPECT_EQ(exitPrompts(), 1) << "nothing open: the host asks whether to quit";
}

TEST_F(HubBackKey, ClosesTheEquipmentPopupsOverThePage) {
  // The equipment page is a page of the hub and not a popup, so the back key should close only
  // what lies over it.
  hub->OpenPage(2);
  te->step(hub_testing::kFrame);
  tap("Canvas/Main/Equip_/EquipUI/Tools/Merge");
  ASSERT_NE(te->findObjectOfType<EquipMergeUI>(), nullptr);
  back();
  EXPECT_EQ(te->findObjectOfType<EquipMergeUI>(), nullptr);
  EXPECT_EQ(exitPrompts(), 0);
  EXPECT_TRUE(shown("Canvas/Main/Equip_")) << "the page under the popup stays";
}

// ---- Sound settings ------------------------------------------------------------------------------

class SoundSettings : public HubScene {
 protected:
  void SetUp() override {
    // Added before the tests call open(), so that start-up finds an audio system to apply the
    // saved switches to.
    audio = static_cast<sb::AudioSystem*>(te->addSystem(sb::AudioSystem::silent(te->resources())));
  }
  // Finds the panel at each call, so after reopening it reads the new one. It gives null with no
  // panel open; any name other than effects means music.
  sb::Toggle* toggle(const std::string& name) {
    SettingsUI* panel = te->findObjectOfType<SettingsUI>();
    if (!panel) return nullptr;
    return (name == "effects" ? panel->effects : panel->music).get();
  }
  sb::AudioSystem* audio = nullptr;
};

TEST_F(SoundSettings, SwitchesAreSavedAndHeardAtOnce) {
  open();
  const int music = audio->play("Sound/music_battle", true, 0.5f);
  // play() returns a voice number, and a negative one means that nothing was started.
  ASSERT_GE(music, 0);
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0.5f);

  hub->OpenSettings();
  te->step(hub_testing::kFrame);
  ASSERT_NE(toggle("music"), nullptr);
  EXPECT_TRUE(toggle("music")->isOn) << "on until switched off";
  EXPECT_TRUE(toggle("effects")->isOn);

  toggle("music")->click();
  EXPECT_EQ(pref(sound_settings::kMusicKey), 0);
  // Switching music off silences the voice but keeps it, so the same voice number is still good
  // when it comes back on.
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0) << "the playing music goes quiet at once";
  EXPECT_GE(audio->play("Sound/click", false, 1), 0) << "effects still play";

  toggle("effects")->click();
  EXPECT_EQ(pref(sound_settings::kEffectsKey), 0);
  // Effects are treated differently from music: a short sound is refused while they are off, where
  // music would start silently and wait.
  EXPECT_LT(audio->play("Sound/hit", false, 1), 0) << "no effect starts while effects are off";

  // The panel opens again showing what was saved.
  SettingsUI* panel = te->findObjectOfType<SettingsUI>();
  // A new panel has to take its toggles from the saved values, since the old one is destroyed with
  // its state.
  panel->Close();
  te->step(hub_testing::kFrame);
  hub->OpenSettings();
  te->step(hub_testing::kFrame);
  EXPECT_FALSE(toggle("music")->isOn);
  EXPECT_FALSE(toggle("effects")->isOn);

  toggle("music")->click();
  EXPECT_EQ(pref(sound_settings::kMusicKey), 1);
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0.5f) << "back at its own volume, where it had got to";
}

TEST_F(SoundSettings, TheSavedSwitchesHoldFromStartUp) {
  // Both switches are stored before open(), so no toggle is touched and start-up alone has to
  // apply them.
  save(sound_settings::kMusicKey, 0);
  save(sound_settings::kEffectsKey, 0);
  open();
  EXPECT_FALSE(audio->busOn(sb::AudioBus::Music));
  EXPECT_FALSE(audio->busOn(sb::AudioBus::Effects));
  const int music = audio->play("Sound/music_battle", true, 0.8f);
  ASSERT_GE(music, 0) << "music keeps its place, silently";
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0);
  // The voice remembers 0.3 although it stays silent, and the later switch brings back that value
  // instead of the 0.8 it began with.
  audio->setVolume(music, 0.3f);  // a volume change while off is kept for later
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0);
  audio->setBusOn(sb::AudioBus::Music, true);
  EXPECT_FLOAT_EQ(audio->voiceVolume(music), 0.3f);
}

// ---- Rewards and refusals say what happened -------------------------------------------------------

TEST_F(HubScene, PlayWithoutEnergyOpensTheEnergyOfferSayingWhy) {
  open();
  // Set after opening, so the hub's check has to read the current count when Play is pressed.
  gm->EngryCount = 2;
  hub->Play();
  te->step(hub_testing::kFrame);
  AdGetUI* offer = te->findObjectOfType<AdGetUI>();
  ASSERT_NE(offer, nullptr) << "the hub's own energy offer";
  // The offer is for energy alone: its gold part is zero.
  EXPECT_EQ(offer->gold, 0);
  EXPECT_EQ(offer->engry, Main::kAdEnergy);
  ASSERT_NE(offer->hint.get(), nullptr);
  EXPECT_NE(offer->hint->text.find("能量不足"), std::string::npos);
  EXPECT_EQ(gm->EngryCount, 2) << "no battle, no energy spent";
  EXPECT_EQ(te->sceneName(), "main");
}

TEST_F(HubScene, AnOfferPaidShowsWhatArrived) {
  open();
  hub->OpenAdEngry();
  te->step(hub_testing::kFrame);
  AdGetUI* offer = te->findObjectOfType<AdGetUI>();
  ASSERT_NE(offer, nullptr);
  const int before = gm->EngryCount;
  offer->Message();  // the video was watched to the end
  te->step(hub_testing::kFrame);
  EXPECT_EQ(gm->EngryCount, before + Main::kAdEnergy);
  GetPopup* got = te->findObjectOfType<GetPopup>();
  ASSERT_NE(got, nullptr);
  ASSERT_FALSE(got->counts.empty());
  // The amount is written out here, so a change to kAdEnergy needs this text changed as well.
  EXPECT_EQ(got->counts[0]->text, "x6");
  // The popup has its rows ready made and switches off the ones it does not need.
  EXPECT_TRUE(got->rows[0]->activeInHierarchy());
  EXPECT_FALSE(got->rows[1]->activeInHierarchy()) << "one line, one row";
  // Counts 60 frames to the second and adds five, so that the popup has certainly timed out and
  // been destroyed.
  frames(static_cast<int>(GetPopup::kShowSeconds * 60) + 5);
  EXPECT_EQ(te->findObjectOfType<GetPopup>(), nullptr) << "it goes by itself";
}

// ---- Merging worn items -------------------------------------------------------------------------

TEST_F(HubScene, MergingAWornItemWarnsFirstAndTheResultIsShownOnItsOwn) {
  open();
  gm->myEquipDatas.clear();
  Equip t = gm->equipDatas.front();
  // Four items go into the merge and the fifth is left over to be the next main item. All share
  // kind and quality, so each is eligible.
  for (int i = 0; i < 5; ++i) {
    Equip e = t;
    e.ID = t.EquipID * 10000 + i;
    e.Quality = 1;
    e.Level = 1 + i;
    gm->myEquipDatas.push_back(e);
  }
  gm->myEquipedList = {0, 0, 0, 0};
  // Slots are indexed by type less one. The worn item is the third to be chosen, so the two
  // choices before it have to pass without a warning.
  gm->myEquipedList[static_cast<size_t>(t.Type - 1)] = t.EquipID * 10000 + 2;  // a material is worn
  hub->OpenPage(2);
  te->step(hub_testing::kFrame);
  tap("Canvas/Main/Equip_/EquipUI/Tools/Merge");
  EquipMergeUI* m = te->findObjectOfType<EquipMergeUI>();
  ASSERT_NE(m, nullptr);
  const int base = t.EquipID * 10000;
  m->Up(base);
  m->Up(base + 1);
  EXPECT_EQ(tipCount(), 0) << "nothing worn chosen yet";
  m->Up(base + 2);
  EXPECT_EQ(lastTip(), EquipMergeUI::kWornTip);
  // The warning does not block the choice: the worn item stays selected, and this last material
  // completes the four.
  m->Up(base + 3);
  m->Merge();
  te->step(hub_testing::kFrame);
  ASSERT_NE(m->resultView.get(), nullptr);
  EXPECT_TRUE(m->resultView->activeInHierarchy());
  // Checks the whole chain of parents, since the result cell would not be visible inside a hidden
  // result view.
  EXPECT_TRUE(m->itemFinally->gameObject().activeInHierarchy());
  EXPECT_FALSE(m->cost->gameObject().activeInHierarchy()) << "no empty requirement line under the result";
  EXPECT_TRUE(m->wornNote->gameObject().activeInHierarchy());
  // The line is hidden but its text is still reset, ready for when the selection returns.
  EXPECT_EQ(m->cost->text, "材料需求：") << "the requirement text itself is as the rule has it";
  EXPECT_EQ(gm->myEquipedList[static_cast<size_t>(t.Type - 1)], 0) << "the rule holds: the worn slot empties";
  // Choosing the next main item puts the selection back.
  m->Up(base + 4);
  // Base + 4 was not used up by the merge, so it can be chosen at once and must bring the
  // selection view back.
  EXPECT_FALSE(m->resultView->activeInHierarchy());
  EXPECT_TRUE(m->cost->gameObject().activeInHierarchy());
  EXPECT_FALSE(m->wornNote->gameObject().activeInHierarchy());
}

// ---- The fight page's ship stats ------------------------------------------------------------------

TEST_F(HubScene, TheFightPageShowsTheShipAsTheNextBattleStartsIt) {
  save("IntensifyLevel", 3);
  open();
  const ShipStats s = shipStats(*gm);
  ASSERT_TRUE(s.ok);
  // The page shows whole numbers rounded to the nearest, so the expected text is rounded in the
  // same way.
  EXPECT_EQ(text("Canvas/Main/Fight/Stats/Atk/Value"), std::to_string(static_cast<long>(std::lround(s.atk))));
  EXPECT_EQ(text("Canvas/Main/Fight/Stats/Hp/Value"), std::to_string(static_cast<long>(std::lround(s.hp))));
  const PlayerData* row = gm->findPlayerData(1);
  ASSERT_NE(row, nullptr);
  // The texts above are compared with shipStats() itself and would match even if it left the
  // talents out; being above the base attack shows that it counts them.
  EXPECT_GT(s.atk, static_cast<float>(row->Atk)) << "three talent steps include an attack step";
}

// ---- The talent ladder --------------------------------------------------------------------------

TEST(TalentLadder, PreviewSlotsHoldTheStepsAfterTheNextFarthestOnTop) {
  // Steps are numbered from 0, so with n bought the next is step n and the preview starts at n +
  // 1. Slot k of three holds n + 3 - k, or -1 past the end: with 5 bought that is 8, 7, 6; with 34
  // of 36 only 35 is left, at the bottom.
  struct Case {
    int bought, rows;
    std::vector<int> slots;  // top first, -1 empty
  } cases[] = {
      {0, 36, {3, 2, 1}},     {5, 36, {8, 7, 6}},
      {34, 36, {-1, -1, 35}},  // the last step is the only one left after the next
      {35, 36, {-1, -1, -1}},  // the next step is the last
      {36, 36, {-1, -1, -1}},  // all bought
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int k = 0; k < 3; ++k) got.push_back(Intensify::upcomingRowAt(k, 3, c.bought, c.rows));
    EXPECT_EQ(got, c.slots) << c.bought << " of " << c.rows;
  }
}

}  // namespace
