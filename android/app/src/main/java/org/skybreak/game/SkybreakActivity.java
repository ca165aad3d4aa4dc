package org.skybreak.game;

import android.content.res.AssetManager;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import org.libsdl.app.SDLActivity;

/**
 * The game's host activity: SDL runs the native game (libmain.so) on its own thread; the game
 * calls the methods below by name over JNI (InitSDK, AdSDKInit, ExitGameNotify and the ad
 * methods), and the activity answers with callbacks addressed to the game's receiver object,
 * queued by the game and handled on its main thread.
 *
 * When the phone maker's SDK is not in the build (no adapter, or its classes are missing) the
 * activity answers "SDKInitFailed" and every load with its failure, and never reports a video
 * as ready, so nothing is ever granted.
 */
public class SkybreakActivity extends SDLActivity {
    private static final String TAG = "Skybreak";
    /** The receiver object of the game's callbacks (shared with the game). */
    static final String RECEIVER = "AdCallBackPanel";

    private AdSdk sdk;
    private final AdSdk.Callbacks callbacks = (callback, msg) -> nativeSendMessage(RECEIVER, callback, msg);

    /** The game's side: queues a message for the game's main thread (any thread may call it). */
    static native void nativeSendMessage(String object, String op, String arg);

    /** The display's unusable edges (cut-out, system bars) in window pixels, for the game's layout. */
    static native void nativeSetSafeInsets(int top, int right, int bottom, int left);

    // ---- SDL

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected String[] getArguments() {
        File files = getFilesDir();
        return new String[] {"--assets", new File(files, "assets").getPath(), "--data-dir", files.getPath()};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        copyAssetsOnce();
        sdk = loadAdapter();
        super.onCreate(savedInstanceState);
        watchInsets();
    }

    /** Reports the window's insets to the game now and whenever they change (rotation, bars). */
    private void watchInsets() {
        View root = getWindow().getDecorView();
        root.setOnApplyWindowInsetsListener((v, insets) -> {
            int top = insets.getSystemWindowInsetTop();
            int right = insets.getSystemWindowInsetRight();
            int bottom = insets.getSystemWindowInsetBottom();
            int left = insets.getSystemWindowInsetLeft();
            if (Build.VERSION.SDK_INT >= 28) {
                DisplayCutout cut = insets.getDisplayCutout();
                if (cut != null) {
                    top = Math.max(top, cut.getSafeInsetTop());
                    right = Math.max(right, cut.getSafeInsetRight());
                    bottom = Math.max(bottom, cut.getSafeInsetBottom());
                    left = Math.max(left, cut.getSafeInsetLeft());
                }
            }
            try {
                nativeSetSafeInsets(top, right, bottom, left);
            } catch (UnsatisfiedLinkError e) {
                Log.w(TAG, "the game library is not loaded; insets not reported");
            }
            return v.onApplyWindowInsets(insets);
        });
        root.requestApplyInsets();
    }

    // ---- Host methods called by the game (on the game's thread)

    public void InitSDK() {
        if (sdk != null) runOnUiThread(() -> sdk.initGameSdk(this));
    }

    public void AdSDKInit(String mediaId) {
        if (sdk == null) {
            callbacks.send("SDKInitFailed", "the ad SDK is not part of this build");
            return;
        }
        runOnUiThread(() -> sdk.initAdSdk(this, mediaId, callbacks));
    }

    public void ExitGameNotify() {
        if (sdk == null) {
            // Without the SDK's dialog the back key leaves at once.
            callbacks.send("ExitGameConfirm", "");
            return;
        }
        runOnUiThread(() -> sdk.exitGame(this, callbacks));
    }

    public void initBannerAdParams(String posId, int type) {
        if (sdk != null) runOnUiThread(() -> sdk.initBanner(posId, type));
    }

    public void loadBannerAd() {
        if (sdk == null) callbacks.send("BannerAdLoadFailed", "no ad SDK");
        else runOnUiThread(() -> sdk.loadBanner(this, callbacks));
    }

