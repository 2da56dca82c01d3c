// The queues' heap steps against the standard library's: element for element the same heap after
// every step, under orders that are not strict weak orders as well as under ones that are.
#include "libDict/suggest/core/session/binary_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace vocabrix {
namespace {

struct Item {
    float cost;
    int id;
    bool operator==(const Item &other) const { return cost == other.cost && id == other.id; }
};

// Like the node queues' order: costs within a tolerance count as equal and the id decides, which is
// not transitive. `tolerance` 0 gives an ordinary total order.
struct TolerantLess {
    float tolerance;
    bool operator()(const Item &a, const Item &b) const {
        const float diff = b.cost - a.cost;
        if (diff > tolerance) return true;
        if (diff < -tolerance) return false;
        return a.id < b.id;
    }
};

TEST(BinaryHeapTest, StepsLeaveTheSameHeapAsTheStandardFunctions) {
    struct Case {
        const char *name;
        float tolerance;
        float costStep;  // costs are multiples of it, so that many fall within the tolerance
    };
    const std::vector<Case> cases = {
            {"total order", 0.0f, 0.25f},
            {"tolerant order, near costs", 0.001f, 0.0004f},
            {"tolerant order, equal costs", 0.001f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TolerantLess less{c.tolerance};
        std::mt19937 random(20240611u);
        std::vector<Item> ours;
        std::vector<Item> standard;
        int nextId = 0;
        for (int step = 0; step < 20000; ++step) {
            const bool push = ours.empty() || ours.size() < 3 || random() % 3 != 0;
            if (push && ours.size() < 300) {
                const Item item{c.costStep * static_cast<float>(random() % 40), nextId++};
                ours.push_back(item);
                standard.push_back(item);
                BinaryHeap::push(ours.data(), static_cast<std::ptrdiff_t>(ours.size()), less);
                std::push_heap(standard.begin(), standard.end(), less);
            } else {
                BinaryHeap::pop(ours.data(), static_cast<std::ptrdiff_t>(ours.size()), less);
                std::pop_heap(standard.begin(), standard.end(), less);
                ours.pop_back();
                standard.pop_back();
            }
            ASSERT_EQ(ours, standard) << "after step " << step;
        }
    }
}

TEST(BinaryHeapTest, EmptyAndSingleElementHeapsAreLeftAlone) {
    const TolerantLess less{0.0f};
    std::vector<Item> items = {{1.0f, 1}};
    BinaryHeap::pop(items.data(), 0, less);
    BinaryHeap::push(items.data(), 0, less);
    BinaryHeap::pop(items.data(), 1, less);
    BinaryHeap::push(items.data(), 1, less);
    EXPECT_EQ(items, (std::vector<Item>{{1.0f, 1}}));
}

}  // namespace
}  // namespace vocabrix
