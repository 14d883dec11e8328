// Menus and their items: set-up, touch tracking, hit tests, alignment, the
// pictures an item shows, and a list menu that lets touches through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Every byte is 255, four per pixel, so the picture is opaque white. The cast makes the product be
// computed in size_t.
Sprite* picture(int w, int h) {
    Texture* t = Texture::createFromPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    return Sprite::createWithTexture(t);
}

// Runs the menus in a live scene, so touches go through the real dispatcher. Items made by item()
// add their name to the log when activated, and tests compare that log with the names they expect.
class MenuTest : public testsupport::RunningScene {
protected:
    // A 100 x 40 item at (x, y) in the menu's units.
    MenuItemSprite* item(const std::string& name, float x, float y) {
        // The name is captured by value because the callback runs long after item() has returned.
        // Each state gets its own sprite, since a node has one parent and the two are shown and
        // hidden separately.
        MenuItemSprite* i = MenuItemSprite::create(picture(100, 40), picture(100, 40),
                                                   [this, name](Ref*) { activated.push_back(name); });
        i->setName(name);
        i->setPosition(Point(x, y));
        return i;
    }
    // Touches in world units; the menu sits at the window centre (384, 512).
    void touch(TouchPhase phase, Point world, int id = 0) {
        director->getEventDispatcher()->dispatchTouch(phase, id, world, world);
    }
    // Nothing is moved between press and lift, so a tap depends on the item chosen at the press.
    void tap(Point world) {
        touch(TouchPhase::Began, world);
        touch(TouchPhase::Ended, world);
    }

    Log activated;
};

TEST_F(MenuTest, CreatedWindowSizedAtTheCentreWithItemsInOrder) {
    MenuItem* a = item("a", 0, 0);
    MenuItem* b = item("b", 0, 0);
    MenuItem* c = item("c", 0, 0);
    Menu* menu = Menu::createWithArray({a, b, c});
    EXPECT_EQ(menu->getContentSize(), Size(768, 1024));
    EXPECT_EQ(menu->getPosition(), Point(384, 512));
    EXPECT_EQ(menu->getAnchorPoint(), Point(0.5f, 0.5f));
    // With the anchor ignored, the position places the menu's origin and not its middle. That is
    // why items at (0, 0) appear at the window centre, and why coordinates in these tests are
    // offsets from it.
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    // Items get their index as z-order, so a later item lies above an earlier one.
    for (int z = 0; z < 3; ++z) EXPECT_EQ(menu->getChildren()[z]->getLocalZOrder(), z);
    EXPECT_EQ(menu->getChildren()[2], c);

    // An item that already has a parent is left out, but the menu is still created.
    EXPECT_EQ(Menu::createWithItem(a)->getChildrenCount(), 0u) << "a has a parent already";
    EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
    // Item origin at the menu's origin: the window centre.
    EXPECT_EQ(a->convertToWorldSpace(Point(50, 20)), Point(384, 512));
}