    public void showBannerAd() {
        if (sdk != null) runOnUiThread(() -> sdk.showBanner(this));
    }

    public void initRewardAdParams(String posId) {
        if (sdk != null) runOnUiThread(() -> sdk.initReward(posId));
    }

    public void loadRewardAd() {
        if (sdk == null) callbacks.send("rewardVideoAdLoadFailed", "no ad SDK");
        else runOnUiThread(() -> sdk.loadReward(this, callbacks));
    }

    public boolean RewardAdIsReady() {
        return sdk != null && sdk.rewardReady();
    }

    public void showRewardAd() {
        if (sdk != null) runOnUiThread(() -> sdk.showReward(this, callbacks));
    }

    public void initFloatIconAdParams(String posId) {
        if (sdk != null) runOnUiThread(() -> sdk.initFloatIcon(posId));
    }

    public void loadFloatIconAd() {
        if (sdk == null) callbacks.send("FloatIconAdFailed", "no ad SDK");
        else runOnUiThread(() -> sdk.loadFloatIcon(this, callbacks));
    }

    public void initNativeExpressAdParams(String posId) {
        if (sdk != null) runOnUiThread(() -> sdk.initNativeExpress(posId));
    }

    public void LoadNativeExpressAd() {
        if (sdk == null) callbacks.send("NativeExpressAdLoadFailed", "no ad SDK");
        else runOnUiThread(() -> sdk.loadNativeExpress(this, callbacks));
    }

    public void ShowNativeExpressAd() {
        if (sdk != null) runOnUiThread(() -> sdk.showNativeExpress(this));
    }

    public void HideNativeExpressAd() {
        if (sdk != null) runOnUiThread(() -> sdk.hideNativeExpress(this));
    }

    // ---- Set-up

    private AdSdk loadAdapter() {
        String name = BuildConfig.AD_SDK_ADAPTER;
        if (name == null || name.isEmpty()) {
            Log.i(TAG, "no ad SDK adapter in this build");
            return null;
        }
        try {
            Object o = Class.forName(name).getDeclaredConstructor().newInstance();
            if (o instanceof AdSdk) return (AdSdk) o;
            Log.w(TAG, name + " is not an AdSdk");
        } catch (ReflectiveOperationException | LinkageError e) {
            Log.w(TAG, "ad SDK adapter " + name + " not available: " + e);
        }
        return null;
    }

    /** The native game reads files: the packed assets are copied out once per app version. */
    private void copyAssetsOnce() {
        File root = new File(getFilesDir(), "assets");
        File stamp = new File(root, ".version");
        String version = String.valueOf(BuildConfig.VERSION_CODE);
        if (stamp.exists() && version.equals(readText(stamp))) return;
        try {
            copyTree(getAssets(), "", root);
            writeText(stamp, version);
        } catch (IOException e) {
            Log.e(TAG, "copying the game's assets failed", e);
        }
    }

    private static void copyTree(AssetManager am, String path, File out) throws IOException {
        String[] names = am.list(path);
        if (names == null || names.length == 0) {
            try (InputStream in = am.open(path); OutputStream os = new FileOutputStream(out)) {
                byte[] buf = new byte[64 * 1024];
                for (int n; (n = in.read(buf)) > 0; ) os.write(buf, 0, n);
            }
            return;
        }
        if (!out.isDirectory() && !out.mkdirs()) throw new IOException("cannot create " + out);
        for (String name : names) copyTree(am, path.isEmpty() ? name : path + "/" + name, new File(out, name));
    }

    private static String readText(File f) {
        try (InputStream in = new java.io.FileInputStream(f)) {
            byte[] b = new byte[64];
            int n = in.read(b);
            return n > 0 ? new String(b, 0, n, "UTF-8") : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeText(File f, String s) throws IOException {
        try (OutputStream os = new FileOutputStream(f)) {
            os.write(s.getBytes("UTF-8"));
        }
    }
}
