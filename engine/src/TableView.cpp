/*
 * Shows a data source's rows as a scrolling list and holds cell nodes just for the rows that
 * overlap the view. reloadData measures the rows into parallel arrays of tops, heights and widths;
 * scrolling then moves the container and lets updateVisibleCells exchange cells. A cell passes
 * between live_ (shown), free_ (waiting for reuse) and pending_ (handed out by dequeueCell while
 * the data source's cellAt runs). Drags and wheel steps both end in setScrollOffset, which clamps;
 * a touch that did not become a drag is passed to the delegate.
 */
#include <eng/TableView.h>

#include <eng/Input.h>

#include <algorithm>

namespace eng {
namespace {
// Finger travel (pixels) after which a touch scrolls instead of tapping.
constexpr float kDragThreshold = 10;
// One wheel step scrolls this part of the view's height.
constexpr float kWheelStepOfView = 0.15f;
}  // namespace

Ref<TableCell> TableCell::create() { return new TableCell(); }

TableView::TableView() {
    container_ = Layer::create();
    container_->setAnchor(0, 0);
    addChild(container_, 0);
    Ref<TouchListener> l = TouchListener::create();
    l->onBegan = [this](const Touch& t) {
        if (!isVisibleInTree() || !worldBoundingBox().contains(t.location) || !isPointUnclipped(t.location)) return false;
        dragging_ = false;
        return true;
    };
    l->onMoved = [this](const Touch& t) {
        if (!dragging_ && (t.location - t.startLocation).length() > kDragThreshold) dragging_ = true;
        // The finger moves in world units and the offset is in the view's own: at a world scale of
        // 2, a 10 unit drag scrolls by 5. The floor avoids a division by zero.
        if (dragging_) setScrollOffset(offset_ + t.delta().y / std::max(0.0001f, worldTransform().sy));
    };
    l->onEnded = [this](const Touch& t) {
        if (dragging_ || !delegate_) return;
        int index = cellIndexAt(t.location);
        if (TableCell* cell = cellAtIndex(index)) {
            // The delegate may reload or drop the table, so these references hold the cell and the
            // table until it returns.
            Ref<TableCell> keep(cell);
            Ref<Node> self(this);
            delegate_->cellTouched(*this, *cell);
        }
    };
    l->onScroll = [this](Vec2 location, float steps) {
        if (!isVisibleInTree() || !worldBoundingBox().contains(location) || !isPointUnclipped(location)) return false;
        setScrollOffset(offset_ - steps * kWheelStepOfView * size().height);
        return true;
    };
    addTouchListener(l);
}

Ref<TableView> TableView::create(TableDataSource* dataSource, Size viewSize) {
    Ref<TableView> t = new TableView();
    t->dataSource_ = dataSource;
    t->setViewSize(viewSize);
    t->reloadData();
    return t;
}

void TableView::setViewSize(Size s) {
    Node::setSize(s);
    // A taller view lowers the largest offset, so the current one is clamped again.
    setScrollOffset(offset_);
}

void TableView::reloadData() {
    for (auto& c : live_) {
        c->removeFromParent(false);
        c->index_ = -1;
        free_.push_back(c);
    }
    live_.clear();
    cellSizes_.clear();
    cellWidths_.clear();
    cellTops_.clear();
    contentHeight_ = 0;
    int n = dataSource_ ? std::max(0, dataSource_->cellCount(*this)) : 0;
    for (int i = 0; i < n; ++i) {
        Size s = dataSource_->cellSize(*this, i);
        cellTops_.push_back(contentHeight_);
        cellSizes_.push_back(s.height);
        cellWidths_.push_back(s.width);
        contentHeight_ += s.height;
    }
    offset_ = 0;
    layoutContainer();
    updateVisibleCells();
}

// Null when no cell is free: the data source then has to make one. The returned pointer is bare,
// so pending_ owns the cell until updateVisibleCells has a Ref from cellAt.
TableCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableCell* c = free_.back();  // still held by the pending slot below
    pending_.push_back(free_.back());
    free_.pop_back();
    return c;
}

TableCell* TableView::cellAtIndex(int index) const {
    for (auto& c : live_)
        if (c->index_ == index) return c;
    return nullptr;
}

float TableView::maxScrollOffset() const { return std::max(0.0f, contentHeight_ - size().height); }

void TableView::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    layoutContainer();
    updateVisibleCells();
}

// With y growing upwards, a view of 300 and content of 1000 put the container at -700 for offset 0
// and at 0 for the largest offset, 700.
void TableView::layoutContainer() {
    Size view = size();
    container_->setSize(Size(view.width, contentHeight_));
    // Filled from the top: offset 0 puts the content's top at the view's top.
    container_->setPosition(0, view.height - contentHeight_ + offset_);
}

void TableView::updateVisibleCells() {
    if (!dataSource_) return;
    float top = offset_, bottom = offset_ + size().height;
    auto inView = [&](int i) { return cellTops_[std::size_t(i)] < bottom && cellTops_[std::size_t(i)] + cellSizes_[std::size_t(i)] > top; };
    // Cells that left the view wait for reuse.
    for (std::size_t k = 0; k < live_.size();) {
        Ref<TableCell> c = live_[k];
        if (c->index_ >= 0 && c->index_ < cellCount() && inView(c->index_)) {
            ++k;
            continue;
        }
        c->removeFromParent(false);
        c->index_ = -1;
        free_.push_back(c);
        // Erasing moves the next cell into slot k, so k advances just for cells that stay.
        live_.erase(live_.begin() + long(k));
    }
    for (int i = 0; i < cellCount(); ++i) {
        if (!inView(i) || cellAtIndex(i)) continue;
        Ref<TableCell> cell = dataSource_->cellAt(*this, i);
        pending_.clear();
        if (!cell) continue;
        // A data source may return a cell that still waits in free_; left there, it could be
        // handed out for a second row.
        free_.erase(std::remove_if(free_.begin(), free_.end(), [&](const Ref<TableCell>& f) { return f.get() == cell.get(); }),
                    free_.end());
        if (cell->parent()) cell->removeFromParent(false);
        cell->index_ = i;
        cell->setAnchor(0, 0);
        cell->setSize(Size(cellWidths_[std::size_t(i)], cellSizes_[std::size_t(i)]));
        // Tops count down from the content's top, positions up from its bottom: a row at 100, 50
        // high, in content of 1000 sits at 850.
        cell->setPosition(0, contentHeight_ - cellTops_[std::size_t(i)] - cellSizes_[std::size_t(i)]);
        container_->addChild(cell);
        live_.push_back(cell);
    }
}

// The lower bound is included and the upper is not, so a shared edge belongs to the lower row. A
// point in no row gives -1, which no live cell carries.
int TableView::cellIndexAt(Vec2 world) const {
    Vec2 p = container_->toLocal(world);
    float fromTop = contentHeight_ - p.y;
    for (int i = 0; i < cellCount(); ++i) {
        float t = cellTops_[std::size_t(i)];
        if (fromTop >= t && fromTop < t + cellSizes_[std::size_t(i)]) return i;
    }
    return -1;
}

}  // namespace eng
