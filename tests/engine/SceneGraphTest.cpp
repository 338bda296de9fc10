// Scene graph: drawing order, opacity cascading, geometry, ownership.
#include "EngineFixture.h"

#include <random>
#include <vector>

using namespace eng;
using enginetest::EngineTest;

namespace {

// Lists the tags in the order children() returns them, so comparing the result with a literal
// vector checks the sibling order itself.
std::vector<int> childTags(const Node& n) {
    std::vector<int> tags;
    for (auto& c : n.children()) tags.push_back(c->tag());
    return tags;
}

// Records the order in which nodes draw.
class DrawProbe : public Node {
public:
    // The probe only borrows the log, so the vector must outlive every frame that draws the probe.
    DrawProbe(std::vector<int>* log, int id) : log_(log), id_(id) {}
    void draw(RenderContext&) override { log_->push_back(id_); }

private:
    std::vector<int>* log_;
    int id_;
};

}  // namespace

TEST(SceneGraph, EqualZKeepsInsertionOrderAndZSorts) {
    Ref<Node> root = Node::create();
    struct Add { int z, tag; };
    // Sorted by z, the tags fall into 2, 5 at -1, then 1, 3, 6 at 0, then 4 at 5. The z values are
    // added out of order, so neither plain insertion order nor an unstable sort would give that
    // list.
    for (Add a : {Add{0, 1}, Add{-1, 2}, Add{0, 3}, Add{5, 4}, Add{-1, 5}, Add{0, 6}}) root->addChild(Node::create(), a.z, a.tag);
    EXPECT_EQ(childTags(*root), (std::vector<int>{2, 5, 1, 3, 6, 4}));

    // Moving a node to an existing z puts it after the nodes already there.
    root->childByTag(1)->setZOrder(5);
    EXPECT_EQ(childTags(*root), (std::vector<int>{2, 5, 3, 6, 4, 1}));
}

// The parent logs 0 from its own draw, which falls between its children: z -1 comes before it, z 0
// and above after it. The child with id 2 sits at z 0 and so precedes id 1 at z 1, although it was
// added later. Comparing the whole log also proves that one render draws each node once.
TEST_F(EngineTest, NegativeZDrawsBehindTheParent) {
    std::vector<int> log;
    Ref<DrawProbe> parent = new DrawProbe(&log, 0);
    parent->addChild(new DrawProbe(&log, 1), 1);
    parent->addChild(new DrawProbe(&log, -1), -1);
    parent->addChild(new DrawProbe(&log, 2), 0);
    scene->addChild(parent);
    engine->render();
    EXPECT_EQ(log, (std::vector<int>{-1, 0, 2, 1}));
}

TEST(SceneGraph, OpacityCascadesUnlessSwitchedOff) {
    struct Case { int parent, child; bool cascade; int expected; };
    // With cascading, the displayed value is the product over 255: 128 * 128 / 255 is about 64.
    // The last case switches cascading off on the parent, so the child shows its own 200. The
    // tolerance of 1 leaves room for rounding.
    for (Case c : {Case{255, 255, true, 255}, Case{128, 255, true, 128}, Case{128, 128, true, 64},
                   Case{0, 255, true, 0}, Case{128, 200, false, 200}}) {
        Ref<Node> parent = Node::create();
        Ref<Node> child = Node::create();
        parent->addChild(child);
        parent->setOpacity(c.parent);
        parent->setCascadeOpacity(c.cascade);
        child->setOpacity(c.child);
        EXPECT_NEAR(child->displayedOpacity(), c.expected, 1) << c.parent << " " << c.child << " " << c.cascade;
    }
}

TEST(SceneGraph, CascadingReachesGrandchildren) {
    Ref<Node> a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(0);
    EXPECT_EQ(c->displayedOpacity(), 0);
    // Restoring the top node must undo the earlier zero. The grandchild then shows 255 * 102 / 255
    // = 102, which it takes from the middle node alone.
    a->setOpacity(255);
    b->setOpacity(102);
    EXPECT_EQ(c->displayedOpacity(), 102);
}

