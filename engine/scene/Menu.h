// Menus of picture buttons. A menu is a layer holding menu items; its touch
// listener (swallowing by default) claims a touch that begins on a visible,
// enabled item while the menu is enabled and it and its ancestors are
// visible: the item is selected, a move reselects, the end activates the item
// still under the finger, a cancel unselects. Depends on Layer, Sprite and
// the event dispatcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class Sprite;
class TouchListener;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    ~MenuItem() override;
    bool initWithCallback(Callback callback);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Runs the callback (when enabled) with this item as the sender.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item's own rect in its parent's units (its bounding box).
    Rect rect() const;

protected:
    MenuItem();
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item showing a normal, a selected and an optional disabled picture;
// opacity and tint cascade to them.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Callback callback);
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback);

    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite();
    void updateImagesVisibility();
    Sprite* normal_ = nullptr;         // children of the item
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);
    // Replaces the normal picture from a file.
    void setNormalImageFile(const std::string& fileName);

protected:
    MenuItemImage();
};

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    // Window-sized, at the window centre, items added with z 0, 1, 2, ...
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    // Stacks the items top-down around the menu's origin, with their scaled
    // heights and padding between them.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Menu();
    // The topmost visible, enabled item whose content rect holds the touch
    // (in the item's own units), or null; a zero-scale item is never hit.
    MenuItem* getItemForTouch(const Touch* touch) const;
    // True when the menu and all its ancestors are visible.
    bool isVisibleInTree() const;
    // Registers a listener bound to the four handlers above, replacing the
    // menu's previous one.
    TouchListener* installTouchListener(bool swallow);
    // initWithArray's work, with a listener that swallows touches or not.
    bool initWithItems(const std::vector<MenuItem*>& items, bool swallow);

    bool enabled_ = false;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    TouchListener* touchListener_ = nullptr;  // retained
};

}  // namespace engine
