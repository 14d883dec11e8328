// Calls from the game to the host app. With a JVM they are static methods of
// the host classes, reached over JNI (a class or method that cannot be found:
// the call does nothing); without one they go to engine::hostServices().
#pragma once

class demoClass {
public:
    // Asks the application object for an interstitial ad.
    static void ShowFullScreenAd();
    // Hands "Image_Save.png" (in the writable folder) to the host's share sheet.
    static void Open_Share_Sheet();
    // Sends the interface language to the host: always the text "13".
    static void My_LanguageCodeIs(int code);
    // Asks the host for its activity; the answer is dropped.
    static void getInstance();
    // Squeezes the running scene (or the one waiting to replace it this frame)
    // vertically to ScalePixels / 100 (see HostBridge.h); a later height
    // replaces a squeeze still on its way.
    static void ScaleMyView_Global();
};
