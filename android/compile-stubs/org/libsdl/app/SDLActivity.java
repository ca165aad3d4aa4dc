// Compile-only stand-in (android/compile-stubs/README.md): the parts of SDL 2.30's SDLActivity
// that the game's activity overrides or calls.
package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    protected String getMainSharedObject() { return ""; }
    protected String getMainFunction() { return "SDL_main"; }
    protected String[] getLibraries() { return new String[0]; }
    protected String[] getArguments() { return new String[0]; }
    @Override
    protected void onCreate(Bundle savedInstanceState) {}
}
