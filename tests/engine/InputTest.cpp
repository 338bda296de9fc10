// Touch dispatch by scene-graph priority, claiming, pausing; keys; buttons.
#include "EngineFixture.h"

#include <string>
#include <vector>

using namespace eng;
using enginetest::EngineTest;

namespace {

// A full-screen node whose listener logs its events under a name.
struct Recorder {
    // Not owned. The listeners keep this pointer, so the log has to outlive the events sent to
    // them.
    std::vector<std::string>* log;
    std::string name;
    // What onBegan returns: true claims the touch, and with it the moves and the end that follow.
    bool claim = true;
    bool swallow = true;

    // The callbacks capture copies of the fields instead of `this`, because the tests mostly call
    // make() on a temporary Recorder that is gone before the first event arrives.
    Ref<TouchListener> make() const {
        Ref<TouchListener> l = TouchListener::create();
        auto* lg = log;
        std::string n = name;
        bool c = claim;
        l->onBegan = [lg, n, c](const Touch&) { lg->push_back(n + ":began"); return c; };
        l->onMoved = [lg, n](const Touch&) { lg->push_back(n + ":moved"); };
        l->onEnded = [lg, n](const Touch&) { lg->push_back(n + ":ended"); };
        l->setSwallowTouches(swallow);
        return l;
    }
};

using Log = std::vector<std::string>;

}  // namespace

// front is asked first but declines, so the touch goes on to back, which claims and swallows it.
// behindBack sits below its own parent because of z -1 and is never asked. The move and the end
// then go to the claiming listener alone, not to front, which saw the beginning.
TEST_F(EngineTest, FrontMostNodeIsAskedFirstAndClaimsTheTouch) {
    Log log;
    Node* back = Node::create();
    Node* front = Node::create();
    Node* behindBack = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 0);   // same z, added later: in front
    back->addChild(behindBack, -1);
    back->addTouchListener(Recorder{&log, "back"}.make());
    front->addTouchListener(Recorder{&log, "front", false}.make());
    behindBack->addTouchListener(Recorder{&log, "behind"}.make());

    engine->input().touchBegan(Vec2(5, 5));
    engine->input().touchMoved(Vec2(6, 6));
    engine->input().touchEnded(Vec2(7, 7));
    EXPECT_EQ(log, (Log{"front:began", "back:began", "back:moved", "back:ended"}));
}

