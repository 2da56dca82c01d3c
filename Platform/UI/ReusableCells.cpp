/*
 * Hands out waiting views before building new ones; the identifier stamped on a new view later
 * decides which list it returns to.
 */
#include "Platform/UI/ReusableCells.h"

#include <algorithm>

namespace ui {

std::shared_ptr<ReusableView> CellPool::dequeue(const std::string &identifier) {
    auto factory = factories_.find(identifier);
    if (factory == factories_.end()) {
        return nullptr;
    }
    auto &list = waiting_[identifier];
    if (!list.empty()) {
        auto view = list.back();
        list.pop_back();
        view->prepareForReuse();
        return view;
    }
    // An empty factory, or one that returns null, gives null.
    auto view = factory->second ? factory->second() : nullptr;
    if (view) {
        view->reuseIdentifier_ = identifier;
    }
    return view;
}

void CellPool::enqueue(const std::shared_ptr<ReusableView> &view) {
    if (!view || view->reuseIdentifier_.empty()) {
        return;
    }
    auto &list = waiting_[view->reuseIdentifier_];
    // A view queued twice could be handed out for two cells at once.
    if (std::find(list.begin(), list.end(), view) == list.end()) {
        list.push_back(view);
    }
}

std::size_t CellPool::waiting(const std::string &identifier) const {
    auto it = waiting_.find(identifier);
    return it == waiting_.end() ? 0 : it->second.size();
}

}  // namespace ui