TEST_F(EngineTest, FadedParentDrawsItsChildrenFaded) {
    enginetest::solidImage("white.png", 8, 8, Color4(255, 255, 255));
    Ref<Layer> layer = Layer::create();
    Sprite* s = Sprite::create("white.png");
    s->setScale(10);
    s->setPosition(100, 100);
    layer->addChild(s);
    scene->addChild(layer);
    layer->setOpacity(0);
    Color4 px;
    // Node y grows upwards while readPixel counts rows from the top, so node y 100 is row kHeight
    // - 100.
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px.r, 0);
    layer->setOpacity(255);
    ASSERT_TRUE(engine->readPixel(100, kHeight - 100, px));
    EXPECT_EQ(px.r, 255);
}

TEST(SceneGraph, AnchorScaleAndPositionGiveTheBoundingBox) {
    Ref<Node> parent = Node::create();
    Node* n = Node::create();
    parent->addChild(n);
    parent->setPosition(10, 20);
    n->setSize(40, 20);
    n->setAnchor(0.5f, 0.5f);
    n->setPosition(100, 50);
    n->setScale(2, 0.5f);
    // The size 40 x 20 scaled by (2, 0.5) becomes 80 x 10. The anchor puts its middle at (100,
    // 50), so the corner is (100 - 40, 50 - 5) = (60, 45). The world box adds the parent's (10,
    // 20), giving (70, 65).
    Rect local = n->boundingBox();
    EXPECT_FLOAT_EQ(local.x, 60);
    EXPECT_FLOAT_EQ(local.y, 45);
    EXPECT_FLOAT_EQ(local.width, 80);
    EXPECT_FLOAT_EQ(local.height, 10);
    Rect world = n->worldBoundingBox();
    EXPECT_FLOAT_EQ(world.x, 70);
    EXPECT_FLOAT_EQ(world.y, 65);
    Vec2 back = n->toLocal(n->toWorld(Vec2(3, 4)));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST(SceneGraph, FloatingObjectsAreFreedUnlessReferenced) {
    // The count is shared by the whole process, so objects left by earlier tests must go first or
    // the 3 below would be off.
    eng::drainFloatingObjects();
    Ref<Node> kept = Node::create();
    Node* floating = Node::create();
    Node* child = Node::create();
    kept->addChild(child);
    (void)floating;
    // All three count, including the two that already have an owner: a reference does not take an
    // object off the list, draining does. After the drain `floating` is gone and must not be used.
    EXPECT_EQ(floatingObjectCount(), 3u);
    drainFloatingObjects();
    EXPECT_EQ(floatingObjectCount(), 0u);
    // The child is held by its parent only; removing it drops that reference
    // at once (here `watch` keeps it alive to look at).
    EXPECT_EQ(child->refCount(), 1);
    // This second reference must be taken before the removal. Without it the count would reach
    // zero in removeChild and the checks below would read a freed node.
    Ref<Node> watch = child;
    kept->removeChild(child);
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(EngineTest, RemovalCleansUpTheWholeSubtree) {
    Ref<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(FadeOut::create(1));
    child->schedule("tick", [](float) {});
    child->addTouchListener(TouchListener::create());
    // The call is made on the parent but the checks look at the child, so clean-up has to walk
    // down the subtree. The `parent` reference keeps both nodes alive for those checks.
    parent->removeFromParent();
    EXPECT_EQ(child->runningActionCount(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_TRUE(child->touchListeners().empty());

    // Without clean-up the work stays and resumes when the node is back.
    Ref<Node> other = Node::create();
    scene->addChild(other);
    other->runAction(FadeOut::create(1));
    other->removeFromParent(false);
    EXPECT_EQ(other->runningActionCount(), 1u);
}

TEST_F(EngineTest, OnlyTheRunningSceneTicks) {
    Ref<Scene> offstage = Scene::create();
    int ticks = 0;
    offstage->schedule("t", [&](float) { ++ticks; });
    frames(3);
    EXPECT_EQ(ticks, 0);
    // Frames run before the switch are not caught up: the 3 ticks expected below come only from
    // the three frames that follow.
    engine->runScene(offstage);
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine->runningScene(), offstage.get());
}

TEST_F(EngineTest, ReplacingTheSceneCleansUpTheOldOne) {
    int ticks = 0;
    scene->schedule("t", [&](float) { ++ticks; });
    // The fixture's `scene` reference keeps the old scene alive, so its schedule can still be
    // queried after the replacement.
    engine->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(scene->isScheduled("t"));
}

TEST_F(EngineTest, StoppedFrameLoopFreezesTime) {
    int ticks = 0;
    scene->schedule("t", [&](float) { ++ticks; });
    frames(2);
    engine->enterBackground();  // the default application stops the loop
    EXPECT_FALSE(engine->isFrameLoopRunning());
    frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(engine->frameCount(), 2);
    engine->enterForeground();
    frames(1);
    EXPECT_EQ(ticks, 3);
    // Only 2 + 1 frames count, at 1/60 s each. The five frames asked for in the background add
    // nothing, neither then nor on return.
    EXPECT_NEAR(engine->time(), 3.0 / 60, 1e-9);
}

namespace {

// Counts the node itself as well as everything under it, by a full walk. It is the slow reference
// against which the engine's own count is checked.
int timedNodesBelow(const Node& n) {
    int count = n.hasTimedWork() ? 1 : 0;
    for (auto& c : n.children()) count += timedNodesBelow(*c);
    return count;
}

// A node counts as part of its own subtree, and a null start gives false.
bool isInSubtreeOf(const Node* n, const Node* root) {
    for (; n; n = n->parent())
        if (n == root) return true;
    return false;
}

}  // namespace

// The frame's walk skips subtrees without timed work; what it knows of a
// subtree must follow every change of the tree and of the nodes' work.
TEST_F(EngineTest, TimedWorkOfSubtreesFollowsEveryChange) {
    // The fixed seed repeats the same sequence of steps on each run, so a reported step number can
    // be reproduced.
    std::mt19937 dice(7);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice); };
    // These references keep nodes alive while they are detached, so any of them can be changed or
    // put back later.
    std::vector<Ref<Node>> pool;
    for (int i = 0; i < 12; ++i) pool.push_back(Node::create());
    auto some = [&]() -> Node* { return pool[roll(int(pool.size()))]; };
    int calls = 0;
    for (int step = 0; step < 3000; ++step) {
        Node* n = some();
        switch (roll(10)) {
        case 0:
        case 1: {
            Node* parent = roll(4) == 0 ? static_cast<Node*>(scene.get()) : some();
            // Adding a node to itself or to one of its descendants would make a cycle, so such
            // rolls are skipped. The node may still have another parent, so moves between parents
            // are covered too.
            if (!isInSubtreeOf(parent, n)) parent->addChild(n, roll(3) - 1);
            break;
        }
        case 2: n->removeFromParent(roll(2) == 0); break;
        case 3: n->schedule("a", [&](float) { ++calls; }); break;
        // Delays of 0, 0.02 or 0.04 s against frames of 1/60 s let the work run out in different
        // frames, where the count must drop without any call from here.
        case 4: n->scheduleOnce("b", [&] { ++calls; }, 0.02f * float(roll(3))); break;
        case 5: n->unschedule(roll(2) ? "a" : "b"); break;
        // The two branches yield different pointer types, and the cast to Action* gives the
        // conditional a common one.
        case 6: n->runAction(roll(2) ? static_cast<Action*>(FadeTo::create(0.05f, 10))
                                     : Sequence::create({Delay::create(0.02f), Call::create([&] { ++calls; })}));
            break;
        case 7: n->stopAllActions(); break;
        case 8: n->setZOrder(roll(3) - 1); break;
        default: frames(1); break;
        }
        // The walk stops among a node's children once it has found as many
        // timed nodes as the count says: the count must be exact.
        for (const Node* checked : pool) {
            // Detached nodes are checked as well, since a wrong count there would be carried into
            // the scene when they are attached.
            ASSERT_EQ(checked->timedNodesInSubtree(), timedNodesBelow(*checked)) << "after step " << step;
        }
        ASSERT_EQ(scene->timedNodesInSubtree(), timedNodesBelow(*scene)) << "after step " << step;
    }
    // Guards against an empty success: the counts could agree even if no callback ever ran.
    EXPECT_GT(calls, 100);
}

// Schedules run parent first, then the children in drawing order, however
// deep the node that has them.
TEST_F(EngineTest, TimedNodesRunInTreeOrder) {
    std::vector<int> order;
    Ref<Node> a = Node::create(), b = Node::create(), deep = Node::create(), late = Node::create();
    // Added first but with the higher z, so insertion order and drawing order differ and the
    // expected 0, 2, 1 can only come from the latter.
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    Node* middle = Node::create();
    b->addChild(middle);
    middle->addChild(deep);
    a->schedule("t", [&](float) { order.push_back(1); });
    deep->schedule("t", [&](float) { order.push_back(2); });
    scene->schedule("t", [&](float) { order.push_back(0); });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));

    // A subtree with work added under a node without any.
    late->schedule("t", [&](float) { order.push_back(3); });
    // Passing false keeps the schedule on the detached node, so the missing 1 below shows that
    // being outside the scene is enough to stop it.
    a->removeFromParent(false);
    middle->addChild(late, -1);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2}));

    // Timed nodes after siblings without work, and after a subtree whose
    // own node has none but whose children do.
    scene->addChild(Node::create(), 2);
    Ref<Node> wide = Node::create();
    scene->addChild(wide, 3);
    for (int i = 0; i < 3; ++i) {
        Node* plain = Node::create();
        wide->addChild(plain);
        // Only the third sibling gets work, so the walk has to pass two idle ones, under a parent
        // that is idle itself, to reach it.
        if (i == 2) plain->schedule("t", [&](float) { order.push_back(4); });
    }
    Ref<Node> last = Node::create();
    last->schedule("t", [&](float) { order.push_back(5); });
    scene->addChild(last, 4);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 4, 5}));
}

