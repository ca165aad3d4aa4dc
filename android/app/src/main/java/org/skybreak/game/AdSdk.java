package org.skybreak.game;

import android.app.Activity;

/**
 * The phone maker's game and ad SDK as the game's host activity uses it. The publisher writes
 * one class implementing this against the SDK they ship with (named by the Gradle property
 * SKYBREAK_AD_SDK_ADAPTER; it needs a public constructor without arguments). Every answer goes
 * back through {@link Callbacks}, from any thread.
 */
public interface AdSdk {
    /** The game's answers; each names a callback of the game's receiver. */
    interface Callbacks {
        void send(String callback, String msg);
    }

    void initGameSdk(Activity activity);
    /** Answers "SDKInitSuceess" or "SDKInitFailed". */
    void initAdSdk(Activity activity, String mediaId, Callbacks callbacks);
    /** The SDK's exit confirmation; answers "ExitGameConfirm" when the player confirms. */
    void exitGame(Activity activity, Callbacks callbacks);

    void initBanner(String posId, int type);
    /** Answers "BannerAdOnAdLoadReady" or "BannerAdLoadFailed"; later "BannerAdOnClose". */
    void loadBanner(Activity activity, Callbacks callbacks);
    void showBanner(Activity activity);

    void initReward(String posId);
    /** Answers "rewardVideoAdReady" or "rewardVideoAdLoadFailed". */
    void loadReward(Activity activity, Callbacks callbacks);
    /** Called on the game's thread: must be safe to call from any thread. */
    boolean rewardReady();
    /** Answers "onVideoClose" with "true" only when the video was watched to the end. */
    void showReward(Activity activity, Callbacks callbacks);

    void initFloatIcon(String posId);
    /** May answer "FloatIconAdFailed". */
    void loadFloatIcon(Activity activity, Callbacks callbacks);

    void initNativeExpress(String posId);
    /** Answers "NativeExpressAdOnAdLoadReady" or "NativeExpressAdLoadFailed". */
    void loadNativeExpress(Activity activity, Callbacks callbacks);
    void showNativeExpress(Activity activity);
    /**
     * Takes the shown native ad off the screen: the game asks when the screen it was shown for
     * goes (the pause panel resumed, the battle left). Nothing when none shows.
     */
    default void hideNativeExpress(Activity activity) {}
}
