package org.hairsalon.game;

/**
 * Drives the native library the way a GL view's renderer does: init when the
 * surface exists, one render call per frame, input in view pixels, pause and
 * resume. The queries at the end are for tests only.
 */
public final class EngineGlue {
    static {
        System.loadLibrary("hairsalon");
    }

    private EngineGlue() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchDown(int id, float x, float y);

    public static native void nativeTouchMove(int id, float x, float y);

    public static native void nativeTouchUp(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    // --- test only ---

    /** Vertical scale of the running scene; -1 when none runs. */
    public static native float nativeRunningSceneScaleY();

    public static native float nativeScalePixels();

    public static native float nativeSettingFloat(String key);

    public static native boolean nativeSettingBool(String key);

    /** A static void call the way the library makes its host calls; true when made. */
    public static native boolean nativeCallHost(String classPath, String method, String text);

    /**
     * Runs one of the library's host requests ("interstitial", "share",
     * "language", "activity"), on the calling thread or on a new native thread
     * that the JVM has never seen.
     */
    public static native void nativeHostRequest(String request, boolean fromNativeThread);
}
