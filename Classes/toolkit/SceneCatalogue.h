// Every screen's scene factory, by name, for tools that visit all screens
// (the random-input soak). Filled without a hand-kept list: a screen built
// through sceneWithLayer<L> (SceneFactory.h) enters itself, under its class
// name, with its own scene() function; a factory that takes arguments enters
// its scenes through addSceneProvider. Entries are only made while the
// program starts; reading never builds a scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct SceneEntry {
    std::string name;                    // "TitleScreen", "HairDesign3", ...
    std::function<engine::Scene*()> make;  // a new scene, as the game builds it
};

// Adds the entries a provider lists (called each time the catalogue is read,
// so it may read tables that are filled after it was added). Returns true.
bool addSceneProvider(std::function<std::vector<SceneEntry>()> provider);
bool addSceneFactory(std::string name, std::function<engine::Scene*()> make);

// Every entry, sorted by name, each name once.
std::vector<SceneEntry> sceneCatalogue();
