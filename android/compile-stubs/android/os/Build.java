// Compile-only stand-in (android/compile-stubs/README.md): android.os.Build's version numbers.
package android.os;

public class Build {
    public static class VERSION {
        public static final int SDK_INT = 0;
    }
}
