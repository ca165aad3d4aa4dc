// Compile-only stand-in (android/compile-stubs/README.md) for the class Gradle generates from
// app/build.gradle: the fields it declares there, with their types.
package org.skybreak.game;

public final class BuildConfig {
    public static final boolean DEBUG = false;
    public static final String APPLICATION_ID = "org.skybreak.game";
    public static final String BUILD_TYPE = "debug";
    public static final int VERSION_CODE = 1;
    public static final String VERSION_NAME = "";
    public static final String AD_SDK_ADAPTER = "";
}
