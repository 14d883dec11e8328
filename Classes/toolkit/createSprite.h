// A sprite from a file, placed at a point, scaled by POSX()/POSY() when the
// parent is a layer (engine::isLayer: layers, menus, the screens' layers),
// and added to the parent with z 0 (or z). A null parent: a log line and
// null. A picture that cannot be loaded gives the engine's empty sprite.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Point& position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Point& position, int z);