// Both listeners claim: front has z 3 and is asked first, but as it does not swallow, back is
// asked too. Each claimer then gets its own end, in the same front-to-back order. A tap sends no
// move.
TEST_F(EngineTest, ANonSwallowingClaimLetsListenersBehindClaimToo) {
    Log log;
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back);
    scene->addChild(front, 3);
    Recorder f{&log, "front"};
    f.swallow = false;
    front->addTouchListener(f.make());
    back->addTouchListener(Recorder{&log, "back"}.make());
    engine->input().tap(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(EngineTest, PausedListenersReceiveNothing) {
    Log log;
    Ref<Layer> bar = Layer::create();
    Node* item = Node::create();
    bar->addChild(item);
    scene->addChild(bar);
    bar->addTouchListener(Recorder{&log, "bar", false}.make());
    item->addTouchListener(Recorder{&log, "item", false}.make());
    Ref<KeyListener> keys = KeyListener::create();
    keys->onReleased = [&](int k) { log.push_back("key" + std::to_string(k)); };
    item->addKeyListener(keys);

    // The argument extends the pause to the children, so the item's touch and key listeners fall
    // silent along with the bar's.
    bar->pauseListeners(true);
    engine->input().tap(Vec2(1, 1));
    engine->input().keyReleased(Key::Back);
    EXPECT_TRUE(log.empty());

    bar->resumeListeners(false);  // only the bar's own
    engine->input().tap(Vec2(1, 1));
    // One entry shows two things: the item is still paused, and the bar, which declined the touch,
    // gets no end for it.
    EXPECT_EQ(log, (Log{"bar:began"}));

    bar->resumeListeners(true);
    log.clear();
    engine->input().keyReleased(Key::Backspace);
    // The callback logs the key's number, and Key::Backspace is 7. The log was cleared just
    // before, so this entry can come only from the item's resumed key listener.
    EXPECT_EQ(log, (Log{"key7"}));
}

// The listener has already claimed the touch when it is paused. The claim does not carry it
// through: the move and the end are dropped as well.
TEST_F(EngineTest, ListenerPausedDuringATouchGetsNoMoreOfIt) {
    Log log;
    Node* n = Node::create();
    scene->addChild(n);
    n->addTouchListener(Recorder{&log, "n"}.make());
    engine->input().touchBegan(Vec2(1, 1));
    n->pauseListeners();
    engine->input().touchMoved(Vec2(2, 2));
    engine->input().touchEnded(Vec2(2, 2));
    EXPECT_EQ(log, (Log{"n:began"}));
}

// The node is alive and has a listener, but it was never added to the scene, so dispatch does not
// reach it.
TEST_F(EngineTest, ListenersOffTheRunningSceneReceiveNothing) {
    Log log;
    Ref<Node> detached = Node::create();
    detached->addTouchListener(Recorder{&log, "d"}.make());
    engine->input().tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, NodeRemovedInItsOwnTouchCallbackStaysAliveUntilItReturns) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    Node* raw = n;
    int seen = -1, ended = 0;
    Ref<TouchListener> l = TouchListener::create();
    l->onBegan = [&, raw](const Touch&) {
        // Leaving the parent drops the scene's reference and the reset drops the test's own. From
        // here `raw` is valid only through the dispatcher's reference, so it must not be used once
        // the callback has returned.
        raw->removeFromParent();
        n.reset();
        seen = raw->refCount();  // the dispatcher still holds it
        raw->setTag(42);
        return true;
    };
    l->onEnded = [&](const Touch&) { ++ended; };
    n->addTouchListener(l);
    engine->input().touchBegan(Vec2(1, 1));
    engine->input().touchEnded(Vec2(1, 1));  // the removed node gets no end
    EXPECT_GT(seen, 0);
    EXPECT_EQ(ended, 0);
}

// Keys are not claimed as touches are: both listeners hear the same release. b was added later at
// the same z, so it is in front and logs first; Key::Back is 6.
TEST_F(EngineTest, KeyListenersAllHearKeysFrontMostFirst) {
    Log log;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    for (auto [node, name] : {std::pair<Node*, std::string>{a, "a"}, {b, "b"}}) {
        Ref<KeyListener> k = KeyListener::create();
        // A plain copy, because before C++20 a lambda cannot capture a structured binding.
        std::string nm = name;
        k->onReleased = [&log, nm](int key) { log.push_back(nm + std::to_string(key)); };
        node->addKeyListener(k);
    }
    engine->input().keyReleased(Key::Back);
    EXPECT_EQ(log, (Log{"b6", "a6"}));
}

// Adds one button to the running scene: blue when up and red when pressed, so a single pixel tells
// which image is showing. The base SetUp has to run first, since it makes the engine and the scene
// used here.
class ButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        enginetest::solidImage("btn_up.png", 30, 30, Color4(0, 0, 255));
        enginetest::solidImage("btn_down.png", 30, 30, Color4(255, 0, 0));
        button = Button::create("btn_up.png", "btn_down.png");
        button->setPreferredSize(Size(100, 40));
        button->setPosition(100, 100);  // covers x 50..150, y 80..120
        scene->addChild(button);
    }
    // Keeps the button alive when a test takes it off the scene.
    Ref<Button> button;
};

