// A plain sprite added to a parent, never scaled.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class KizImage {
public:
    // The sprite at (x, y), added with z 0; null (and a log line) for a null parent.
    static engine::Sprite* imageAdd(engine::Node* parent, const std::string& file, float x, float y);
};