TEST_F(MenuTest, TouchTracking) {
    struct Step {
        TouchPhase phase;
        Point at;  // in world units
    };
    // The claimed flag tells whether the press must be taken by the menu, which holds even when
    // the touch later slides off and activates nothing.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log activated;
        bool claimed;
    };
    // Items: "up" centred at (384, 612), "down" centred at (384, 412).
    const Point onUp(384, 612), onDown(384, 412), onEdge(434, 632), nowhere(100, 100);
    // Only a move changes the selection, and a lift activates the selected item only if it is
    // still under the finger. So sliding to "down" activates it, but lifting there without a move
    // activates neither. onEdge is the exact corner of "up", 384 + 50 and 612 + 20, so the border
    // counts as inside.
    const Case cases[] = {
        {"tap", {{TouchPhase::Began, onUp}, {TouchPhase::Ended, onUp}}, {"up"}, true},
        {"tap on the edge", {{TouchPhase::Began, onEdge}, {TouchPhase::Ended, onEdge}}, {"up"},
         true},
        {"tap beside", {{TouchPhase::Began, nowhere}, {TouchPhase::Ended, nowhere}}, {}, false},
        {"slide to the other item",
         {{TouchPhase::Began, onUp}, {TouchPhase::Moved, onDown}, {TouchPhase::Ended, onDown}},
         {"down"}, true},
        {"slide off", {{TouchPhase::Began, onUp}, {TouchPhase::Moved, nowhere},
                       {TouchPhase::Ended, nowhere}}, {}, true},
        {"slide off and back",
         {{TouchPhase::Began, onUp}, {TouchPhase::Moved, nowhere}, {TouchPhase::Moved, onUp},
          {TouchPhase::Ended, onUp}}, {"up"}, true},
        {"cancel", {{TouchPhase::Began, onUp}, {TouchPhase::Cancelled, onUp}}, {}, true},
        {"lift beside without a move", {{TouchPhase::Began, onUp}, {TouchPhase::Ended, nowhere}},
         {}, true},
        {"lift on the other item without a move",
         {{TouchPhase::Began, onUp}, {TouchPhase::Ended, onDown}}, {}, true},
    };
    for (const Case& c : cases) {
        MenuItemSprite* up = item("up", 0, 100);
        MenuItemSprite* down = item("down", 0, -100);
        Menu* menu = Menu::createWithArray({up, down});
        scene->addChild(menu);
        // A listener below the menu sees what the menu does not swallow.
        bool seenBelow = false;
        auto* below = TouchListener::create();
        // Assigns and returns true in one step, so the listener claims whatever reaches it.
        below->onTouchBegan = [&](Touch*, Event*) { return seenBelow = true; };
        // Tied to the scene, the menu's parent, so the menu is asked first.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);

        activated.clear();
        for (const Step& s : c.steps) {
            touch(s.phase, s.at);
            // An unclaimed press leaves no selected item, so the pointer may be used only when a
            // claim is expected.
            if (s.phase == TouchPhase::Began && c.claimed) {
                EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch) << c.name;
                EXPECT_TRUE(menu->getSelectedItem()->isSelected()) << c.name;
            }
            if (s.phase == TouchPhase::Moved) {
                // Steps use the named points themselves, so comparing them for equality is enough
                // to know which item should be selected.
                MenuItem* under = s.at == onUp ? up : s.at == onDown ? down : nullptr;
                EXPECT_EQ(menu->getSelectedItem(), under) << c.name;
                EXPECT_EQ(up->isSelected(), under == up) << c.name;
                EXPECT_EQ(down->isSelected(), under == down) << c.name;
            }
        }
        EXPECT_EQ(activated, c.activated) << c.name;
        // A claimed touch is swallowed, so the listener below sees exactly the presses the menu
        // turned down.
        EXPECT_EQ(seenBelow, !c.claimed) << c.name;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        EXPECT_FALSE(up->isSelected() || down->isSelected()) << c.name;
        scene->removeAllChildren();
        // The scene outlives the case, and so would its listener, whose callback refers to this
        // round's seenBelow. Removing the children takes away only the menu.
        director->getEventDispatcher()->removeEventListenersForNode(scene);
    }
}

TEST_F(MenuTest, SecondFingerIsIgnoredWhileOneIsTracked) {
    MenuItemSprite* up = item("up", 0, 100);
    MenuItemSprite* down = item("down", 0, -100);
    Menu* menu = Menu::createWithArray({up, down});
    scene->addChild(menu);
    touch(TouchPhase::Began, Point(384, 612), 1);
    // A second finger on another item must neither move the selection nor, when it lifts, end the
    // first finger's touch.
    touch(TouchPhase::Began, Point(384, 412), 2);
    EXPECT_EQ(menu->getSelectedItem(), up);
    EXPECT_FALSE(down->isSelected());
    touch(TouchPhase::Ended, Point(384, 412), 2);
    EXPECT_TRUE(activated.empty());
    touch(TouchPhase::Ended, Point(384, 612), 1);
    EXPECT_EQ(activated, Log{"up"});
}

