// A vertically scrolling list of cells, filled from the top.
//
// The table asks its data source for the number of cells, each cell's size
// and, for the cells in view, the cell itself; cells scrolled out of view are
// kept for reuse and handed back by dequeueCell(). The cells live in the
// content layer (container()), a child of the table: fading that layer fades
// the list. Dragging scrolls within the content, and so does the wheel over
// the view; a touch that ends without dragging tells the delegate which cell
// was touched.
//
// The table is anchored at its bottom-left corner; its size is the view size.
#pragma once

#include <eng/Node.h>

#include <vector>

namespace eng {

class TableView;

class TableCell : public Node {
public:
    static Ref<TableCell> create();
    // The index the cell currently shows, -1 while it waits for reuse.
    int index() const { return index_; }

private:
    friend class TableView;
    int index_ = -1;
};

class TableDataSource {
public:
    virtual ~TableDataSource() = default;
    virtual int cellCount(TableView& table) = 0;
    virtual Size cellSize(TableView& table, int index) = 0;
    // A cell for the index: table.dequeueCell() or a new TableCell.
    virtual TableCell* cellAt(TableView& table, int index) = 0;
};

class TableDelegate {
public:
    virtual ~TableDelegate() = default;
    virtual void cellTouched(TableView& table, TableCell& cell) = 0;
};

class TableView : public Node {
public:
    // The data source and delegate are not owned and must outlive the table
    // (they usually are the view that holds the table).
    static Ref<TableView> create(TableDataSource* dataSource, Size viewSize);
    void setDataSource(TableDataSource* ds) { dataSource_ = ds; }
    void setDelegate(TableDelegate* d) { delegate_ = d; }

    // Asks the data source again for everything and scrolls to the top.
    void reloadData();
    // A cell that left the view, ready for reuse, or null.
    TableCell* dequeueCell();
    // The cell showing index, or null when it is not in view.
    TableCell* cellAtIndex(int index) const;
    int cellCount() const { return int(cellSizes_.size()); }
    // Cells currently in the content layer.
    std::size_t liveCellCount() const { return live_.size(); }

    void setViewSize(Size s);
    Size viewSize() const { return size(); }
    // The content layer holding the cells.
    Layer* container() const { return container_; }
    float contentHeight() const { return contentHeight_; }
    // 0 shows the first cell at the top; up to maxScrollOffset().
    void setScrollOffset(float offset);
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;

    bool clipsChildren() const override { return true; }

private:
    TableView();
    void layoutContainer();
    void updateVisibleCells();
    int cellIndexAt(Vec2 world) const;

    TableDataSource* dataSource_ = nullptr;
    TableDelegate* delegate_ = nullptr;
    Ref<Layer> container_;
    std::vector<float> cellSizes_;     // heights
    std::vector<float> cellWidths_;
    std::vector<float> cellTops_;      // distance of each cell's top from the content top
    float contentHeight_ = 0;
    float offset_ = 0;
    std::vector<Ref<TableCell>> live_;
    std::vector<Ref<TableCell>> free_;
    std::vector<Ref<TableCell>> pending_;  // dequeued, not yet placed
    bool dragging_ = false;
};

}  // namespace eng
