// Table view: data source queries, layout from the top, reuse, scrolling, taps.
#include "EngineFixture.h"

#include <set>
#include <vector>

using namespace eng;
using enginetest::EngineTest;

namespace {

class Rows : public TableDataSource, public TableDelegate {
public:
    int count = 20;
    float height = 30;
    int created = 0;
    int reused = 0;
    std::vector<int> touched;
    std::set<TableCell*> everySeen;

    int cellCount(TableView&) override { return count; }
    Size cellSize(TableView&, int index) override { return Size(200, index == 0 ? 2 * height : height); }
    TableCell* cellAt(TableView& t, int) override {
        TableCell* c = t.dequeueCell();
        if (c) {
            ++reused;
            c->removeAllChildren();
        } else {
            c = TableCell::create();
            ++created;
        }
        everySeen.insert(c);
        return c;
    }
    void cellTouched(TableView&, TableCell& cell) override { touched.push_back(cell.index()); }
};

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        table = TableView::create(&rows, Size(200, 100));
        table->setDelegate(&rows);
        table->setPosition(50, 40);  // view x 50..250, y 40..140
        scene->addChild(table);
    }
    Rows rows;
    Ref<TableView> table;
};

}  // namespace

TEST_F(TableViewTest, FillsFromTheTopWithOnlyTheCellsInView) {
    EXPECT_EQ(table->cellCount(), 20);
    EXPECT_FLOAT_EQ(table->contentHeight(), 60 + 19 * 30);
    // Cells 0 (60 high) and 1 cover 90 of the 100-high view; cell 2 (90..120) peeks in.
    EXPECT_EQ(table->liveCellCount(), 3u);
    TableCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    Rect box = first->worldBoundingBox();
    EXPECT_FLOAT_EQ(box.maxY(), 140);  // its top at the view's top
    EXPECT_FLOAT_EQ(box.height, 60);
    EXPECT_FLOAT_EQ(box.x, 50);
    EXPECT_EQ(table->cellAtIndex(5), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheView) {
    for (float offset = 0; offset <= table->maxScrollOffset(); offset += 10) table->setScrollOffset(offset);
    EXPECT_LE(rows.created, 5);
    EXPECT_GT(rows.reused, 15);
    EXPECT_LE(rows.everySeen.size(), 5u);
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    Rect last = table->cellAtIndex(19)->worldBoundingBox();
    EXPECT_FLOAT_EQ(last.y, 40);  // bottom of the content at the view's bottom
}

TEST_F(TableViewTest, DraggingStaysWithinTheContent) {
    engine->input().touchBegan(Vec2(100, 60));
    engine->input().touchMoved(Vec2(100, 30));  // down: already at the top
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
    engine->input().touchMoved(Vec2(100, 2000));
    EXPECT_FLOAT_EQ(table->scrollOffset(), table->maxScrollOffset());
    engine->input().touchEnded(Vec2(100, 2000));
    EXPECT_TRUE(rows.touched.empty());  // a drag is no tap
}

TEST_F(TableViewTest, TapTellsTheDelegateWhichCell) {
    engine->input().tap(Vec2(100, 135));  // inside cell 0
    engine->input().tap(Vec2(100, 65));   // 75 below the top: cell 1
    engine->input().tap(Vec2(100, 20));   // below the view
    EXPECT_EQ(rows.touched, (std::vector<int>{0, 1}));
}

TEST_F(TableViewTest, ReloadAsksForTheNewCountAndScrollsToTheTop) {
    table->setScrollOffset(100);
    rows.count = 2;
    table->reloadData();
    EXPECT_EQ(table->cellCount(), 2);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
    EXPECT_EQ(table->liveCellCount(), 2u);
    // Short content still starts at the top.
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->worldBoundingBox().maxY(), 140);
    EXPECT_FLOAT_EQ(table->maxScrollOffset(), 0);
}

TEST_F(TableViewTest, ContentLayerFadesTheCells) {
    Layer* content = table->container();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parent(), table.get());
    content->setOpacity(0);
    content->runAction(FadeIn::create(0.6f));
    frames(18);
    EXPECT_NEAR(table->cellAtIndex(0)->displayedOpacity(), 128, 2);
}

TEST_F(TableViewTest, CellsAreClippedToTheView) {
    enginetest::solidImage("red.png", 10, 10, Color4(255, 0, 0));
    TableCell* c = table->cellAtIndex(2);  // spans 90..120 below the top; the view ends at 100
    Sprite* s = Sprite::create("red.png");
    s->setAnchor(0, 0);
    s->setScale(20, 3);
    c->addChild(s);
    Color4 inside, outside;
    ASSERT_TRUE(engine->readPixel(100, kHeight - 45, inside));   // y 45: in the view
    ASSERT_TRUE(engine->readPixel(100, kHeight - 30, outside));  // y 30: below it
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(outside.r, 0);
}

// The wheel over the view scrolls it (a step up shows earlier cells), within
// the content; elsewhere, or while the view is paused, it does nothing.
TEST_F(TableViewTest, WheelOverTheViewScrollsWithinTheContent) {
    InputDispatcher& in = engine->input();
    in.scroll(Vec2(100, 100), -2);  // two steps down
    float afterTwo = table->scrollOffset();
    EXPECT_FLOAT_EQ(afterTwo, 2 * 0.15f * 100);
    in.scroll(Vec2(10, 10), -2);    // outside the view
    EXPECT_FLOAT_EQ(table->scrollOffset(), afterTwo);
    table->pauseListeners();
    in.scroll(Vec2(100, 100), -2);
    EXPECT_FLOAT_EQ(table->scrollOffset(), afterTwo);
    table->resumeListeners();
    in.scroll(Vec2(100, 100), -1000);
    EXPECT_FLOAT_EQ(table->scrollOffset(), table->maxScrollOffset());
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    in.scroll(Vec2(100, 100), 1000);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
}

TEST_F(TableViewTest, OnlyTheFrontMostViewUnderThePointerTakesTheWheel) {
    Rows otherRows;
    Ref<TableView> front = TableView::create(&otherRows, Size(200, 100));
    front->setPosition(50, 40);
    scene->addChild(front, 1);
    engine->input().scroll(Vec2(100, 100), -1);
    EXPECT_GT(front->scrollOffset(), 0);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
}