// The tap at (60, 85) is inside the button and counts. The one at (10, 10) is outside. The last
// touch starts inside but is dragged off, which clears the highlight, and its release outside does
// not fire, so the count stays 1.
TEST_F(ButtonTest, FiresOnReleaseInsideOnly) {
    int taps = 0;
    button->onTouchUpInside = [&](Button*) { ++taps; };
    engine->input().tap(Vec2(60, 85));
    EXPECT_EQ(taps, 1);
    engine->input().tap(Vec2(10, 10));
    engine->input().touchBegan(Vec2(100, 100));
    EXPECT_TRUE(button->isHighlighted());
    engine->input().touchMoved(Vec2(200, 200));
    EXPECT_FALSE(button->isHighlighted());
    engine->input().touchEnded(Vec2(200, 200));
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonTest, HighlightedImageShowsWhilePressed) {
    Color4 px;
    engine->input().touchBegan(Vec2(100, 100));
    // readPixel counts rows from the top while scene y grows upwards, so y 100 is row 240 - 100 =
    // 140.
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px, Color4(255, 0, 0, 255));
    engine->input().touchEnded(Vec2(100, 100));
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px, Color4(0, 0, 255, 255));
}

// A view's return button: the first tap disables it and starts the fade-out;
// a second tap during the fade does nothing.
TEST_F(ButtonTest, ButtonDisabledDuringItsOwnFadeIgnoresASecondTap) {
    int closes = 0, handled = 0;
    button->onTouchUpInside = [&](Button* b) {
        // Counted before the check below, so the final 1 shows that the second tap never reached
        // the callback, rather than being turned away inside it.
        ++handled;
        if (!b->isEnabled()) return;
        b->setEnabled(false);
        b->runAction(Sequence::create({FadeOut::create(0.6f), Call::create([&, b] {
                                           b->removeFromParent();
                                           ++closes;
                                       })}));
    };
    engine->input().tap(Vec2(100, 100));
    // The second tap has to land inside the 0.6 s fade, and the 60 frames after it have to outlast
    // the rest, so both counts depend on the length of a virtual frame.
    frames(10);
    engine->input().tap(Vec2(100, 100));
    frames(60);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(ButtonTest, InvisibleOrBlankButtons) {
    int taps = 0;
    button->onTouchUpInside = [&](Button*) { ++taps; };
    button->setVisible(false);
    engine->input().tap(Vec2(100, 100));
    EXPECT_EQ(taps, 0);

    // A blank button over the table catches taps meant for the back.
    Log log;
    // The scene's own listener stands behind its children and gets a touch only when no button in
    // front takes it.
    scene->addTouchListener(Recorder{&log, "table"}.make());
    Button* blank = Button::createBlank(Size(50, 50));
    // Centred at (25, 25) with size 50, it covers 0 to 50 on both axes, so the tap at (10, 10)
    // hits it.
    blank->setPosition(25, 25);
    scene->addChild(blank);
    engine->input().tap(Vec2(10, 10));
    EXPECT_TRUE(log.empty());
    engine->input().tap(Vec2(200, 200));
    // Outside the blank button the tap reaches the table and logs a beginning and an end.
    EXPECT_EQ(log.size(), 2u);
}

// Hover: the highlighted image without a press, only for the front-most
// button under the pointer, and gone once the pointer leaves, the button is
// paused or disabled.
TEST_F(ButtonTest, HoverShowsTheHighlightedImageOnTheFrontMostButtonOnly) {
    Color4 px;
    engine->input().hover(Vec2(100, 100));
    EXPECT_TRUE(button->isHovered());
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px, Color4(255, 0, 0, 255));
    engine->input().hover(Vec2(-1, -1));  // left the window
    EXPECT_FALSE(button->isHovered());
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px, Color4(0, 0, 255, 255));

    Ref<Button> front = Button::create("btn_up.png", "btn_down.png");
    front->setPreferredSize(Size(40, 40));
    // It covers x 120 to 160 and the other button reaches x 150, so the pointer at (140, 100) is
    // over both, and at (60, 100) over the other alone.
    front->setPosition(140, 100);  // over the right end of the other
    scene->addChild(front, 1);
    engine->input().hover(Vec2(140, 100));
    EXPECT_TRUE(front->isHovered());
    EXPECT_FALSE(button->isHovered());
    engine->input().hover(Vec2(60, 100));
    EXPECT_FALSE(front->isHovered());
    EXPECT_TRUE(button->isHovered());

    // A view opened over the button pauses it: the look goes with the next move.
    button->pauseListeners();
    engine->input().hover(Vec2(61, 100));
    EXPECT_FALSE(button->isHovered());
    button->resumeListeners();
    // Listeners are resumed first, so that being disabled is the one thing left to keep the hover
    // away. The pointer moves by a pixel each time because the state is checked after a new hover
    // call.
    button->setEnabled(false);
    engine->input().hover(Vec2(62, 100));
    EXPECT_FALSE(button->isHovered());
}

