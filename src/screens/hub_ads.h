#pragma once
// Rewarded videos asked for by the hub and its popups. A requester's Message() is called by the ad
// manager once a video it showed for it was watched to the end; nothing is ever granted otherwise.
namespace sb {
class Component;
}

// The kinds of reward the hub screens ask for (the ad manager's reward kinds of the same values).
enum class HubReward { gold = 0, boxDouble = 1, boxTime = 2 };

// Asks for a rewarded video on behalf of `requester`. When no video can be shown the player gets
// the tip that no ad is available.
void requestRewardedAd(HubReward kind, sb::Component& requester);
