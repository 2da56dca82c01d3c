// Costs of the edit operations between two code-point strings, for the generic edit distance.
#pragma once

namespace vocabrix {

class EditDistancePolicy {
  public:
    virtual float getSubstitutionCost(int index0, int index1) const = 0;
    virtual float getDeletionCost(int index0, int index1) const = 0;
    virtual float getInsertionCost(int index0, int index1) const = 0;
    virtual bool allowTransposition(int index0, int index1) const = 0;
    virtual float getTranspositionCost(int index0, int index1) const = 0;
    virtual int getString0Length() const = 0;
    virtual int getString1Length() const = 0;

  protected:
    EditDistancePolicy() = default;
    virtual ~EditDistancePolicy() = default;

  public:
    EditDistancePolicy(const EditDistancePolicy &) = delete;
    EditDistancePolicy &operator=(const EditDistancePolicy &) = delete;
};

}  // namespace vocabrix
