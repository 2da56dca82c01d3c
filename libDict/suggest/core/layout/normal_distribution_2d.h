// Two-dimensional normal density with independent deviations along axes turned by theta: the
// gesture path lays the x axis along the direction of travel.
#pragma once

#include <cmath>

#include "libDict/suggest/core/layout/normal_distribution.h"

namespace vocabrix {

class NormalDistribution2D {
  public:
    NormalDistribution2D(const float uX, const float sigmaX, const float uY, const float sigmaY,
                         const float theta)
        : mXDistribution(0.0f, sigmaX),
          mYDistribution(0.0f, sigmaY),
          mUX(uX),
          mUY(uY),
          mSinTheta(sinf(theta)),
          mCosTheta(cosf(theta)) {}

    float getProbabilityDensity(const float x, const float y) const {
        // Rotate the offset from the mean into the distribution's own axes.
        const float shiftedX = x - mUX;
        const float shiftedY = y - mUY;
        const float rotatedShiftedX = mCosTheta * shiftedX + mSinTheta * shiftedY;
        const float rotatedShiftedY = -mSinTheta * shiftedX + mCosTheta * shiftedY;
        return mXDistribution.getProbabilityDensity(rotatedShiftedX) *
               mYDistribution.getProbabilityDensity(rotatedShiftedY);
    }

  private:
    NormalDistribution mXDistribution;
    NormalDistribution mYDistribution;
    float mUX;
    float mUY;
    float mSinTheta;
    float mCosTheta;
};

}  // namespace vocabrix