TEST_F(MenuTest, NoClaimUnlessTheMenuAndTheItemCanBeTouched) {
    struct Case {
        const char* name;
        std::function<void(Node* holder, Menu*, MenuItem*)> change;
    };
    // At zero scale the transform has no inverse, so a touch cannot be mapped into the item. The
    // vanishing scale is not zero, but its square, 1e-40, has a reciprocal beyond the range of a
    // float, so comparing with zero is not enough.
    const Case cases[] = {
        {"menu disabled", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"menu hidden", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
        {"an ancestor hidden", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }},
        {"item disabled", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
        {"item at zero scale", [](Node*, Menu*, MenuItem* i) { i->setScale(0); }},
        {"item at a vanishing scale", [](Node*, Menu*, MenuItem* i) { i->setScale(1e-20f); }},
        {"item squashed flat", [](Node*, Menu*, MenuItem* i) { i->setScaleY(0); }},
        {"menu at zero scale", [](Node*, Menu* m, MenuItem*) { m->setScale(0); }},
        {"an ancestor at zero scale", [](Node* h, Menu*, MenuItem*) { h->setScale(0); }},
    };
    for (const Case& c : cases) {
        // A node between scene and menu, so that the ancestor cases can change it and leave the
        // scene alone.
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItem* only = item("only", 0, 0);
        Menu* menu = Menu::createWithItem(only);
        holder->addChild(menu);
        c.change(holder, menu, only);
        activated.clear();
        // The item's centre, and the point every point collapses to at zero scale.
        for (Point at : {Point(384, 512), Point(0, 0)}) {
            tap(at);
            EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        }
        EXPECT_TRUE(activated.empty()) << c.name;
        scene->removeAllChildren();
    }
}

// "first" covers x from 334 to 434 and "second" from 364 to 464, so 404 lies on both and 344 on
// the first alone. "second" wins the overlap with z-order 1 against 0, until "first" is raised to
// 5.
TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    MenuItemSprite* first = item("first", 0, 0);
    MenuItemSprite* second = item("second", 30, 0);
    Menu* menu = Menu::createWithArray({first, second});
    scene->addChild(menu);
    tap(Point(384 + 20, 512));  // on both
    tap(Point(384 - 40, 512));  // on first only
    first->setLocalZOrder(5);
    tap(Point(384 + 20, 512));
    EXPECT_EQ(activated, (Log{"second", "first", "first"}));
}

