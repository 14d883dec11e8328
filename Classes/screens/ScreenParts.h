// Building blocks the menu screens share: an image button alone in a menu of
// its own, the touch listener that feeds a layer's onTouches* handlers, and
// the stored touch point with its placement line on release. Depends on the
// engine's scene, menu and input modules.
#pragma once

#include <string>

#include "engine/Engine.h"

// Creates an image item (one picture for both states) scaled to scale, puts it
// in a new menu at (x, y) and adds the menu to parent; item is set before the
// menu is made. Returns the menu.
engine::Menu* addButtonMenu(engine::Node* parent, engine::MenuItemImage*& item,
                            const std::string& picture, float scale, float x, float y,
                            engine::MenuItem::Callback onPress);

// The screens' backdrop: picture at the design centre scaled to the window,
// then the twinkle of "Twinkling_Star.plist" running at the origin, scaled
// the same; both added to parent at z 0. Returns the picture.
engine::Sprite* addBackdrop(engine::Node* parent, const std::string& picture,
                            engine::ParticleSystem*& twinkle);

// Registers a non-swallowing touch listener at layer's scene-graph priority
// whose began, moved and ended events call the layer's onTouches* handlers.
template <class L>
void listenToTouches(L* layer) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event* e) {
        return layer->onTouchesBegan(t, e);
    };
    listener->onTouchMoved = [layer](engine::Touch* t, engine::Event* e) {
        layer->onTouchesMoved(t, e);
    };
    listener->onTouchEnded = [layer](engine::Touch* t, engine::Event* e) {
        layer->onTouchesEnded(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
}

// Stores the touch in layer's own units.
void trackTouch(const engine::Node* layer, const engine::Touch* touch, engine::Point& point);
// Stores it and logs it as a placement line "->setPosition(POSX*x, POSY*y);".
void trackTouchRelease(const engine::Node* layer, const engine::Touch* touch,
                       engine::Point& point);
