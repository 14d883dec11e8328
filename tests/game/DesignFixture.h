// Shared set-up of the hair-design scene tests: a design scene of one style
// on the headless runtime, the drawn places of its toolbar buttons, the
// ornament controls a share hides, and a hook that sees the scene at the
// moment a share asks the host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "hairdesign/HairDesignScene.h"
#include "toolkit/SlidingLayer.h"

class DesignTest : public ScreenTest {
protected:
    static constexpr int kStyles[] = {1, 2, 3, 4, 5, 6};

    HairDesignScene* design() { return screen<HairDesignScene>(); }
    // A fresh engine showing style's design scene; at() counts from here.
    void showDesign(int style) {
        start();
        show(HairDesignScene::scene(style));
        rt().step(1);
    }
    // Taps the view pixel where the node's position is drawn now.
    void tapNode(const engine::Node* node) { tap(viewOf(node)); }
    void tapGear() { tapNode(design()->settingsMenu); }

    // Home point of the toolbar in layer units.
    static constexpr float kHomeX = 72.0f;
    static constexpr float kHomeY = 950.0f + 5 * 44.0f;

    // Runs probe at the moment the host is asked to share the picture,
    // keeping the trace as the base fixture keeps it.
    void onShareRequest(std::function<void()> probe) {
        rt().setTraceObserver([this, probe](double time, const std::string& line) {
            trace_.push_back({time, line});
            if (line.rfind("host SaveImageAndroidJNI", 0) == 0) probe();
        });
    }

    // Every ornament control a share hides in PhaseDecorating, in its order.
    std::vector<engine::Node*> decoratingControls() {
        HairDesignScene* d = design();
        std::vector<engine::Node*> nodes = {d->enlargeButton, d->shrinkButton,
                                            d->rotateLeftButton, d->rotateRightButton,
                                            d->clipArtPanel};
        nodes.insert(nodes.end(), d->ornamentButtons.begin(), d->ornamentButtons.end());
        nodes.insert(nodes.end(), {static_cast<engine::Node*>(d->ornamentListLayer),
                                   d->listUpArrow, d->listDownArrowMenu, d->deleteMenu});
        return nodes;
    }
};
