// A scene: the root of what the director shows. Its position is its lower-left
// corner; scale and rotation pivot on its anchor (0.5, 0.5). Depends on Node
// and the director (window size).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
