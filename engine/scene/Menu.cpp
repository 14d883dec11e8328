#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

void show(Node* node, bool on) {
    if (node) node->setVisible(on);
}

}  // namespace

// --- MenuItem --------------------------------------------------------------

MenuItem::MenuItem() = default;
MenuItem::~MenuItem() = default;

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    retain();  // the callback may remove the item
    Callback callback = callback_;
    callback(this);
    release();
}

Rect MenuItem::rect() const { return getBoundingBox(); }

// --- MenuItemSprite --------------------------------------------------------

MenuItemSprite::MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Callback callback) {
    return autoreleasedIfInit(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithSprites(normal, selected, nullptr, std::move(callback));
    });
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                     Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

namespace {
// Puts image in place of current as a child of item covering its content rect.
void replaceImage(Node* item, Sprite*& current, Sprite* image) {
    if (image == current) return;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        item->addChild(image);
    }
    if (current) item->removeChild(current, true);
    current = image;
}
}  // namespace

void MenuItemSprite::setNormalImage(Sprite* image) {
    replaceImage(this, normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Sprite* image) {
    replaceImage(this, selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Sprite* image) {
    replaceImage(this, disabled_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    if (!enabled_ && disabled_) {
        show(normal_, false);
        show(selectedImage_, false);
        show(disabled_, true);
        return;
    }
    const bool showSelected = enabled_ && selected_ && selectedImage_;
    show(normal_, !showSelected);
    show(selectedImage_, showSelected);
    show(disabled_, false);
}

// --- MenuItemImage ---------------------------------------------------------

MenuItemImage::MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return autoreleasedIfInit(new MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithFiles(normalFile, selectedFile, "", std::move(callback));
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    auto load = [](const std::string& f) { return f.empty() ? nullptr : Sprite::create(f); };
    return initWithSprites(load(normalFile), load(selectedFile), load(disabledFile),
                           std::move(callback));
}

void MenuItemImage::setNormalImageFile(const std::string& fileName) {
    setNormalImage(Sprite::create(fileName));
}

// --- Menu ------------------------------------------------------------------

Menu::Menu() = default;

Menu::~Menu() { dropListener(touchListener_); }

Menu* Menu::create() { return createWithArray({}); }

namespace {
bool hasChild(const std::vector<Node*>& children, const MenuItem* item) {
    return std::find(children.begin(), children.end(), item) != children.end();
}
}  // namespace

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return autoreleasedIfInit(new Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) { return initWithItems(items, true); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items, bool swallow) {
    if (!Layer::init()) return false;
    enabled_ = true;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return installTouchListener(swallow) != nullptr;
}

TouchListener* Menu::installTouchListener(bool swallow) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (touchListener_) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
    }
    touchListener_ = TouchListener::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallow);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return touchListener_;
}

void Menu::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void Menu::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT_NONFATAL(!child || dynamic_cast<MenuItem*>(child), "MENU: child is not a menu item");
    Layer::addChild(child, localZOrder);
}

void Menu::addChild(Node* child, int localZOrder, int tag) {
    ENGINE_ASSERT_NONFATAL(!child || dynamic_cast<MenuItem*>(child), "MENU: child is not a menu item");
    Layer::addChild(child, localZOrder, tag);
}

bool Menu::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // A singular transform maps every point to the origin: no hit.
        if (item->getNodeToWorldTransform().isSingular()) continue;
        const Point p = item->convertToNodeSpace(touch->getLocation());
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    if (state_ != State::TrackingTouch) return;
    // An item removed meanwhile may be gone; forget it.
    if (selectedItem_ && !hasChild(children_, selectedItem_)) selectedItem_ = nullptr;
    MenuItem* item = getItemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    // The item may have been removed from the menu meanwhile.
    if (!item || !hasChild(children_, item)) return;
    RefPtr<Menu> keep(this);  // the callback may tear the menu down
    item->unselected();
    // Lifting the finger off the item cancels it.
    if (getItemForTouch(touch) == item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (item && hasChild(children_, item)) item->unselected();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    if (children_.empty()) return;
    float height = -padding;
    for (const Node* child : children_)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2.0f));
        y -= h + padding;
    }
}

}  // namespace engine
