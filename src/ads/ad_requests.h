#pragma once
// Requests to the ad manager from the battle's panels and the hub. The ad manager lives for the whole run once
// the start-up scene made it; a battle started directly (desktop --level) runs without one, and
// then these do nothing.
namespace sb {
class Component;
class Engine;
}

// The native ad shown over the pause and result panels.
void requestNativeAd(sb::Engine& engine);
// The screen that asked for the native ad is gone: the pause resumed, or the battle is left.
void closeNativeAd();
// The result panel's close: banner requests may start again.
void clearBannerClosed(sb::Engine& engine);

// The level-up panel's refresh button: a rewarded ad whose completion re-draws the cards
// (`panel` is the EventUI; the ad manager calls its DoRefresh).
void requestRefreshAd(sb::Component& panel);
