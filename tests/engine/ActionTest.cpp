// Actions and schedules on the virtual clock (60 frames per second).
#include "EngineFixture.h"

using namespace eng;
using enginetest::EngineTest;

// 0.6 s at 60 frames per second is 36 frames. Halfway the opacity is 127.5, hence the tolerance of
// 1; after 35 frames about 7 is left, and frame 36 both reaches 0 and removes the action.
TEST_F(EngineTest, FadeOfSixTenthsOfASecondTakesThirtySixFrames) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->runAction(FadeOut::create(0.6f));
    frames(18);
    EXPECT_NEAR(n->opacity(), 128, 1);
    frames(17);
    EXPECT_GT(n->opacity(), 0);
    EXPECT_EQ(n->runningActionCount(), 1u);
    frames(1);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(EngineTest, FadeToAndMoveToStartFromTheCurrentValues) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->setOpacity(100);
    n->setPosition(10, 10);
    n->runAction(FadeTo::create(0.5f, 200));
    n->runAction(MoveTo::create(0.5f, Vec2(70, 40)));
    // 15 of 30 frames is half the way: opacity 100 to 200 gives 150, x 10 to 70 gives 40, and y 10
    // to 40 gives 25. Both actions run side by side on one node.
    frames(15);
    EXPECT_NEAR(n->opacity(), 150, 1);
    EXPECT_NEAR(n->position().x, 40, 0.01);
    EXPECT_NEAR(n->position().y, 25, 0.01);
    frames(15);
    EXPECT_EQ(n->opacity(), 200);
    EXPECT_EQ(n->position(), Vec2(70, 40));
}

TEST_F(EngineTest, SequenceCallsAtTheEndOfItsTimedPart) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    int calls = 0;
    long calledAt = -1;
    // The call takes no time of its own, so it runs in the frame that ends the timed steps: 18 +
    // 18 = 36.
    n->runAction(Sequence::create({FadeIn::create(0.3f), Delay::create(0.3f), Call::create([&] {
                                       ++calls;
                                       calledAt = engine->frameCount();
                                   })}));
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt, 36);
}

// The view pattern: a fade-out whose end removes the view and tells the
// owner; a second fade-out started meanwhile must not tell it again.
TEST_F(EngineTest, RemovalStopsActionsAndTheRemovalCallbackRunsOnce) {
    Ref<Layer> view = Layer::create();
    scene->addChild(view);
    int removed = 0;
    bool aliveInCallback = false;
    auto fadeOutThisView = [&] {
        // The plain pointer is captured by value, because the callback runs after this lambda has
        // returned and still uses the node once the owner's reference is reset.
        Node* v = view;
        v->runAction(Sequence::create({FadeOut::create(0.6f), Call::create([&, v] {
                                           v->removeFromParent();
                                           view.reset();  // the owner lets go during the callback
                                           // The parent and the owner have both let go by now, so
                                           // the node lives only if the engine holds it until the
                                           // callback returns.
                                           aliveInCallback = v->refCount() > 0 && v->opacity() == 0;
                                           ++removed;
                                       })}));
    };
    fadeOutThisView();
    frames(10);
    fadeOutThisView();  // e.g. the back key during the fade
    // The first fade ends at frame 36 and the second would end at 46. Removal in between must stop
    // the second, or the count would be 2.
    frames(120);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(EngineTest, StopActionLeavesTheValueWhereItWas) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    Action* a = n->runAction(FadeOut::create(1));
    frames(30);
    n->stopAction(a);
    int at = n->opacity();
    frames(30);
    EXPECT_EQ(n->opacity(), at);
    EXPECT_NEAR(at, 128, 1);
}

TEST_F(EngineTest, DelayedCallFiresWhileTheUpdateIsUnscheduled) {
    Ref<Layer> table = Layer::create();
    scene->addChild(table);
    int updates = 0, settled = 0;
    table->schedule("update", [&](float) { ++updates; });
    frames(5);
    // 3 s is 180 frames, counted from this call and not from the start of the test: nothing after
    // 179, one call at 180, and no repeat later.
    table->scheduleOnce("settle", [&] { ++settled; }, 3.0f);
    // Unscheduling works by key, so "settle" on the same node keeps running.
    table->unschedule("update");  // an overlay stops the table
    frames(179);
    EXPECT_EQ(settled, 0);
    frames(1);
    EXPECT_EQ(settled, 1);
    frames(200);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(updates, 5);
    // And an action delay runs on as well.
    bool called = false;
    table->runAction(Sequence::create({Delay::create(3.0f), Call::create([&] { called = true; })}));
    frames(180);
    EXPECT_TRUE(called);
}

TEST_F(EngineTest, ScheduleWithIntervalAndReplacementByKey) {
    int a = 0, b = 0;
    float lastDt = 0;
    // With a 0.5 s interval the callback runs at frames 30 and 60, and it is passed the whole
    // interval, not the 1/60 s of a single frame.
    scene->schedule("k", [&](float dt) { ++a; lastDt = dt; }, 0.5f);
    frames(60);
    EXPECT_EQ(a, 2);
    EXPECT_FLOAT_EQ(lastDt, 0.5f);
    // Reusing the key replaces the old callback, so a stays at 2; without an interval the new one
    // runs once per frame.
    scene->schedule("k", [&](float) { ++b; });
    frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(EngineTest, WorkAddedDuringAFrameStartsInTheNextOne) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    int inner = 0;
    // A delay of 0 fires in the first frame. What it adds must wait for the second, where the
    // one-frame fade goes straight from 255 to 0.
    scene->scheduleOnce("spawn", [&] {
        n->schedule("inner", [&](float) { ++inner; });
        n->runAction(FadeOut::create(1.0f / 60));
    }, 0);
    frames(1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(n->opacity(), 255);
    frames(1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(n->opacity(), 0);
}

TEST_F(EngineTest, UpdateThatRemovesItsOwnNodeIsSafe) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // The callback drops both the parent's reference and n, so it needs a plain pointer to reach
    // the node afterwards.
    Node* raw = n;
    n->schedule("u", [&, raw](float) {
        ++calls;
        raw->removeFromParent();
        n.reset();
        raw->setOpacity(3);  // still alive here
    });
    // Removal must also end the schedule, so three frames still give one call.
    frames(3);
    EXPECT_EQ(calls, 1);
}
