// Compile-only stand-in (android/compile-stubs/README.md): signatures of android.app.Activity.
package android.app;

import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.Window;
import java.io.File;

public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onResume() {}
    protected void onPause() {}
    protected void onDestroy() {}
    public File getFilesDir() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public AssetManager getAssets() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public final void runOnUiThread(Runnable action) {}
    public Window getWindow() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void finish() {}
}
