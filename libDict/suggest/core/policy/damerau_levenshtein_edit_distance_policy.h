// Edit costs that treat letters equal up to case and accents; a swap of two adjacent letters
// counts as one edit.
#pragma once

#include "libDict/suggest/core/policy/edit_distance_policy.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

// Compares two code-point strings position by position for an edit-distance calculation, which
// passes in zero-based index pairs and reads back costs. Letters go through
// CharUtils::toBaseLowerCase before each comparison, so substitution and transposition agree on
// which letters are equal. Insertion and deletion cost a flat 1 wherever they happen. The object
// holds only the borrowed arrays and their lengths.
class DamerauLevenshteinEditDistancePolicy : public EditDistancePolicy {
  public:
    // Keeps the two arrays by pointer: they must outlive the policy.
    DamerauLevenshteinEditDistancePolicy(const int *const string0, const int length0,
                                         const int *const string1, const int length1)
        : mString0(string0), mString0Length(length0), mString1(string1), mString1Length(length1) {}
    ~DamerauLevenshteinEditDistancePolicy() override = default;

    // Neither index is checked here, so both must lie inside their strings.
    float getSubstitutionCost(const int index0, const int index1) const override {
        const int c0 = CharUtils::toBaseLowerCase(mString0[index0]);
        const int c1 = CharUtils::toBaseLowerCase(mString1[index1]);
        return (c0 == c1) ? 0.0f : 1.0f;
    }

    float getDeletionCost(const int, const int) const override { return 1.0f; }

    float getInsertionCost(const int, const int) const override { return 1.0f; }

    bool allowTransposition(const int index0, const int index1) const override {
        // A swap needs a letter before each index; without this test, index 0 would read in front
        // of the array.
        if (index0 < 1 || index1 < 1) {
            return false;
        }
        const int c0 = CharUtils::toBaseLowerCase(mString0[index0]);
        const int c1 = CharUtils::toBaseLowerCase(mString1[index1]);
        const int prevC0 = CharUtils::toBaseLowerCase(mString0[index0 - 1]);
        const int prevC1 = CharUtils::toBaseLowerCase(mString1[index1 - 1]);
        return c0 == prevC1 && c1 == prevC0;
    }

    // For "ab" against "ba" at indices 1 and 1, 'b' differs from 'a', so the swap costs 1. If the
    // swapped letters are equal, it costs 0.
    float getTranspositionCost(const int index0, const int index1) const override {
        return getSubstitutionCost(index0, index1);
    }

    int getString0Length() const override { return mString0Length; }
    int getString1Length() const override { return mString1Length; }

  private:
    const int *const mString0;
    const int mString0Length;
    const int *const mString1;
    const int mString1Length;
};

}  // namespace vocabrix