// Pressed and hovered are separate states: the release ends the highlight, but the pointer has not
// left, so the hover stays.
TEST_F(ButtonTest, PressAndReleaseUnderTheHoveringPointerKeepTheHover) {
    int taps = 0;
    button->onTouchUpInside = [&](Button*) { ++taps; };
    engine->input().hover(Vec2(100, 100));
    engine->input().tap(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_TRUE(button->isHovered());
}

// The modifier is looked up from inside the key callback. The first c comes while Ctrl is held and
// records true; the second comes after Ctrl was released and records false.
TEST_F(EngineTest, HeldKeysAreKnownForModifiers) {
    std::vector<bool> ctrlWithC;
    Ref<KeyListener> k = KeyListener::create();
    InputDispatcher& in = engine->input();
    k->onPressed = [&](int key) {
        // A character key's code is Key::Char plus the character.
        if (key == Key::Char + 'c') ctrlWithC.push_back(in.isKeyDown(Key::Ctrl));
    };
    scene->addKeyListener(k);
    in.keyPressed(Key::Ctrl);
    in.keyPressed(Key::Char + 'c');
    in.keyReleased(Key::Char + 'c');
    in.keyReleased(Key::Ctrl);
    in.keyPressed(Key::Char + 'c');
    EXPECT_EQ(ctrlWithC, (std::vector<bool>{true, false}));
    EXPECT_FALSE(in.isKeyDown(Key::Ctrl));
}

TEST_F(EngineTest, SliderReportsContinuouslyAndSwitchToggles) {
    enginetest::solidImage("track.png", 200, 10, Color4(50, 50, 50));
    enginetest::solidImage("prog.png", 200, 10, Color4(250, 200, 0));
    enginetest::solidImage("thumb.png", 20, 20, Color4(255, 255, 255));
    Slider* slider = Slider::create("track.png", "prog.png", "thumb.png");
    slider->setRange(20, 150);
    // Set before the callback is attached, so it cannot show up among the reported values.
    slider->setValue(130);
    slider->setPosition(160, 100);  // track x 60..260
    scene->addChild(slider);
    std::vector<int> values;
    slider->onValueChanged = [&](Slider* s) { values.push_back(int(s->value())); };
    engine->input().touchBegan(Vec2(60, 100));
    engine->input().touchMoved(Vec2(160, 100));
    engine->input().touchMoved(Vec2(400, 100));
    engine->input().touchEnded(Vec2(400, 100));
    // The range 20 to 150 lies along x 60 to 260. The left end gives 20, the middle 20 + 0.5 * 130
    // = 85, and x 400 is past the end and clamps to 150. The release at the same place adds no
    // fourth report.
    EXPECT_EQ(values, (std::vector<int>{20, 85, 150}));

    enginetest::solidImage("mask.png", 60, 20, Color4(0, 0, 0));
    Switch* sw = Switch::create("mask.png", "track.png", "prog.png", "thumb.png", Label::create("On", "", 12),
                                Label::create("Off", "", 12));
    sw->setPosition(160, 200);
    scene->addChild(sw);
    int changes = 0;
    sw->onValueChanged = [&](Switch*) { ++changes; };
    // The callback is already attached, yet the final count is 2, one for each tap: setting the
    // state from code here reports nothing.
    sw->setOn(true);
    engine->input().tap(Vec2(160, 200));
    EXPECT_FALSE(sw->isOn());
    engine->input().tap(Vec2(160, 200));
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 2);
}
