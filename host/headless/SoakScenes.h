// The screens the soak jumps to: every screen of the game, under the class
// name of its layer, each made by the game's own factory. One table, in name
// order; a factory that makes no scene fails the soak (Monkey.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

struct SceneEntry {
    std::string name;                      // "TitleScreen", "HairDesign3", ...
    std::function<engine::Scene*()> make;  // a new scene, as the game builds it
};

// The whole table.
const std::vector<SceneEntry>& soakScenes();

}  // namespace host
