package org.hairsalon.game;

import java.util.concurrent.atomic.AtomicInteger;

/** Stands in for the engine's activity; counts the interstitial requests. */
public class GameActivityBase {
    private static final AtomicInteger interstitials = new AtomicInteger();

    public static void showInterstitialAd() {
        interstitials.incrementAndGet();
    }

    public static int interstitialCount() {
        return interstitials.get();
    }
}
