#pragma once
// What the career's player does in the hub between battles: wears the best items, merges four of
// a kind, buys talent steps and levels of the worn items (the cheaper first), and takes the chest. A player who watches
// ads presses the filling chest for its skip video and takes every chest doubled after its
// video, both through the ad manager and the host's stand-in videos.
#include <cstdint>

namespace sb { class Engine; }
class GameManager;

namespace sim {

// The modelled wall clock the game reads (Unix seconds).
struct CareerClock {
  int64_t now = 0;
  void set() const;
  void advance(double seconds);
};

// What the hub gave and cost so far.
struct HubBooks {
  int chests = 0;        // chests emptied
  int chestItems = 0;    // equipment the chests gave (a doubled chest gives two)
  int skipVideos = 0;    // chest waits skipped by a watched video
  int doubleVideos = 0;  // chests taken doubled after a watched video
  int missedVideos = 0;  // a video was asked for and no reward came
  double videoSeconds = 0;  // modelled time spent watching
  int merges = 0;
  int talents = 0;
  int upgrades = 0;
};

struct HubVisitOptions {
  bool watchAds = false;
  double adSeconds = 30;
};

// One visit of the hub before a battle. Returns what was bought in this visit (a JSON object's
// text is not needed: the caller reads the books before and after).
void visitHub(sb::Engine& engine, CareerClock& clock, const HubVisitOptions& o, HubBooks& books);

// The items a sensible player wears: in each slot the highest quality (then level) owned.
// Returns the number of changes.
int wearBest(GameManager& gm);

// Talent steps and levels of the worn items while the gold lasts, always the cheaper of the next
// talent step and the cheapest next level (the step when they cost the same): both raise the
// ship's stats in battle.
void spendGold(GameManager& gm, HubBooks& books);

// Four items of one kind and quality become one of the next quality (the worn one leads), as
// long as any group allows. Returns the number of merges.
int mergeWhatCan(GameManager& gm);

}  // namespace sim
