/*
 * Builds one scene that exercises the engine's widgets, then hands it to the engine at launch.
 * Positions are computed once from the visible size, mostly through the fractions in Layout. The
 * button, slider, switch and table rows all report into a single status label, which their
 * handlers hold as a plain pointer, so it has to stay in the scene as long as they do. The table's
 * data source lives in a node of the same scene.
 */
#include "DemoScene.h"

#include "DemoArt.h"

#include <cstdio>
#include <memory>
#include <string>

namespace demo {
namespace {

using namespace eng;

class DemoTable : public TableDataSource, public TableDelegate {
public:
    explicit DemoTable(Label* status) : status_(status) {}
    int cellCount(TableView&) override { return kRowCount; }
    Size cellSize(TableView& t, int) override { return Size(t.viewSize().width, kRowHeight); }
    TableCell* cellAt(TableView& t, int index) override {
        // A recycled cell still carries the bar and label of its former row, so its children are
        // cleared before new ones are added; a new cell is made only when none can be reused.
        TableCell* cell = t.dequeueCell();
        if (!cell) cell = TableCell::create();
        cell->removeAllChildren();
        Size s = cellSize(t, index);
        Sprite* bar = Sprite::create(index % 2 ? "demo_bar_1.png" : "demo_bar_0.png");
        bar->setAnchor(0, 0);
        // Stretches the 32 x 32 bar over the whole row: at a row height of 60 the vertical scale
        // is 60 / 32 = 1.875.
        bar->setScale(s.width / bar->size().width, s.height / bar->size().height);
        cell->addChild(bar);
        char text[64];
        // Odd rows print the index twice and even rows once; printf ignores the surplus argument.
        // Row 3 reads "Row 3  第3行", row 4 just "Row 4".
        std::snprintf(text, sizeof text, index % 2 ? "Row %d  第%d行" : "Row %d", index, index);
        Label* label = Label::create(text, demoFont(), 30);
        label->setColor(Color3(90, 35, 5));
        label->setAnchor(0, 0.5f);
        label->setPosition(20, s.height / 2);
        cell->addChild(label);
        return cell;
    }
    void cellTouched(TableView&, TableCell& cell) override {
        status_->setText("touched row " + std::to_string(cell.index()));
    }

private:
    Label* status_;
};

// The table's data source lives as long as the scene: a node owning it.
class DemoTableHolder : public Node {
public:
    explicit DemoTableHolder(Label* status) : table(status) {}
    DemoTable table;
};

}  // namespace

// The first path that exists wins, so the order of the list is the order of preference; with
// neither present the result is an empty string.
std::string demoFont() {
    for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/arphic/ukai.ttc"}) {
        if (Files::exists(f)) return f;
    }
    return "";
}

