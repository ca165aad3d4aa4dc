// Compile-only stand-in (android/compile-stubs/README.md): signatures of android.view.Window.
package android.view;

public abstract class Window {
    public abstract View getDecorView();
}
