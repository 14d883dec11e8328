// Shared set-up of the menu-screen tests: a fresh headless engine per test in
// the state start-up leaves (tall-screen globals, "Scale_Ratio" 1.0, the
// scene-change scaling, an application object for the interstitial requests),
// a clock counted from the screen's creation, and readers for what the
// screens asked of the audio player and the host.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "app/Globals.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "engine_extensions/SceneChangeScaling.h"
#include "headless/HeadlessRuntime.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        rt_.reset();
        app_.reset();
    }

    // A fresh engine. withApplication: an application object of the game
    // that is not launched (launchGame makes its own).
    void start(host::HeadlessRuntime::Options options = {}, bool withApplication = true) {
        rt_.reset();
        app_.reset();
        sound_flag = 1;
        effects = 1;
        ScalePixels = 100.0f;
        isIphone5 = true;
        I5_Height = 44;
        trace_.clear();
        rt_ = std::make_unique<host::HeadlessRuntime>(std::move(options));
        rt_->setTraceObserver([this](double time, const std::string& line) {
            trace_.push_back({time, line});
        });
        if (!withApplication) return;
        app_ = std::make_unique<GameApplication>();
        installSceneChangeScaling();
        engine::SettingsStore::instance().setFloatForKey("Scale_Ratio", 1.0f);
    }

    host::HeadlessRuntime& rt() { return *rt_; }
    engine::EventDispatcher* input() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // Runs the scene as the first scene; at() counts from now.
    void show(engine::Scene* scene) {
        created_ = rt().now();
        rt().runScene(scene);
    }
    // A back key press at second: before the second key listener joins (1.5 s)
    // the screen's handler runs once, after it twice.
    struct BackKeyCase {
        double second;
        int runs;
    };
    static constexpr BackKeyCase kBackKeyCases[] = {{1.0, 1}, {2.0, 2}};
    // A fresh engine showing makeScene(), and the back key at c.second.
    void pressBackOn(engine::Scene* (*makeScene)(), const BackKeyCase& c) {
        start();
        show(makeScene());
        at(c.second);
        rt().keyBack();
    }

    // Runs frames until the clock reads seconds after the creation.
    void at(double seconds) {
        const long frames = std::lround((created_ + seconds - rt().now()) * 60.0);
        if (frames > 0) rt().step(static_cast<int>(frames));
    }

    // The running scene's layer as T (before the first frame: the scene
    // waiting to run), or null.
    template <class T>
    T* screen() {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene =
            director->getRunningScene() ? director->getRunningScene() : director->getNextScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // View pixel of a layer point under the tall-screen layout (the layer
    // scaled 0.8 vertically about its centre).
    static engine::Point onScreen(float x, float y) {
        return {x, 1024.0f - (512.0f + 0.8f * (y - 512.0f))};
    }
    // View pixel where the node's position is drawn now.
    static engine::Point viewOf(const engine::Node* node) {
        const engine::Point world = node->getParent()->convertToWorldSpace(node->getPosition());
        return {world.x, 1024.0f - world.y};
    }
    void tap(engine::Point view) { rt().tap(view.x, view.y); }

    // File name of the picture a sprite shows, "<none>" without one.
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture()
                   ? std::filesystem::path(sprite->getTexture()->path()).filename().string()
                   : std::string("<none>");
    }

    // A sound's file as the game names it: without the asset folder.
    static std::string withoutAssetFolder(std::string file) {
        const std::string& assets = engine::FileUtils::instance().getAssetsPath();
        if (!assets.empty() && file.rfind(assets, 0) == 0) file.erase(0, assets.size());
        return file;
    }
    // File names of the effects played so far, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : rt_->audio().calls())
            if (call.call == "playEffect") files.push_back(withoutAssetFolder(call.file));
        return files;
    }
    int played(const std::string& file) const {
        const auto files = effectsPlayed();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
    int audioCalls(const std::string& call) const {
        const auto& calls = rt_->audio().calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [&](const engine::AudioCall& c) { return c.call == call; }));
    }
    int hostCalls(const std::string& method) const {
        const auto& calls = rt_->hostServices().calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [&](const engine::HostCall& c) { return c.method == method; }));
    }
    int logged(const std::string& line) const {
        const auto& lines = rt_->logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Log lines that are placement lines ("->setPosition(...").
    int placementLines() const {
        const auto& lines = rt_->logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("->setPosition(", 0) == 0;
        }));
    }
    // Names of the scenes that became the running scene, in order.
    std::vector<std::string> scenesShown() const {
        std::vector<std::string> names;
        for (const auto& [time, line] : trace_)
            if (line.rfind("scene ", 0) == 0) names.push_back(line.substr(6));
        return names;
    }
    bool wasShown(const std::string& name) const {
        const auto names = scenesShown();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::pair<double, std::string>> trace_;

private:
    std::unique_ptr<host::HeadlessRuntime> rt_;
    std::unique_ptr<GameApplication> app_;
    double created_ = 0.0;
};
