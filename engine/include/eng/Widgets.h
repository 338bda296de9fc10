// Controls: push button, slider, on/off switch. Each is a node anchored at
// its centre whose size is its images' size; it reacts to touches while it is
// enabled, visible and not clipped away, and it swallows the touches it takes.
#pragma once

#include <eng/Label.h>
#include <eng/Node.h>
#include <eng/Sprite.h>

#include <functional>
#include <string>

namespace eng {

// A push button on two nine-slice images (normal, highlighted while pressed
// and while the desktop pointer hovers over it). onTouchUpInside fires when
// a touch that began on the button ends on it.
class Button : public Node {
public:
    static Ref<Button> create(const std::string& normalImage, const std::string& highlightedImage);
    // An invisible button covering `size`: catches touches, draws nothing.
    static Ref<Button> createBlank(Size size);

    std::function<void(Button*)> onTouchUpInside;

    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    bool isHovered() const { return hovered_; }
    void setNormalImage(const std::string& imageName);
    void setHighlightedImage(const std::string& imageName);
    // Stretches both images to this size (unscaled); default: the normal image's size.
    void setPreferredSize(Size s);
    void setSize(Size s) override { setPreferredSize(s); }

private:
    Button();
    void layoutParts();
    void setHighlighted(bool h);
    void setHovered(bool h);
    bool hit(Vec2 world) const;

    Ref<NineSlice> normal_, highlightedImage_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool hovered_ = false;
};

// A horizontal slider: the track, the progress part up to the value, the thumb.
// onValueChanged fires on every change made by touch (began and every move).
class Slider : public Node {
public:
    static Ref<Slider> create(const std::string& trackImage, const std::string& progressImage,
                              const std::string& thumbImage);

    std::function<void(Slider*)> onValueChanged;

    void setRange(float minimum, float maximum);
    float minimum() const { return min_; }
    float maximum() const { return max_; }
    void setValue(float v);   // clamped; does not fire onValueChanged
    float value() const { return value_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    Slider();
    void layoutParts();
    void setValueFromTouch(Vec2 world);

    Ref<Sprite> track_, progress_, thumb_;
    float min_ = 0, max_ = 1, value_ = 0;
    bool enabled_ = true;
};

// An on/off switch: the mask fixes its size; the on or off image fills it,
// the matching label shows in the free half and the thumb sits at the right
// (on) or left (off). A tap toggles it and fires onValueChanged.
class Switch : public Node {
public:
    static Ref<Switch> create(const std::string& maskImage, const std::string& onImage,
                              const std::string& offImage, const std::string& thumbImage,
                              Label* onLabel, Label* offLabel);

    std::function<void(Switch*)> onValueChanged;

    void setOn(bool on);      // does not fire onValueChanged
    bool isOn() const { return on_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    Switch();
    void layoutParts();

    Ref<Sprite> onImage_, offImage_, thumb_;
    Ref<Label> onLabel_, offLabel_;
    bool on_ = false;
    bool enabled_ = true;
};

// A node holding filled polygons (convex; points in the node's coordinates).
class PolygonNode : public Node {
public:
    static Ref<PolygonNode> create();
    void addPolygon(const std::vector<Vec2>& points, Color4 fill);
    void clear() { polygons_.clear(); }
    std::size_t polygonCount() const { return polygons_.size(); }
    void draw(RenderContext& ctx) override;

private:
    PolygonNode() = default;
    struct Polygon {
        std::vector<Vec2> points;
        Color4 fill;
    };
    std::vector<Polygon> polygons_;
};

}  // namespace eng
