#include "screens/ScreenParts.h"

#include <utility>

engine::Menu* addButtonMenu(engine::Node* parent, engine::MenuItemImage*& item,
                            const std::string& picture, float scale, float x, float y,
                            engine::MenuItem::Callback onPress) {
    item = engine::MenuItemImage::create(picture, picture, std::move(onPress));
    item->setScale(scale);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(x, y);
    parent->addChild(menu);
    return menu;
}

void trackTouch(const engine::Node* layer, const engine::Touch* touch, engine::Point& point) {
    point = layer->convertToNodeSpace(touch->getLocation());
}

void trackTouchRelease(const engine::Node* layer, const engine::Touch* touch,
                       engine::Point& point) {
    trackTouch(layer, touch, point);
    engine::log("->setPosition(POSX*%3.0f, POSY*%3.0f);", point.x, point.y);
}
