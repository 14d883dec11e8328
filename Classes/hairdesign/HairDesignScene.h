// Stand-in for the hair-design scene until it is built: a layer carrying its
// style number, made as one of the classes HairDesign1 ... HairDesign6 so
// that its class names the style, with the scene pattern's key handling and
// a back key that fades to the style select in 1.0 s.
#pragma once

#include "engine/Engine.h"

class HairDesignScene : public engine::Layer {
public:
    static constexpr int kStyleCount = 6;

    // A new scene holding the layer of style styleNumber (1 to 6); null for
    // any other number.
    static engine::Scene* scene(int styleNumber);
    bool init() override;

    // Back key: stops all effects and fades to the style select in 1.0 s.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void EnabledKeyBack(float dt);

    int getStyleNumber() const { return styleNumber_; }

protected:
    HairDesignScene() = default;

private:
    template <class Style>
    static HairDesignScene* createStyle(int styleNumber);

    int styleNumber_ = 0;  // set before init
};

class HairDesign1 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign1() = default;
};
class HairDesign2 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign2() = default;
};
class HairDesign3 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign3() = default;
};
class HairDesign4 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign4() = default;
};
class HairDesign5 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign5() = default;
};
class HairDesign6 : public HairDesignScene {
    friend class HairDesignScene;
    HairDesign6() = default;
};
