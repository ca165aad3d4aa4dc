// Compile-only stand-in (android/compile-stubs/README.md): android.os.Bundle.
package android.os;

public final class Bundle {
    public Bundle() {}
}