TEST_F(MenuTest, HitTestUsesTheItemsOwnTransform) {
    // A 100 x 40 item at the window centre; taps relative to it.
    struct Case {
        const char* name;
        float rotation, scaleX;
        Point tap;
        bool hits;
    };
    // After a quarter turn the item reaches 20 sideways and 50 up, so (0, 45) hits and (45, 0)
    // misses. Positive angles turn clockwise: at 45 degrees (30, -30) lies 42.4 along the item,
    // within 50, but (30, 30) lies 42.4 across it, beyond 20. The upright box around it reaches
    // 49.5 each way, so testing that box would wrongly accept the last point.
    const Case cases[] = {
        {"quarter turn: tall now", 90, 1, {0, 45}, true},
        {"quarter turn: narrow now", 90, 1, {45, 0}, false},
        {"quarter turn mirrored", 90, -1, {0, -45}, true},
        {"eighth turn: along the item", 45, 1, {30, -30}, true},
        {"eighth turn: inside its box, off the item", 45, 1, {30, 30}, false},
    };
    for (const Case& c : cases) {
        MenuItemSprite* turned = item("turned", 0, 0);
        turned->setRotation(c.rotation);
        turned->setScaleX(c.scaleX);
        scene->addChild(Menu::createWithItem(turned));
        activated.clear();
        tap(Point(384, 512) + c.tap);
        EXPECT_EQ(!activated.empty(), c.hits) << c.name;
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, AlignItemsVerticallyStacksAroundTheOrigin) {
    MenuItemSprite* a = item("a", 7, 7);
    MenuItemSprite* b = item("b", 7, 7);
    MenuItemSprite* c = item("c", 7, 7);
    // The layout has to use the height after scaling, 40 * 0.5, not the content height.
    b->setScaleY(0.5f);  // 20 high
    Menu* menu = Menu::createWithArray({a, b, c});
    // From the top, a fills 60 to 20, b fills 10 to -10 and c fills -20 to -60, which puts the
    // centres at 40, 0 and -40. The starting position (7, 7) is overwritten in both axes.
    menu->alignItemsVerticallyWithPadding(10);
    // Total 40 + 20 + 40 + 2 * 10 = 120, from y = 60 down.
    const Point expected[] = {{0, 40}, {0, 0}, {0, -40}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->getChildren()[i]->getPosition(), expected[i]);
    EXPECT_EQ(a->getAnchorPoint(), Point(0.5f, 0.5f));

    // The total is now 40 + 20 + 40 + 2 * 5 = 110, so the stack starts at 55 and the first centre
    // is 55 - 20 = 35.
    menu->alignItemsVertically();  // padding 5
    EXPECT_EQ(a->getPosition(), Point(0, 35));
    EXPECT_EQ(c->getPosition(), Point(0, -35));
}

TEST_F(MenuTest, ItemSpriteShowsThePictureForItsState) {
    struct Case {
        bool hasSelected, hasDisabled, enabled, selected;
        const char* shown;  // "normal", "selected" or "disabled"
    };
    // Being disabled comes before being selected, and a missing picture falls back to the normal
    // one. So a disabled item without a disabled picture shows normal even while it is selected.
    const Case cases[] = {
        {true, true, true, false, "normal"},     {true, true, true, true, "selected"},
        {false, true, true, true, "normal"},     {true, true, false, false, "disabled"},
        {true, true, false, true, "disabled"},   {true, false, false, false, "normal"},
        {false, false, true, true, "normal"},    {true, false, false, true, "normal"},
    };
    for (const Case& c : cases) {
        Sprite* normal = picture(10, 10);
        Sprite* selected = c.hasSelected ? picture(10, 10) : nullptr;
        Sprite* disabled = c.hasDisabled ? picture(10, 10) : nullptr;
        MenuItemSprite* i = MenuItemSprite::create(normal, selected, nullptr);
        i->setDisabledImage(disabled);
        i->setEnabled(c.enabled);
        // Called after setEnabled, so the table also covers an item that is disabled and selected
        // at once.
        if (c.selected) i->selected();
        // As a std::string the comparisons below go by text; two char pointers would be compared
        // by address.
        const std::string shown = c.shown;
        EXPECT_EQ(normal->isVisible(), shown == "normal") << shown;
        if (selected) {
            EXPECT_EQ(selected->isVisible(), shown == "selected") << shown;
        }
        if (disabled) {
            EXPECT_EQ(disabled->isVisible(), shown == "disabled") << shown;
        }
        // Undoing both states must bring the normal picture back from whichever one was shown.
        i->unselected();
        i->setEnabled(true);
        EXPECT_TRUE(normal->isVisible());
    }
}

TEST_F(MenuTest, SetNormalImageReplacesTheChildAndTheSize) {
    MenuItemSprite* i = MenuItemSprite::create(picture(10, 20), nullptr, nullptr);
    EXPECT_EQ(i->getContentSize(), Size(10, 20));
    Sprite* bigger = picture(30, 40);
    i->setNormalImage(bigger);
    EXPECT_EQ(i->getContentSize(), Size(30, 40));
    // One child means the old picture was removed, not merely covered by the new one.
    EXPECT_EQ(i->getChildrenCount(), 1u);
    EXPECT_EQ(i->getNormalImage(), bigger);
    EXPECT_EQ(bigger->getParent(), i);
    // The picture covers the item's content rect.
    EXPECT_EQ(bigger->getBoundingBox(), Rect(0, 0, 30, 40));
}

TEST_F(MenuTest, OpacityAndTintCascadeThroughItemToItsPictures) {
    MenuItemSprite* i = item("i", 0, 0);
    Menu* menu = Menu::createWithItem(i);
    menu->setOpacity(128);
    i->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(i->getNormalImage()->getDisplayedOpacity(), 128);
    EXPECT_EQ(i->getNormalImage()->getDisplayedColor(), Color3B(255, 0, 0));
    i->setOpacity(128);
    // Opacities multiply along the chain: 128 * 128 / 255 is 64.25, kept as 64. The selected
    // picture is hidden at this point but must follow all the same.
    EXPECT_EQ(i->getSelectedImage()->getDisplayedOpacity(), 64);
}

// An item that reports its destruction.
class MortalItem : public MenuItemSprite {
public:
    static MortalItem* create(bool* destroyed) {
        auto* i = new MortalItem();
        i->initWithSprites(picture(100, 40), nullptr, nullptr, nullptr);
        i->destroyed_ = destroyed;
        // The pool holds a reference until a frame ends, so tests call step() before they rely on
        // a removal destroying the item.
        i->autorelease();
        return i;
    }
    // Writes through the pointer given to create, so the flag must outlive the item.
    ~MortalItem() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(MenuTest, ActivationKeepsTheItemAliveAndNeedsItEnabled) {
    bool destroyed = false;
    MortalItem* i = MortalItem::create(&destroyed);
    Menu* menu = Menu::createWithItem(i);
    scene->addChild(menu);
    // Without this the pool would keep the item alive, and the check inside the callback would
    // prove nothing.
    step();  // only the menu holds the item now
    Ref* sender = nullptr;
    bool aliveAfterRemoval = false;
    i->setCallback([&](Ref* s) {
        sender = s;
        menu->removeAllChildren();  // drops the menu's reference
        // Read inside the callback, straight after the removal, when only a reference held by
        // activate can keep the item alive.
        aliveAfterRemoval = !destroyed;
    });
    tap(Point(384, 512));
    // Only the addresses are compared; the item has been destroyed by now, so the pointer must not
    // be followed.
    EXPECT_EQ(sender, i);
    EXPECT_TRUE(aliveAfterRemoval) << "activate holds the item during its callback";
    EXPECT_TRUE(destroyed) << "and lets it go afterwards";
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    MenuItemSprite* off = item("off", 0, 0);
    off->setEnabled(false);
    // Called directly, with no menu or touch involved, so the refusal has to come from activate
    // itself.
    off->activate();
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, MoveAfterTheSelectedItemWentAwayForgetsIt) {
    const Point onOther(384, 412), nowhere(100, 100);
    // The finger goes once to another item and once to empty space, as the menu must drop the lost
    // item whether or not a new one replaces it.
    for (Point to : {onOther, nowhere}) {
        bool destroyed = false;
        MortalItem* doomed = MortalItem::create(&destroyed);
        MenuItemSprite* other = item("other", 0, -100);
        Menu* menu = Menu::createWithArray({doomed, other});
        scene->addChild(menu);
        step();  // only the menu holds the items now
        activated.clear();
        touch(TouchPhase::Began, Point(384, 512));
        ASSERT_EQ(menu->getSelectedItem(), doomed);
        // The menu held the last reference, so the selected item dies in the middle of the touch.
        // The move that follows must not call into it to unselect it.
        menu->removeChild(doomed);
        ASSERT_TRUE(destroyed);
        touch(TouchPhase::Moved, to);
        EXPECT_EQ(menu->getSelectedItem(), to == onOther ? other : nullptr);
        touch(TouchPhase::Ended, to);
        // The touch goes on after the loss: lifting on the other item activates it as in an
        // ordinary slide.
        EXPECT_EQ(activated, to == onOther ? Log{"other"} : Log{});
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, ImageItemsLoadTheirPicturesByName) {
    // A missing file does not make create fail; the item gets a picture sprite of zero size.
    MenuItemImage* i = MenuItemImage::create("no-such-normal.png", "no-such-selected.png", nullptr);
    ASSERT_NE(i, nullptr);
    EXPECT_NE(i->getNormalImage(), nullptr);
    EXPECT_EQ(i->getContentSize(), Size(0, 0));
    Sprite* before = i->getNormalImage();
    i->setNormalImageFile("still-missing.png");
    EXPECT_NE(i->getNormalImage(), before);
    // The normal and selected pictures; the replaced normal one is no longer a child.
    EXPECT_EQ(i->getChildrenCount(), 2u);
}

// A scrolling list: its items are buttons, but touches must also reach the
// list underneath, so its listener does not swallow.
class ListMenu : public Menu {
public:
    static ListMenu* create(MenuItem* item) {
        auto* m = new ListMenu();
        // Calls the override below, so the listener is already the non-swallowing one when create
        // returns.
        m->initWithArray({item});
        m->autorelease();
        return m;
    }
    bool initWithArray(const std::vector<MenuItem*>& items) override {
        if (!Menu::initWithArray(items)) return false;
        // Must follow the base set-up, which installs a listener of its own that this call
        // replaces; the other way round, the base's listener would be the one in force.
        installTouchListener(false);
        return true;
    }
    bool onTouchBegan(Touch* touch, Event* event) override {
        // Counts each press offered to the list, whether or not the base then claims it.
        ++began;
        return Menu::onTouchBegan(touch, event);
    }
    int began = 0;
    TouchListener* listener() const { return touchListener_; }
};

TEST_F(MenuTest, SubclassMayInstallANonSwallowingListener) {
    ListMenu* list = ListMenu::create(item("row", 0, 0));
    scene->addChild(list);
    EXPECT_FALSE(list->listener()->isSwallowTouches());
    // Counted before the listener below is added, so the list's own is the only one.
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 1u) << "the first one was replaced";
    int below = 0;
    auto* under = TouchListener::create();
    // Counts the press and claims it, since the incremented value is above zero.
    under->onTouchBegan = [&](Touch*, Event*) { return ++below > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, scene);
    tap(Point(384, 512));
    // One tap reaches both listeners once and still activates the row, so giving up swallowing
    // does not cost the list its own tracking.
    EXPECT_EQ(list->began, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(activated, Log{"row"});
}

}  // namespace
