/*
 * Keeps a tree of layers, their animations and a stack of transaction levels as plain data.
 * Parents hold their children by shared pointer while children point back with a raw pointer, so
 * insertion, removal and destruction each update the links. Transaction state is separate from the
 * tree and kept per thread, with one flag for each begin not yet committed.
 */
#include "Platform/UI/Layer.h"

#include <algorithm>
#include <cmath>

namespace ca {

Layer::~Layer() {
    // Sublayers may outlive this layer through other owners, so their raw back pointers are
    // cleared here.
    for (const auto &sub : sublayers_) {
        sub->superlayer_ = nullptr;
    }
}

bool Layer::isSelfOrAncestor(const Layer *layer) const {
    for (const Layer *l = this; l != nullptr; l = l->superlayer_) {
        if (l == layer) {
            return true;
        }
    }
    return false;
}

void Layer::addSublayer(const std::shared_ptr<Layer> &layer) {
    insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer> &layer, std::size_t index) {
    // Refusing the layer itself or an ancestor prevents a cycle of owning pointers.
    if (!layer || isSelfOrAncestor(layer.get())) {
        return;
    }
    // The caller's reference may be an element of the old parent's list, which the removal erases;
    // the copy keeps the layer alive.
    const std::shared_ptr<Layer> keep = layer;
    keep->removeFromSuperlayer();
    // Clamped after the removal, which can shrink this very list: re-adding one of three sublayers
    // passes index 3, but 2 remain, so it goes in at 2.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = this;
}

void Layer::removeFromSuperlayer() {
    Layer *parent = superlayer_;
    if (!parent) {
        return;
    }
    superlayer_ = nullptr;
    auto &list = parent->sublayers_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto &p) { return p.get() == this; });
    if (it != list.end()) {
        std::shared_ptr<Layer> keep = *it;  // this layer may be owned only by its superlayer
        list.erase(it);
    }
}

std::vector<std::shared_ptr<Layer>> Layer::sublayersInDrawingOrder() const {
    std::vector<std::shared_ptr<Layer>> out = sublayers_;
    // A NaN z-position would break the sort's ordering contract; it sorts as 0.
    const auto z = [](const Layer &layer) { return std::isnan(layer.zPosition) ? 0.0 : layer.zPosition; };
    std::stable_sort(out.begin(), out.end(), [&](const auto &a, const auto &b) { return z(*a) < z(*b); });
    return out;
}

void Layer::addAnimation(const BasicAnimation &animation, const std::string &key) {
    animations_[key] = animation;
}

const BasicAnimation *Layer::animation(const std::string &key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second;
}

void Layer::removeAnimation(const std::string &key) {
    animations_.erase(key);
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto &entry : animations_) {
        keys.push_back(entry.first);
    }
    return keys;
}

namespace {
struct TransactionState {
    std::vector<bool> levels;
    std::size_t begins = 0;
};
thread_local TransactionState transactions;
}  // namespace

void Transaction::begin() {
    // A new level starts with its flag off, whatever the outer level says; the outer flag counts
    // again after the commit.
    transactions.levels.push_back(false);
    ++transactions.begins;
}

void Transaction::commit() {
    if (!transactions.levels.empty()) {
        transactions.levels.pop_back();
    }
}

void Transaction::setDisableActions(bool disable) {
    if (!transactions.levels.empty()) {
        transactions.levels.back() = disable;
    }
}

bool Transaction::disableActions() {
    return !transactions.levels.empty() && transactions.levels.back();
}
std::size_t Transaction::depth() {
    return transactions.levels.size();
}
std::size_t Transaction::beginCount() {
    return transactions.begins;
}
void Transaction::resetForTesting() {
    transactions = TransactionState{};
}

}  // namespace ca