// A run nobody looks at: its frames step schedules and actions as ever and
// draw nothing, and a picture asked for is drawn from the scene as it is.
TEST(SceneGraph, FramesWithoutDrawingStillStepAndDrawOnRequest) {
    EngineConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 48;
    config.drawFrames = false;
    Engine engine(config);
    Ref<Scene> scene = Scene::create();
    engine.runScene(scene);
    std::vector<int> draws;
    Ref<DrawProbe> probe = new DrawProbe(&draws, 1);
    scene->addChild(probe);
    Ref<Sprite> square = Sprite::create(enginetest::solidImage("frames-square.png", 8, 8, Color4(255, 0, 0, 255)));
    square->setPosition(4, 44);
    scene->addChild(square);
    int ticks = 0;
    scene->schedule("t", [&](float) { ++ticks; });
    // Half a second is 30 frames of 1/60 s, so the move ends on the last frame stepped below and
    // must land exactly on its target.
    square->runAction(MoveTo::create(0.5f, Vec2(32, 24)));

    engine.step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(square->position(), Vec2(32, 24));
    Color4 px;
    ASSERT_TRUE(engine.readPixel(32, 48 - 24, px));
    // The single entry comes from readPixel, which draws the scene once on request; the 30 steps
    // left the log empty.
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
    // Takes the scene off the engine while the locals still exist. `draws` is destroyed before
    // `engine`, and the probe in the scene points to it.
    engine.runScene(nullptr);
}
