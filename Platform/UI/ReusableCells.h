#pragma once

// What table and collection views share: index paths, reusable cells, the reuse pool, and the bookkeeping
// of which cells are on screen.
//
// Reuse. Cell classes are registered by reuse identifier. `dequeue` hands out a cell that has left the
// screen (after its `prepareForReuse()`), or a new one; an identifier that was never registered gives none.
// A cell that leaves the screen is taken out of its superview and waits in the pool for its identifier.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/View.h"

namespace ui {

struct IndexPath {
    int section = 0;
    int item = 0;
    int row() const { return item; }
    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    static IndexPath forItem(int item, int section) { return IndexPath{section, item}; }
    friend bool operator==(const IndexPath &, const IndexPath &) = default;
    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
};

class ReusableView : public View {
  public:
    explicit ReusableView(cg::Rect frame = {}) : View(frame) {}
    const std::string &reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}

  private:
    friend class CellPool;
    std::string reuseIdentifier_;
};

// Registered factories and cells waiting for reuse, by identifier.
class CellPool {
  public:
    using Factory = std::function<std::shared_ptr<ReusableView>()>;
    void registerFactory(const std::string &identifier, Factory factory) {
        factories_[identifier] = std::move(factory);
    }
    bool isRegistered(const std::string &identifier) const { return factories_.count(identifier) != 0; }
    std::shared_ptr<ReusableView> dequeue(const std::string &identifier);
    void enqueue(const std::shared_ptr<ReusableView> &view);
    std::size_t waiting(const std::string &identifier) const;

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<ReusableView>>> waiting_;
};

// The cells of one view: the pool they come from and go back to, and those on screen by index path.
template <typename Cell>
class ReusableCells {
  public:
    using Frames = std::map<IndexPath, cg::Rect>;

    template <typename Concrete>
    void registerClass(const std::string &identifier) {
        pool_.registerFactory(identifier, [] { return make<Concrete>(); });
    }
    void registerCell(const std::string &identifier, std::function<std::shared_ptr<Cell>()> factory) {
        pool_.registerFactory(identifier, [factory = std::move(factory)]() -> std::shared_ptr<ReusableView> {
            return factory ? factory() : nullptr;
        });
    }
    std::shared_ptr<Cell> dequeue(const std::string &identifier) {
        return std::dynamic_pointer_cast<Cell>(pool_.dequeue(identifier));
    }

    // The cells on screen.
    Cell *cellAt(IndexPath path) const {
        auto it = visible_.find(path);
        return it == visible_.end() ? nullptr : it->second.get();
    }
    std::optional<IndexPath> indexPathOf(const View *cell) const {
        for (const auto &[path, c] : visible_) {
            if (c.get() == cell) {
                return path;
            }
        }
        return std::nullopt;
    }
    std::vector<Cell *> cells() const {
        std::vector<Cell *> out;
        for (const auto &[path, cell] : visible_) {
            out.push_back(cell.get());
        }
        return out;
    }
    std::vector<IndexPath> indexPaths() const {
        std::vector<IndexPath> out;
        for (const auto &[path, cell] : visible_) {
            out.push_back(path);
        }
        return out;
    }

    // Marks the cell on screen at `path`, if there is one, as selected or not.
    void markSelected(std::optional<IndexPath> path, bool selected) {
        if (Cell *cell = path ? cellAt(*path) : nullptr) {
            cell->isSelected = selected;
        }
    }

    // Every cell on screen goes back to the pool.
    void recycleAll() {
        for (auto &[path, cell] : visible_) {
            retire(cell);
        }
        visible_.clear();
    }

    // Swaps the cell on screen at `path`, if there is one, for a fresh one from `make` placed at `frame`.
    template <typename Make>
    void remake(IndexPath path, cg::Rect frame, View &parent, Make make) {
        auto it = visible_.find(path);
        if (it == visible_.end()) {
            return;
        }
        auto old = it->second;
        visible_.erase(it);
        retire(old);
        if (std::shared_ptr<Cell> cell = make(path)) {
            visible_[path] = cell;
            cell->setFrame(frame);
            parent.addSubview(cell);
        }
    }

    // Recycles the cells whose path is no longer `valid` or whose frame has left `visibleRect`, then asks
    // `make` for the paths in `frames` that came into it. A path `make` gives no cell for stays empty.
    template <typename Valid, typename Make>
    void update(const Frames &frames, cg::Rect visibleRect, View &parent, Valid valid, Make make) {
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (!valid(it->first) || !cg::intersects(frameOf(frames, it->first), visibleRect)) {
                retire(it->second);
                it = visible_.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto &[path, rect] : frames) {
            if (!cg::intersects(rect, visibleRect) || visible_.count(path)) {
                continue;
            }
            if (std::shared_ptr<Cell> cell = make(path)) {
                visible_[path] = cell;
                parent.addSubview(cell);
            }
        }
    }

    // Moves every cell on screen to its frame.
    void place(const Frames &frames) {
        for (auto &[path, cell] : visible_) {
            cell->setFrame(frameOf(frames, path));
        }
    }

    // The frame of `path`; empty for a path that has none.
    static cg::Rect frameOf(const Frames &frames, IndexPath path) {
        auto it = frames.find(path);
        return it == frames.end() ? cg::Rect{} : it->second;
    }

    // The first path, in order, whose frame contains `point`.
    static std::optional<IndexPath> pathAt(const Frames &frames, cg::Point point) {
        for (const auto &[path, rect] : frames) {
            if (cg::contains(rect, point)) {
                return path;
            }
        }
        return std::nullopt;
    }

  private:
    void retire(const std::shared_ptr<Cell> &cell) {
        cell->removeFromSuperview();
        pool_.enqueue(cell);
    }

    CellPool pool_;
    std::map<IndexPath, std::shared_ptr<Cell>> visible_;
};

}  // namespace ui
