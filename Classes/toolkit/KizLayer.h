// An empty engine layer added to a parent, with two setters the screens use.
#pragma once

#include "engine/scene/Layer.h"

class KizLayer : public engine::Layer {
public:
    static KizLayer* create();
    // A new empty layer added to parent with z 0 and no tag; null (and a log
    // line) for a null parent.
    static KizLayer* layerAdd(engine::Node* parent);

    void applyContentSize(float width, float height);
    void applyAnchorPoint(float x, float y);

protected:
    KizLayer() = default;
};
