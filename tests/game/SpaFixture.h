// Shared set-up of the spa tests: the spa running on a fresh headless engine,
// fingers placed at points of the spa layer (through the real touch
// dispatch), held tools steered so that a chosen node lands on a target,
// and readers for the audio calls since a mark.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "spa/Hair_Spa.h"

class SpaTest : public ScreenTest {
protected:
    Hair_Spa* spa() { return screen<Hair_Spa>(); }
    // A spa as the first scene, after its first frame.
    void showSpa() {
        show(Hair_Spa::scene());
        rt().step(1);
    }

    // Fingers at points of the spa layer.
    void down(engine::Point p, int id = 0) {
        const engine::Point v = onScreen(p.x, p.y);
        rt().touchDown(v.x, v.y, id);
    }
    void move(engine::Point p, int id = 0) {
        const engine::Point v = onScreen(p.x, p.y);
        rt().touchMove(v.x, v.y, id);
    }
    void up(engine::Point p, int id = 0) {
        const engine::Point v = onScreen(p.x, p.y);
        rt().touchUp(v.x, v.y, id);
    }
    void cancel(engine::Point p, int id = 0) {
        const engine::Point v = onScreen(p.x, p.y);
        rt().touchCancel(v.x, v.y, id);
    }
    // Lifts the finger where it last was.
    void lift(int id = 0) { up(spa()->touchPoint, id); }

    // A finger down on the tool where it stands now, then one move on the
    // spot (so that everything the tool carries joins it) and one frame.
    void pickUp(const engine::Node* tool, int id = 0) {
        const engine::Point at = tool->getPosition();
        down(at, id);
        move(at, id);
        rt().step(1);
    }

    // One move of the finger that brings follower's position to target, the
    // follower keeping the offset it has from the finger now; then a frame.
    void steer(const engine::Node* follower, engine::Point target, int id = 0) {
        const engine::Point offset = follower->getPosition() - spa()->touchPoint;
        move(target - offset, id);
        rt().step(1);
    }
    // Steers until done() holds, at most limit moves; the number of moves made.
    int steerUntil(const engine::Node* follower, engine::Point target,
                   const std::function<bool()>& done, int limit, int id = 0) {
        int moves = 0;
        while (!done() && moves < limit) {
            steer(follower, target, id);
            ++moves;
        }
        return moves;
    }

    // Audio calls from index `from` on, as the trace shows them (files
    // without the asset folder).
    std::vector<std::string> audioSince(std::size_t from) {
        std::vector<std::string> lines;
        const auto& calls = rt().audio().calls();
        for (std::size_t i = from; i < calls.size(); ++i) {
            engine::AudioCall call = calls[i];
            call.file = withoutAssetFolder(call.file);
            lines.push_back(call.text());
        }
        return lines;
    }
    std::size_t audioMark() { return rt().audio().calls().size(); }
    // Files played since the mark, in order.
    std::vector<std::string> playedSince(std::size_t from) {
        std::vector<std::string> files;
        const auto& calls = rt().audio().calls();
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i].call == "playEffect") files.push_back(withoutAssetFolder(calls[i].file));
        return files;
    }
    // Id of the last effect of file started since the mark; 0 when none.
    unsigned lastIdOf(const std::string& file, std::size_t from = 0) {
        const auto& calls = rt().audio().calls();
        unsigned id = 0;
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i].call == "playEffect" && withoutAssetFolder(calls[i].file) == file)
                id = calls[i].id;
        return id;
    }
    // Files of the looping effects playing now, sorted.
    std::vector<std::string> playingLoopFiles() {
        std::vector<std::string> files;
        for (unsigned id : rt().audio().playingLoops())
            files.push_back(withoutAssetFolder(rt().audio().effectFile(id)));
        std::sort(files.begin(), files.end());
        return files;
    }
    int loggedSince(std::size_t from, const std::string& line) {
        const auto& lines = rt().logLines();
        return static_cast<int>(std::count(lines.begin() + static_cast<long>(from), lines.end(), line));
    }

    // Index of a child in the spa layer's drawing order.
    long drawIndex(const engine::Node* node) {
        const auto& children = spa()->getChildren();
        return std::find(children.begin(), children.end(), node) - children.begin();
    }
    // The middle of a node's box, in its parent's units.
    static engine::Point middleOf(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
};
