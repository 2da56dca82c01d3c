// The two binary-heap steps the node queues use, with the exact behaviour of std::push_heap and
// std::pop_heap: the same comparisons in the same order, the same moves, so a heap holds its elements
// in the same places as with the standard functions. That matters because the queues' order is not a
// strict weak order (costs within 1e-6 count as equal, which is not transitive), and with such an
// order which element ends on top depends on the comparisons made. Written out so that the choice
// between two children is arithmetic rather than a branch the processor must guess: the queues spend
// much of a search in these steps, and the outcome of each comparison is close to random.
//
// `less(a, b)` plays the part of the standard functions' comparator: every element of the heap is not
// less than its two children, so the first is the greatest under a strict weak order.
#pragma once

#include <cstddef>
#include <utility>

namespace vocabrix {

class BinaryHeap {
  public:
    BinaryHeap() = delete;

    // std::push_heap(first, first + size, less): the last of the `size` elements joins the heap made
    // by the others.
    template <typename T, typename Less>
    static void push(T *const first, const std::ptrdiff_t size, const Less &less) {
        if (size <= 0) {
            return;
        }
        T value = std::move(first[size - 1]);
        siftUp(first, size - 1, 0, std::move(value), less);
    }

    // std::pop_heap(first, first + size, less): the first element moves to the end, and the other
    // `size` - 1 elements make a heap again.
    template <typename T, typename Less>
    static void pop(T *const first, const std::ptrdiff_t size, const Less &less) {
        if (size <= 1) {
            return;
        }
        const std::ptrdiff_t length = size - 1;
        T value = std::move(first[length]);
        first[length] = std::move(first[0]);
        adjust(first, length, std::move(value), less);
    }

  private:
    template <typename T, typename Less>
    static void siftUp(T *const first, std::ptrdiff_t holeIndex, const std::ptrdiff_t topIndex, T value,
                       const Less &less) {
        std::ptrdiff_t parent = (holeIndex - 1) / 2;
        while (holeIndex > topIndex && less(first[parent], value)) {
            first[holeIndex] = std::move(first[parent]);
            holeIndex = parent;
            parent = (holeIndex - 1) / 2;
        }
        first[holeIndex] = std::move(value);
    }

    // The hole at the top goes down to a leaf, always to the child the other is less than, and
    // `value` then rises from there.
    template <typename T, typename Less>
    static void adjust(T *const first, const std::ptrdiff_t length, T value, const Less &less) {
        std::ptrdiff_t holeIndex = 0;
        std::ptrdiff_t secondChild = 0;
        while (secondChild < (length - 1) / 2) {
            secondChild = 2 * (secondChild + 1);
            secondChild -= static_cast<std::ptrdiff_t>(less(first[secondChild], first[secondChild - 1]));
            first[holeIndex] = std::move(first[secondChild]);
            holeIndex = secondChild;
        }
        if ((length & 1) == 0 && secondChild == (length - 2) / 2) {
            secondChild = 2 * (secondChild + 1);
            first[holeIndex] = std::move(first[secondChild - 1]);
            holeIndex = secondChild - 1;
        }
        siftUp(first, holeIndex, 0, std::move(value), less);
    }
};

}  // namespace vocabrix
