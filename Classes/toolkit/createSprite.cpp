/*
 * Gathers the sprite-building steps in the overload that takes a z; the other two forward to it
 * with z 0.
 */
#include "toolkit/createSprite.h"

#include "app/Globals.h"
#include "engine/Engine.h"

engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Point& position, int z) {
    // Checked before the sprite is made, so a null parent costs no file load.
    if (!parent) {
        engine::log("createSprite: no parent for \"%s\"", file.c_str());
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    // The scale is set for layer parents only. Under any other node the sprite keeps its own scale
    // and takes on whatever its ancestors apply, so the screen factors are not multiplied in
    // twice.
    if (engine::isLayer(parent)) {
        sprite->setScaleX(POSX());
        sprite->setScaleY(POSY());
    }
    parent->addChild(sprite, z);
    return sprite;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y) {
    return createSprite(parent, file, engine::Point(x, y), 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Point& position) {
    return createSprite(parent, file, position, 0);
}
