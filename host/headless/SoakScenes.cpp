/*
 * Builds, on first use, one fixed table pairing each screen name with a callable that makes its
 * scene.
 */
#include "headless/SoakScenes.h"

#include "hairdesign/HairDesignScene.h"
#include "screens/HairStyleSelect.h"
#include "screens/LevelScreen.h"
#include "screens/TitleScreen.h"
#include "spa/Hair_Spa.h"

namespace host {

const std::vector<SceneEntry>& soakScenes() {
    // Filling the table creates no scene; a factory runs only when make is called. Order is by
    // character code, so "HairStyleSelect" precedes "Hair_Spa" ('S' is 83, '_' is 95).
    static const std::vector<SceneEntry> kScenes = {
        {"HairDesign1", [] { return HairDesignScene::scene(1); }},
        {"HairDesign2", [] { return HairDesignScene::scene(2); }},
        {"HairDesign3", [] { return HairDesignScene::scene(3); }},
        {"HairDesign4", [] { return HairDesignScene::scene(4); }},
        {"HairDesign5", [] { return HairDesignScene::scene(5); }},
        {"HairDesign6", [] { return HairDesignScene::scene(6); }},
        {"HairStyleSelect", &HairStyleSelect::scene},
        {"Hair_Spa", &Hair_Spa::scene},
        {"LevelScreen", &LevelScreen::scene},
        {"TitleScreen", &TitleScreen::scene},
    };
    return kScenes;
}

}  // namespace host
