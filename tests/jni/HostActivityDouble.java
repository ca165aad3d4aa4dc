// A stand-in of the game's Android host activity for the JNI bridge tests: the methods the game
// calls (recording each), answers sent back through the native method as the real activity
// does, and a Java thread that floods the game with messages.
public class HostActivityDouble {
    private final StringBuilder calls = new StringBuilder();
    private final boolean sdkPresent;
    private volatile boolean videoReady = false;
    private Thread flood;

    public HostActivityDouble(boolean sdkPresent) {
        this.sdkPresent = sdkPresent;
    }

    static native void nativeSendMessage(String object, String op, String arg);
    static native void nativeSetSafeInsets(int top, int right, int bottom, int left);

    /** Reports the window's insets from a Java thread of its own, as the activity's UI thread does. */
    public void reportInsets(final int top, final int right, final int bottom, final int left) throws InterruptedException {
        Thread t = new Thread(() -> nativeSetSafeInsets(top, right, bottom, left));
        t.start();
        t.join();
    }

    private static final String RECEIVER = "AdCallBackPanel";

    private synchronized void record(String s) {
        calls.append(s).append('\n');
    }

    public synchronized String takeCalls() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }

    // ---- The host methods the game calls.
    public void InitSDK() { record("InitSDK"); }

    public void AdSDKInit(String mediaId) {
        record("AdSDKInit " + mediaId);
        if (sdkPresent) nativeSendMessage(RECEIVER, "SDKInitSuceess", "");
        else nativeSendMessage(RECEIVER, "SDKInitFailed", "ad SDK classes not found");
    }

    public void ExitGameNotify() { record("ExitGameNotify"); }
    public void initBannerAdParams(String posid, int type) { record("initBannerAdParams " + posid + " " + type); }
    public void loadBannerAd() {
        record("loadBannerAd");
        nativeSendMessage(RECEIVER, sdkPresent ? "BannerAdOnAdLoadReady" : "BannerAdLoadFailed", "");
    }
    public void showBannerAd() { record("showBannerAd"); }
    public void initRewardAdParams(String posid) { record("initRewardAdParams " + posid); }
    public void loadRewardAd() {
        record("loadRewardAd");
        videoReady = sdkPresent;
        nativeSendMessage(RECEIVER, sdkPresent ? "rewardVideoAdReady" : "rewardVideoAdLoadFailed", "");
    }
    public boolean RewardAdIsReady() {
        record("RewardAdIsReady");
        return videoReady;
    }
    public void showRewardAd() {
        record("showRewardAd");
        videoReady = false;
        // The video ends on the SDK's own thread.
        Thread t = new Thread(() -> nativeSendMessage(RECEIVER, "onVideoClose", "true"));
        t.start();
        try { t.join(); } catch (InterruptedException e) { Thread.currentThread().interrupt(); }
    }
    public void initFloatIconAdParams(String posid) { record("initFloatIconAdParams " + posid); }
    public void loadFloatIconAd() { record("loadFloatIconAd"); }
    public void initNativeExpressAdParams(String posid) { record("initNativeExpressAdParams " + posid); }
    public void LoadNativeExpressAd() { record("LoadNativeExpressAd"); }
    public void ShowNativeExpressAd() { record("ShowNativeExpressAd"); }
    public void HideNativeExpressAd() { record("HideNativeExpressAd"); }

    // ---- Test controls.
    public void fails() { throw new IllegalStateException("host method failed"); }

    public void send(String object, String op, String arg) { nativeSendMessage(object, op, arg); }

    // Sends `count` messages "Count" with the texts "0".."count-1" from one new Java thread.
    public void startFlood(String receiver, int count) {
        flood = new Thread(() -> {
            for (int i = 0; i < count; i++) nativeSendMessage(receiver, "Count", Integer.toString(i));
        });
        flood.start();
    }

    public boolean floodDone() {
        return flood != null && !flood.isAlive();
    }
}
