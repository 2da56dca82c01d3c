// One-dimensional normal density, evaluated in single precision.
#pragma once

#include <cmath>

#include "libDict/suggest/core/layout/geometry_utils.h"

namespace vocabrix {

// Evaluates a normal density with mean u and deviation sigma. The constructor computes both
// factors that depend on sigma alone, so a query costs one exponential and a few multiplications.
// Sigma must not be 0, since both factors divide by its square.
class NormalDistribution {
  public:
    NormalDistribution(const float u, const float sigma)
        : mU(u),
          mPreComputedNonExpPart(1.0f /
                                 sqrtf(2.0f * GeometryUtils::PI_FLOAT * GeometryUtils::SQUARE_FLOAT(sigma))),
          mPreComputedExponentPart(-1.0f / (2.0f * GeometryUtils::SQUARE_FLOAT(sigma))) {}

    float getProbabilityDensity(const float x) const {
        const float shiftedX = x - mU;
        return mPreComputedNonExpPart *
               expf(mPreComputedExponentPart * GeometryUtils::SQUARE_FLOAT(shiftedX));
    }

  private:
    float mU;                        // mean
    float mPreComputedNonExpPart;    // 1 / sqrt(2πσ²)
    float mPreComputedExponentPart;  // -1 / (2σ²)
};

}  // namespace vocabrix
