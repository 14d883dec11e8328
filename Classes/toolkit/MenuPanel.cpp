/*
 * Turns one finger's press, drags and release into selection and activation of menu items. A press
 * that lands on an item stores it in selectedItem_ and takes state_ from Waiting to TrackingTouch;
 * moves pass the selection on, and release or cancel puts state_ back to Waiting, without which
 * the next press would be refused. Item callbacks run in the middle of these handlers and may
 * remove items, so selectedItem_ is checked against the children again before later use.
 */
#include "toolkit/MenuPanel.h"

#include <algorithm>
#include <cstdlib>
#include <new>

using engine::Director;
using engine::Event;
using engine::MenuItem;
using engine::RefPtr;
using engine::Touch;

MenuPanel* MenuPanel::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::autoreleasedIfInit(new (std::nothrow) MenuPanel(),
                                      [&](MenuPanel* panel) { return panel->initWithArray(items); });
}

bool MenuPanel::initWithArray(const std::vector<MenuItem*>& items) {
    return initWithItems(items, false);
}

MenuItem* MenuPanel::selectedChild() {
    const bool present =
        std::find(children_.begin(), children_.end(), selectedItem_) != children_.end();
    // The search compares addresses only, so an item that is already destroyed is not dereferenced
    // here.
    if (!present) selectedItem_ = nullptr;
    return selectedItem_;
}

bool MenuPanel::isTapRelease(int pressX, int releaseX, float releaseLocationX, float widthFactor) {
    const int d = std::abs(releaseX - pressX);
    // A release at the press x counts anywhere on the screen; the band below applies to small
    // drifts. With widthFactor 1, 300 to 309 is a tap, 300 to 310 is not, and 95 to 98 is not
    // because 98 lies outside the band.
    if (d == 0) return true;
    return d <= 9 && releaseLocationX > 100.0f * widthFactor &&
           releaseLocationX < 700.0f * widthFactor;
}

bool MenuPanel::onTouchBegan(Touch* touch, Event* event) {
    touchPoint = touch->getLocation();
    beganX = static_cast<int>(touchPoint.x);

    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;

    // The callback may drop the last reference to the panel.
    RefPtr<MenuPanel> keepPanel(this);
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    item->activate();
    return true;
}

void MenuPanel::onTouchMoved(Touch* touch, Event* event) {
    touchPoint = touch->getLocation();
    ENGINE_ASSERT_NONFATAL(state_ == State::TrackingTouch, "[Menu ccTouchMoved] -- invalid state");

    MenuItem* item = getItemForTouch(touch);
    // selectedChild() also forgets a removed item, which keeps the unselected() call below off a
    // dead pointer.
    if (item == selectedChild()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void MenuPanel::onTouchEnded(Touch* touch, Event* event) {
    endPoint = touch->getLocation();
    endedX = static_cast<int>(endPoint.x);
    ENGINE_ASSERT_NONFATAL(state_ == State::TrackingTouch, "[Menu ccTouchEnded] -- invalid state");

    RefPtr<MenuPanel> keepPanel(this);  // the callback may drop the last reference
    if (MenuItem* item = selectedChild()) {
        item->unselected();
        const float widthFactor = Director::getInstance()->getWinSize().width / 768.0f;
        if (isTapRelease(beganX, endedX, endPoint.x, widthFactor)) {
            item->activate();
            selectedChild();  // forgets the item if the callback removed it
        }
    }
    state_ = State::Waiting;
}

void MenuPanel::onTouchCancelled(Touch* touch, Event* event) {
    ENGINE_ASSERT_NONFATAL(state_ == State::TrackingTouch,
                           "[Menu ccTouchCancelled] -- invalid state");
    if (selectedChild()) selectedItem_->unselected();
    state_ = State::Waiting;
}
