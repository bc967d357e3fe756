package ironvale.jvmlaunch;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs a test's main with the game's classes in a class loader of their own, the way Android
 * loads an app's classes: the VM's system class loader does not know them, so native code that
 * looks a class up from a thread of its own finds it only through the app's loader.
 *
 * <p>Arguments: the folder of the classes, the main class, then the test's own arguments.
 */
public final class IsolatedLauncher {
    private IsolatedLauncher() {}

    public static void main(String[] args) throws Exception {
        final URL classes = new File(args[0]).toURI().toURL();
        final URLClassLoader appLoader = new URLClassLoader(new URL[] {classes}, null);
        Thread.currentThread().setContextClassLoader(appLoader);
        final Method main = appLoader.loadClass(args[1]).getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
    }
}
