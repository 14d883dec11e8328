package org.hairsalon.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Drives the native library through EngineGlue and checks both directions of
 * the bridge. Mode "full" (default) needs every host class on the class path;
 * mode "missing-activity" runs with SalonActivity left off it. Exit code 0
 * when every check holds.
 */
public final class BridgeTest {
    private static int failures = 0;

    private BridgeTest() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.err.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static void checkNear(double actual, double expected, String what) {
        check(Math.abs(actual - expected) < 1e-4, what + " (got " + actual + ", want " + expected + ")");
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) EngineGlue.nativeRender();
    }

    private static void onOtherThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, "host-callback");
        thread.start();
        thread.join();
    }

    public static void main(String[] args) throws Exception {
        String mode = args.length > 0 ? args[0] : "full";
        Path writable = Files.createTempDirectory("hairsalon-bridge");
        System.setProperty("hairsalon.writable", writable.toString());
        try {
            EngineGlue.nativeInit(768, 1024);
            frames(2);
            if (mode.equals("missing-activity")) {
                missingActivity();
            } else {
                full();
            }
        } catch (Throwable t) {
            ++failures;
            System.err.println("FAILED: unexpected " + t);
            t.printStackTrace();
        } finally {
            deleteTree(writable);
        }
        System.out.println(failures == 0 ? "PASSED" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void full() throws InterruptedException {
        check(SalonActivity.languages().equals(List.of("13")), "start-up sends the language \"13\"");
        checkNear(EngineGlue.nativeSettingFloat("Scale_Ratio"), 1.0, "start-up stores Scale_Ratio 1.0");
        check(EngineGlue.nativeSettingBool("Ad_Gravity_Bottom"), "start-up stores Ad_Gravity_Bottom true");
        checkNear(EngineGlue.nativeRunningSceneScaleY(), 1.0, "the first scene runs unsqueezed");

        // The squeeze arrives on another thread and waits for the next frame.
        onOtherThread(() -> AndroidJNI.ScaleMyView("89"));
        checkNear(EngineGlue.nativeScalePixels(), 100.0, "ScalePixels unchanged before the next frame");
        checkNear(EngineGlue.nativeRunningSceneScaleY(), 1.0, "scene unchanged before the next frame");
        checkNear(EngineGlue.nativeSettingFloat("Scale_Ratio"), 1.0, "Scale_Ratio unchanged before the next frame");
        frames(1);
        checkNear(EngineGlue.nativeScalePixels(), 90.0, "ScalePixels 90 after the frame");
        checkNear(EngineGlue.nativeSettingFloat("Scale_Ratio"), 0.9, "Scale_Ratio 0.9 after the frame");
        check(EngineGlue.nativeRunningSceneScaleY() > 0.9f, "the squeeze is still running after one frame");
        frames(28);
        check(EngineGlue.nativeRunningSceneScaleY() > 0.9001f, "the squeeze is still running after 29 frames");
        frames(1);
        checkNear(EngineGlue.nativeRunningSceneScaleY(), 0.9, "scene at 0.9 after 0.5 s");

        onOtherThread(AndroidJNI::isAdColonyAdAvailable);
        frames(1);
        check(EngineGlue.nativeSettingBool("isAdColonyAdAvailable"), "ad available stores true");
        onOtherThread(AndroidJNI::AdColonyVideoShown);
        frames(1);
        check(!EngineGlue.nativeSettingBool("isAdColonyAdAvailable"), "video shown stores false");
        onOtherThread(AndroidJNI::saveShareCallback);
        frames(1);

        // Outgoing requests, from the frame thread and from a native thread.
        int ads = GameActivityBase.interstitialCount();
        EngineGlue.nativeHostRequest("interstitial", false);
        check(GameActivityBase.interstitialCount() == ads + 1, "ShowFullScreenAd reaches showInterstitialAd");
        EngineGlue.nativeHostRequest("share", true);
        check(AndroidJNI.sharedImages().equals(List.of("Image_Save.png")),
              "Open_Share_Sheet from a native thread hands over \"Image_Save.png\"");
        EngineGlue.nativeHostRequest("language", true);
        check(SalonActivity.languages().equals(List.of("13", "13")), "My_LanguageCodeIs sends \"13\" again");
        EngineGlue.nativeHostRequest("activity", false);
        check(SalonActivity.instanceRequests() == 1, "getInstance reaches the activity");

        // Lookups that fail make no call and leave no exception pending (a
        // pending one would be thrown here, on return from the native).
        check(!EngineGlue.nativeCallHost("org/hairsalon/game/NoSuchHost", "call_multilang", "13"),
              "a missing host class makes no call");
        check(!EngineGlue.nativeCallHost("org/hairsalon/game/AndroidJNI", "noSuchMethod", "x"),
              "a missing host method makes no call");
        check(!EngineGlue.nativeCallHost("org/hairsalon/game/AndroidJNI", "SaveImageAndroidJNI", null),
              "a wrong signature makes no call");
        check(AndroidJNI.sharedImages().size() == 1, "nothing was shared by the failed lookups");

        // Input and the lifecycle pass through without trouble.
        EngineGlue.nativeTouchDown(0, 100, 100);
        EngineGlue.nativeTouchMove(0, 120, 110);
        EngineGlue.nativeTouchUp(0, 120, 110);
        EngineGlue.nativeKeyBack();
        EngineGlue.nativeOnPause();
        frames(3);
        EngineGlue.nativeOnResume();
        frames(3);
        checkNear(EngineGlue.nativeRunningSceneScaleY(), 0.9, "the squeeze lasts through pause and resume");
    }

    private static void missingActivity() {
        // Start-up's language call found no activity class and went on.
        checkNear(EngineGlue.nativeSettingFloat("Scale_Ratio"), 1.0, "start-up finished without the activity");
        EngineGlue.nativeHostRequest("language", false);
        // An exception left pending by these calls would be thrown here, on return.
        EngineGlue.nativeHostRequest("activity", true);
        int ads = GameActivityBase.interstitialCount();
        EngineGlue.nativeHostRequest("interstitial", false);
        check(GameActivityBase.interstitialCount() == ads + 1, "the activity base still answers");
        frames(2);
        checkNear(EngineGlue.nativeRunningSceneScaleY(), 1.0, "frames still run");
    }

    private static void deleteTree(Path root) {
        try (Stream<Path> paths = Files.walk(root)) {
            paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            System.err.println("could not remove " + root + ": " + e);
        }
    }
}
