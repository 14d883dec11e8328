/*
 * Builds the nodes that menu screens place on themselves and turns touches into layer coordinates.
 * New nodes are attached to the given parent, and the caller gets plain pointers to move or
 * animate them later.
 */
#include "screens/ScreenParts.h"

#include <utility>

#include "app/Globals.h"
#include "toolkit/createSprite.h"

engine::Menu* addButtonMenu(engine::Node* parent, engine::MenuItemImage*& item,
                            const std::string& picture, float scale, float x, float y,
                            engine::MenuItem::Callback onPress) {
    item = engine::MenuItemImage::create(picture, picture, std::move(onPress));
    // The item is scaled, not the menu, so slides of the menu and pulses of the item stay
    // independent; the title passes 0 and grows the item afterwards.
    item->setScale(scale);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(x, y);
    parent->addChild(menu);
    return menu;
}

engine::Sprite* addBackdrop(engine::Node* parent, const std::string& picture,
                            engine::ParticleSystem*& twinkle) {
    const float px = POSX();
    const float py = POSY();
    engine::Sprite* backdrop = createSprite(parent, picture, 384 * px, 512 * py);
    backdrop->setScale(px, py);
    twinkle = engine::ParticleSystem::create("Twinkling_Star.plist");
    twinkle->setPosition(0, 0);
    twinkle->setScale(px, py);
    parent->addChild(twinkle);
    return backdrop;
}

void trackTouch(const engine::Node* layer, const engine::Touch* touch, engine::Point& point) {
    // This undoes the layer's own scale, such as the title's 0.8, so points compare directly with
    // its children's boxes.
    point = layer->convertToNodeSpace(touch->getLocation());
}

void trackTouchRelease(const engine::Node* layer, const engine::Touch* touch,
                       engine::Point& point) {
    trackTouch(layer, touch, point);
    engine::log("->setPosition(POSX*%3.0f, POSY*%3.0f);", point.x, point.y);
}
