/*
 * Builds a button, a slider and a switch from child images and labels, and a node that draws
 * filled polygons. The constructor of each control registers a touch listener whose handlers
 * change the control's state through its setters. From that state and the control's size,
 * layoutParts places the parts and picks the visible ones, so code that changes either has to end
 * there. Game callbacks run after the state is updated, from a copy of the function, so a callback
 * may replace itself while it runs.
 */
#include <eng/Widgets.h>

#include <eng/Input.h>

#include <algorithm>

namespace eng {
namespace {
// Internal parts sit behind anything the game adds to a control.
constexpr int kBackPartZ = -30;
// Holds the slider's progress bar and the switch's labels, above the track or background and below
// the thumb.
constexpr int kMiddlePartZ = -20;
constexpr int kFrontPartZ = -10;

bool hitsNode(const Node& n, Vec2 world) {
    return n.isVisibleInTree() && n.worldBoundingBox().contains(world) && n.isPointUnclipped(world);
}
}  // namespace

// --- Button -----------------------------------------------------------------

Button::Button() {
    setAnchor(0.5f, 0.5f);
    Ref<TouchListener> l = TouchListener::create();
    l->onBegan = [this](const Touch& t) {
        if (!enabled_ || !hit(t.location)) return false;
        setHighlighted(true);
        return true;
    };
    // The highlight follows the finger: it goes out when the touch slides off the button and
    // returns when it slides back.
    l->onMoved = [this](const Touch& t) { setHighlighted(hit(t.location)); };
    l->onEnded = [this](const Touch& t) {
        bool inside = hit(t.location);
        setHighlighted(false);
        // enabled_ is tested again because the button may have been disabled since the touch
        // began.
        if (inside && enabled_ && onTouchUpInside) {
            auto fn = onTouchUpInside;
            fn(this);
        }
    };
    l->onCancelled = [this](const Touch&) { setHighlighted(false); };
    l->onHover = [this](Vec2 location, bool covered) {
        // The result tells whether the pointer is over the button, even a covered or disabled one;
        // the hover look needs it uncovered and enabled as well.
        bool on = hit(location);
        setHovered(on && !covered && enabled_);
        return on;
    };
    addTouchListener(l);
}

Ref<Button> Button::create(const std::string& normalImage, const std::string& highlightedImage) {
    Ref<Button> b = new Button();
    b->setNormalImage(normalImage);
    b->setHighlightedImage(highlightedImage);
    return b;
}

Ref<Button> Button::createBlank(Size size) {
    Ref<Button> b = new Button();
    b->setPreferredSize(size);
    return b;
}

bool Button::hit(Vec2 world) const { return hitsNode(*this, world); }

void Button::setEnabled(bool e) {
    enabled_ = e;
    if (!e) {
        // Cleared directly, since setHighlighted below runs layoutParts and so shows both changes
        // at once.
        hovered_ = false;
        setHighlighted(false);
    }
}

// The first normal image gives the button its size, also on a button from createBlank; a
// replacement is stretched to the size the button already has. If the new image cannot be made, a
// button that had one keeps its size.
void Button::setNormalImage(const std::string& imageName) {
    bool hadSize = normal_ != nullptr;
    Size keep = size();
    if (normal_) removeChild(normal_);
    normal_ = NineSlice::create(imageName);
    if (normal_) addChild(normal_, kBackPartZ);
    Node::setSize(hadSize ? keep : (normal_ ? normal_->size() : Size()));
    layoutParts();
}

void Button::setHighlightedImage(const std::string& imageName) {
    if (highlightedImage_) removeChild(highlightedImage_);
    highlightedImage_ = NineSlice::create(imageName);
    if (highlightedImage_) addChild(highlightedImage_, kBackPartZ);
    layoutParts();
}

void Button::setPreferredSize(Size s) {
    Node::setSize(s);
    layoutParts();
}

void Button::setHighlighted(bool h) {
    highlighted_ = h;
    layoutParts();
}

void Button::setHovered(bool h) {
    if (h == hovered_) return;
    hovered_ = h;
    layoutParts();
}

// One of the two images shows at a time. Without a highlighted image the normal one stays visible,
// pressed or not.
void Button::layoutParts() {
    Size s = size();
    Vec2 centre(s.width / 2, s.height / 2);
    bool showHighlight = (highlighted_ || hovered_) && highlightedImage_;
    if (normal_) {
        normal_->setPreferredSize(s);
        normal_->setPosition(centre);
        normal_->setVisible(!showHighlight);
    }
    if (highlightedImage_) {
        highlightedImage_->setPreferredSize(s);
        highlightedImage_->setPosition(centre);
        highlightedImage_->setVisible(showHighlight);
    }
}

// --- Slider -----------------------------------------------------------------

Slider::Slider() {
    setAnchor(0.5f, 0.5f);
    Ref<TouchListener> l = TouchListener::create();
    l->onBegan = [this](const Touch& t) {
        if (!enabled_ || !isVisibleInTree() || !isPointUnclipped(t.location)) return false;
        // The thumb may reach beyond the track: accept touches on it too.
        Rect box = worldBoundingBox();
        if (thumb_) {
            Rect tb = thumb_->worldBoundingBox();
            float y0 = std::min(box.y, tb.y), y1 = std::max(box.maxY(), tb.maxY());
            // Half a thumb is added at both ends: a track 200 wide with a thumb 30 wide takes
            // touches over 230, so a thumb centred on either end can be gripped by its outer half.
            box = Rect(box.x - tb.width / 2, y0, box.width + tb.width, y1 - y0);
        }
        if (!box.contains(t.location)) return false;
        setValueFromTouch(t.location);
        return true;
    };
    l->onMoved = [this](const Touch& t) {
        if (enabled_) setValueFromTouch(t.location);
    };
    addTouchListener(l);
}

Ref<Slider> Slider::create(const std::string& trackImage, const std::string& progressImage,
                           const std::string& thumbImage) {
    Ref<Slider> s = new Slider();
    s->track_ = Sprite::create(trackImage);
    s->progress_ = Sprite::create(progressImage);
    s->thumb_ = Sprite::create(thumbImage);
    if (s->track_) {
        s->addChild(s->track_, kBackPartZ);
        s->Node::setSize(s->track_->size());
    }
    if (s->progress_) {
        // Anchored at its left edge, so that cutting the bar's width in layoutParts leaves its
        // start in place.
        s->progress_->setAnchor(0, 0.5f);
        s->addChild(s->progress_, kMiddlePartZ);
    }
    if (s->thumb_) s->addChild(s->thumb_, kFrontPartZ);
    s->layoutParts();
    return s;
}

// The ends may come in either order. The current value is clamped into the new range without a
// call to onValueChanged.
void Slider::setRange(float minimum, float maximum) {
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    setValue(value_);
}

void Slider::setValue(float v) {
    value_ = std::clamp(v, min_, max_);
    layoutParts();
}

// Turns a touch into a value: x 50 on a slider 200 wide with range 0 to 10 gives 2.5. Touches past
// an end give that end, and a slider without width gives the minimum.
void Slider::setValueFromTouch(Vec2 world) {
    Size s = size();
    float x = toLocal(world).x;
    float f = s.width > 0 ? std::clamp(x / s.width, 0.0f, 1.0f) : 0.0f;
    float old = value_;
    setValue(min_ + f * (max_ - min_));
    // Dragging on beyond an end leaves the value as it is and so reports nothing.
    if (value_ != old && onValueChanged) {
        Ref<Node> keep(this);
        auto fn = onValueChanged;
        fn(this);
    }
}

void Slider::layoutParts() {
    Size s = size();
    // An empty range would divide by zero; the thumb then rests at the left.
    float f = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
    if (track_) track_->setPosition(s.width / 2, s.height / 2);
    if (progress_) {
        Texture* t = progress_->texture();
        // Cuts the texture instead of squeezing it: at a quarter of the range a bar 120 pixels
        // wide shows its first 30. The left edge below is that of the whole bar centred on the
        // slider, (200 - 120) / 2 = 40 for a width of 200.
        progress_->setTexture(t, PixelRect{0, 0, int(float(t->width()) * f + 0.5f), t->height()});
        float left = (s.width - float(t->width())) / 2;
        progress_->setPosition(left, s.height / 2);
    }
    if (thumb_) thumb_->setPosition(s.width * f, s.height / 2);
}

// --- Switch -----------------------------------------------------------------

Switch::Switch() {
    setAnchor(0.5f, 0.5f);
    Ref<TouchListener> l = TouchListener::create();
    l->onBegan = [this](const Touch& t) { return enabled_ && hitsNode(*this, t.location); };
    // Flips on release, and just when the finger is still on the switch; sliding off first leaves
    // it unchanged.
    l->onEnded = [this](const Touch& t) {
        if (!enabled_ || !hitsNode(*this, t.location)) return;
        setOn(!on_);
        if (onValueChanged) {
            Ref<Node> keep(this);
            auto fn = onValueChanged;
            fn(this);
        }
    };
    addTouchListener(l);
}

Ref<Switch> Switch::create(const std::string& maskImage, const std::string& onImage, const std::string& offImage,
                           const std::string& thumbImage, Label* onLabel, Label* offLabel) {
    Ref<Switch> s = new Switch();
    Size mask = TextureCache::imageSize(maskImage);
    s->onImage_ = Sprite::create(onImage);
    s->offImage_ = Sprite::create(offImage);
    s->thumb_ = Sprite::create(thumbImage);
    // The mask image gives the switch its size and is not added as a child; when it has no width,
    // the on image's size is used.
    if (mask.width <= 0 && s->onImage_) mask = s->onImage_->size();
    s->Node::setSize(mask);
    for (Sprite* part : {s->onImage_.get(), s->offImage_.get()})
        if (part) s->addChild(part, kBackPartZ);
    s->onLabel_ = onLabel;
    s->offLabel_ = offLabel;
    if (onLabel) s->addChild(onLabel, kMiddlePartZ);
    if (offLabel) s->addChild(offLabel, kMiddlePartZ);
    if (s->thumb_) s->addChild(s->thumb_, kFrontPartZ);
    s->layoutParts();
    return s;
}

// Does not call onValueChanged; the touch handler does that itself.
void Switch::setOn(bool on) {
    on_ = on;
    layoutParts();
}

void Switch::layoutParts() {
    Size s = size();
    for (Sprite* part : {onImage_.get(), offImage_.get()}) {
        if (!part) continue;
        Size p = part->size();
        // Stretches the image to the switch, with scale 1 where its own size is zero.
        part->setScale(p.width > 0 ? s.width / p.width : 1, p.height > 0 ? s.height / p.height : 1);
        part->setPosition(s.width / 2, s.height / 2);
    }
    if (onImage_) onImage_->setVisible(on_);
    if (offImage_) offImage_->setVisible(!on_);
    // A switch 100 wide with a thumb 40 wide puts the thumb's centre at 80 when on and 20 when
    // off. The label is centred in the 60 left free: at 30 when on, at 70 when off. Without a
    // thumb, the height stands in for its width.
    float thumbW = thumb_ ? thumb_->size().width : s.height;
    if (thumb_) thumb_->setPosition(on_ ? s.width - thumbW / 2 : thumbW / 2, s.height / 2);
    float freeHalf = (s.width - thumbW) / 2;
    if (onLabel_) {
        onLabel_->setPosition(freeHalf, s.height / 2);
        onLabel_->setVisible(on_);
    }
    if (offLabel_) {
        offLabel_->setPosition(thumbW + freeHalf, s.height / 2);
        offLabel_->setVisible(!on_);
    }
}

// --- PolygonNode ------------------------------------------------------------

Ref<PolygonNode> PolygonNode::create() { return new PolygonNode(); }

// Fewer than three points enclose no area and are dropped silently.
void PolygonNode::addPolygon(const std::vector<Vec2>& points, Color4 fill) {
    if (points.size() >= 3) polygons_.push_back({points, fill});
}

void PolygonNode::draw(RenderContext& ctx) {
    // Drawn in the order they were added, so a later polygon covers an earlier one.
    for (auto& p : polygons_) ctx.fillPolygon(p.points.data(), int(p.points.size()), p.fill, ctx.alpha);
}

}  // namespace eng