Ref<Scene> createDemoScene(Engine& engine) {
    Size vs = engine.visibleSize();
    Ref<Scene> scene = Scene::create();

    Sprite* bg = Sprite::create("demo_bg.png");
    bg->setAnchor(0, 0);
    bg->setScale(vs.width / bg->size().width, vs.height / bg->size().height);
    scene->addChild(bg, -10);

    // A row of tiles from the in-memory image, fading in one after the other.
    for (int i = 0; i < 6; ++i) {
        Sprite* tile = Sprite::create("demo_tile.png");
        tile->setPosition(vs.width * Layout::kTileRowX + i * 70, vs.height * Layout::kTileRowY);
        // FadeIn starts from the current opacity, so the tile is hidden first; otherwise it would
        // show in full during its delay. The last tile (i = 5) waits 0.5 s and is opaque after
        // about 0.8 s.
        tile->setOpacity(0);
        tile->runAction(Sequence::create({Delay::create(0.1f * i), FadeIn::create(0.3f)}));
        scene->addChild(tile);
        // Six tiles share four grid columns, so tiles 4 and 5 repeat columns 0 and 1. The marks
        // have no action and show from the start.
        Sprite* mark = Sprite::createGridCell("demo_marks.png", 1, 4, 0, i % 4);
        mark->setScale(0.5f);
        mark->setFlipX(i % 2 == 1);
        mark->setPosition(tile->position().x, tile->position().y - 60);
        scene->addChild(mark);
    }

    Layer* ui = Layer::create();
    scene->addChild(ui);

    Label* title = Label::create("Hello, Mahjong!  你好，麻将！ 麻將", demoFont(), 40);
    title->setAnchor(0, 1);
    title->setPosition(20, vs.height - 20);
    title->enableShadow(Color4(0, 0, 0), Vec2(2, -2));
    ui->addChild(title);

    Label* status = Label::create("tap the button", demoFont(), 28);
    status->setAnchor(0, 1);
    status->setPosition(20, vs.height - 80);
    status->setColor(Color3(245, 203, 15));
    ui->addChild(status);

    Label* wrapped = Label::create("A wrapped, centred paragraph: 这是一段自动换行的中文文字。", demoFont(), 26);
    wrapped->setWidth(360);
    wrapped->setAlignment(TextAlign::Center);
    wrapped->setPosition(vs.width * Layout::kButtonX, vs.height * 0.62f);
    ui->addChild(wrapped);

    Button* button = Button::create("demo_button_up.png", "demo_button_down.png");
    button->setPreferredSize(Size(kButtonWidth, kButtonHeight));
    button->setPosition(vs.width * Layout::kButtonX, vs.height * Layout::kButtonY);
    Label* caption = Label::create("Press 按", demoFont(), 32);
    // Child positions are relative to the button, so half its size, (130, 45), centres the
    // caption.
    caption->setPosition(kButtonWidth / 2, kButtonHeight / 2);
    button->addChild(caption);
    // The counter is shared through a pointer so that it outlives this function and every copy of
    // the handler counts on the same number. It is incremented before printing, so the first press
    // shows 1.
    auto count = std::make_shared<int>(0);
    button->onTouchUpInside = [status, count](Button*) {
        status->setText("pressed " + std::to_string(++*count) + " times");
    };
    ui->addChild(button);

    Slider* slider = Slider::create("demo_track.png", "demo_progress.png", "demo_thumb.png");
    slider->setRange(0, 100);
    // The value is set before the handler is attached, so the status label keeps its initial
    // prompt; the switch below follows the same order.
    slider->setValue(40);
    slider->setPosition(vs.width * Layout::kButtonX, vs.height * 0.38f);
    // The cast drops the fraction: 40.9 is shown as 40.
    slider->onValueChanged = [status](Slider* s) { status->setText("slider " + std::to_string(int(s->value()))); };
    ui->addChild(slider);

    Label* on = Label::create("On 开", demoFont(), 22);
    Label* off = Label::create("Off 关", demoFont(), 22);
    off->setColor(Color3(90, 35, 5));
    Switch* toggle = Switch::create("demo_switch_mask.png", "demo_switch_on.png", "demo_switch_off.png",
                                    "demo_switch_thumb.png", on, off);
    toggle->setOn(true);
    toggle->setPosition(vs.width * Layout::kButtonX, vs.height * 0.26f);
    toggle->onValueChanged = [status](Switch* s) { status->setText(s->isOn() ? "switch on" : "switch off"); };
    ui->addChild(toggle);

    PolygonNode* badge = PolygonNode::create();
    badge->addPolygon({{0, 0}, {120, 0}, {140, 30}, {120, 60}, {0, 60}}, Color4::fromFloats(19 / 255.f, 62 / 255.f, 21 / 255.f));
    badge->setPosition(vs.width * 0.05f, vs.height * 0.08f);
    Label* badgeText = Label::create("polygon", demoFont(), 24);
    // (60, 30) is the middle of the badge's 120 x 60 rectangular part, leaving out the point that
    // reaches x = 140.
    badgeText->setPosition(60, 30);
    badge->addChild(badgeText);
    ui->addChild(badge);

    auto* holder = new DemoTableHolder(status);
    scene->addChild(holder);
    // The table gets pointers into the holder, so the holder has to exist first and remain while
    // the table uses them. At 1024 x 768 the view is 409.6 x 422.4 pixels.
    TableView* table = TableView::create(&holder->table, Size(vs.width * Layout::kTableW, vs.height * Layout::kTableH));
    table->setDelegate(&holder->table);
    table->setPosition(vs.width * Layout::kTableX, vs.height * Layout::kTableY);
    holder->addChild(table);
    // The list fades in with its content layer.
    table->container()->setOpacity(0);
    table->container()->runAction(FadeIn::create(0.6f));

    Ref<KeyListener> keys = KeyListener::create();
    // The engine is captured by reference and must outlive the listener. quit() only sets a flag,
    // so the current frame still finishes.
    keys->onReleased = [&engine](int key) {
        if (key == Key::Back) engine.quit();
    };
    scene->addKeyListener(keys);
    return scene;
}

bool DemoApp::onLaunched(Engine& engine) {
    // Sprites created by the next call look up these images by name, so the order matters.
    // Returning true lets the run go on to its frames.
    registerArt();
    engine.runScene(createDemoScene(engine));
    return true;
}

}  // namespace demo
