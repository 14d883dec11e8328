// The ornament list's menu: an engine menu whose listener lets every touch go
// on to the listeners below it, whose buttons act as soon as the finger comes
// down, and whose release makes the same button act again when it was a tap.
// Built on engine::Menu.
#pragma once

#include <vector>

#include "engine/Engine.h"

class MenuPanel : public engine::Menu {
public:
    // Null when the panel cannot be created; otherwise not yet owned.
    static MenuPanel* createWithArray(const std::vector<engine::MenuItem*>& items);
    // Window-sized at the window centre, items with z 0, 1, 2, ..., and a
    // listener that does not swallow touches.
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

    // Takes a touch that lands on an item and activates that item at once.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Selects the item now under the finger; activates nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Unselects the item and activates it again when the release is a tap.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // A tap: the whole-unit x of press and release are equal, or 1 to 9 apart
    // with the release strictly between 100 and 700 times widthFactor.
    static bool isTapRelease(int pressX, int releaseX, float releaseLocationX, float widthFactor);

    const engine::Point& getTouchPoint() const { return touchPoint; }
    const engine::Point& getEndPoint() const { return endPoint; }
    int getBeganX() const { return beganX; }
    int getEndedX() const { return endedX; }

protected:
    MenuPanel() = default;
    ~MenuPanel() override = default;

private:
    // The selected item while it is still one of the panel's children, else null.
    engine::MenuItem* selectedChild();

    engine::Point touchPoint;  // last touch-down or touch-move
    engine::Point endPoint;    // last touch-up
    int beganX = 0;            // touch-down x, truncated toward zero
    int endedX = 0;            // touch-up x, truncated toward zero
};
