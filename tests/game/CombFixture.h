// Shared set-up of the comb-step tests: a design scene of one style, touches
// given at points of the scene's layer (turned into view pixels through the
// layer's and the scene's transforms), a whole stroke traced along a layout's
// points, and readers for the trail canvas and the hair picture.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignFixture.h"

class CombTest : public DesignTest {
protected:
    using P = engine::Point;

    // View pixel (origin top left) where the layer point is drawn.
    P viewAt(P layerPoint) {
        const P world = design()->convertToWorldSpace(layerPoint);
        return {world.x, 1024.0f - world.y};
    }
    void down(P p, int finger = 0) { rt().touchDown(viewAt(p).x, viewAt(p).y, finger); }
    void move(P p, int finger = 0) { rt().touchMove(viewAt(p).x, viewAt(p).y, finger); }
    void up(P p, int finger = 0) { rt().touchUp(viewAt(p).x, viewAt(p).y, finger); }
    void cancel(P p, int finger = 0) { rt().touchCancel(viewAt(p).x, viewAt(p).y, finger); }

    // Moves from `from` to `to` in steps of about `step` layer units, one
    // frame between moves, ending exactly on `to`.
    void slide(P from, P to, int finger = 0, float step = 4.0f) {
        const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / step)));
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / steps), finger);
            rt().step(1);
        }
    }

    // Down on the layout's start point, then through the middle to the end
    // point; the finger stays down.
    void drawToEnd(const StepLayout& layout, int finger = 0) {
        down(layout.dot1Position, finger);
        rt().step(1);
        slide(layout.dot1Position, layout.dot2Position, finger);
        slide(layout.dot2Position, layout.dot3Position, finger);
    }
    // A whole stroke: drawn to the end point and lifted there.
    void traceStroke(const StepLayout& layout) {
        drawToEnd(layout);
        up(layout.dot3Position);
    }

    const StepLayout& layout(int stroke) { return design()->profile->strokeSteps.at(stroke - 1); }

    // True when no pixel of the trail canvas is painted.
    bool canvasEmpty() {
        const auto image = design()->strokeCanvas->newImage();
        for (std::size_t i = 3; i < image->rgba.size(); i += 4)
            if (image->rgba[i] != 0) return false;
        return true;
    }
    // Alpha of the canvas pixel under a layer point (the canvas covers the
    // layer one unit a pixel, origin lower left).
    int canvasAlphaAt(P p) {
        const auto image = design()->strokeCanvas->newImage();
        const int x = static_cast<int>(std::lround(p.x));
        const int y = image->height - 1 - static_cast<int>(std::lround(p.y));
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) return 0;
        return image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4 + 3];
    }

    std::string hairPicture() { return pictureOf(design()->hairSprite); }

    // Effects played from index `from` of effectsPlayed() on.
    std::vector<std::string> effectsSince(std::size_t from) const {
        const auto all = effectsPlayed();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
};
