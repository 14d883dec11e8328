package org.hairsalon.game;

import java.util.ArrayList;
import java.util.List;

/** The host's bridge class: the library's four callbacks and the share request. */
public final class AndroidJNI {
    private static final List<String> sharedImages = new ArrayList<>();

    private AndroidJNI() {}

    public static native void ScaleMyView(String text);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();

    public static native void saveShareCallback();

    /** Called by the library to offer a saved picture; records the file name. */
    public static void SaveImageAndroidJNI(String fileName) {
        synchronized (sharedImages) {
            sharedImages.add(fileName);
        }
    }

    public static List<String> sharedImages() {
        synchronized (sharedImages) {
            return new ArrayList<>(sharedImages);
        }
    }
}
