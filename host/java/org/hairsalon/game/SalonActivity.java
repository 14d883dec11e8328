package org.hairsalon.game;

import java.util.ArrayList;
import java.util.List;

/** The app's activity: records the language texts and hands out its instance. */
public class SalonActivity extends GameActivityBase {
    private static final List<String> languages = new ArrayList<>();
    private static SalonActivity instance;
    private static int instanceRequests;

    public static void call_multilang(String text) {
        synchronized (languages) {
            languages.add(text);
        }
    }

    public static synchronized SalonActivity getInstance() {
        ++instanceRequests;
        if (instance == null) instance = new SalonActivity();
        return instance;
    }

    public static List<String> languages() {
        synchronized (languages) {
            return new ArrayList<>(languages);
        }
    }

    public static synchronized int instanceRequests() {
        return instanceRequests;
    }
}
