// Shared set-up of the application-shell tests: a fresh headless engine per
// test, the game's globals back at their load values, and readers for what
// the settings store has flushed to its file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "engine/platform/Settings.h"
#include "headless/HeadlessRuntime.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound_flag = 1;
        effects = 1;
        ScalePixels = 100.0f;
        isIphone5 = false;
        I5_Height = 0;
        start();
    }

    // Replaces the engine with a fresh one.
    void start(host::HeadlessRuntime::Options options = {}) {
        rt_.reset();
        rt_ = std::make_unique<host::HeadlessRuntime>(std::move(options));
    }

    host::HeadlessRuntime& rt() { return *rt_; }
    engine::Director* director() { return engine::Director::getInstance(); }
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    // What the last flush wrote, key by key (the keys used here need no escapes).
    std::map<std::string, std::string> flushed() const {
        std::map<std::string, std::string> values;
        std::ifstream in(rt_->writablePath() + "settings.txt");
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }

    // The flushed value of key, or "<none>".
    std::string flushedValue(const std::string& key) const {
        const auto values = flushed();
        const auto it = values.find(key);
        return it == values.end() ? "<none>" : it->second;
    }

    // A scene holding one plain layer, as every screen is built.
    static engine::Scene* plainScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        return scene;
    }

    // Seconds in whole frames of 1/60 s.
    static int frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

private:
    std::unique_ptr<host::HeadlessRuntime> rt_;
};
