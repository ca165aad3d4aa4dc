// Compile-only stand-in (android/compile-stubs/README.md): signatures of AssetManager.
package android.content.res;

import java.io.IOException;
import java.io.InputStream;

public final class AssetManager implements AutoCloseable {
    public String[] list(String path) throws IOException { throw new IOException("compile-only stand-in"); }
    public InputStream open(String fileName) throws IOException { throw new IOException("compile-only stand-in"); }
    @Override
    public void close() {}
}
