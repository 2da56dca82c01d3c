// The forgetting-curve record of a word or n-gram: when it was last used, its level and the
// uses counted towards the next level.
#pragma once

#include "libDict/defines.h"

namespace vocabrix {

class HistoricalInfo {
  public:
    // The empty record: no timestamp, level 0, count 0.
    HistoricalInfo() = default;
    HistoricalInfo(const int timestamp, const int level, const int count)
        : mTimestamp(timestamp), mLevel(level), mCount(count) {}

    // A record is valid when it carries a time; 0 is a real time (the epoch).
    bool isValid() const { return mTimestamp != NO_TIMESTAMP; }

    int getTimeStamp() const { return mTimestamp; }
    int getLevel() const { return mLevel; }
    int getCount() const { return mCount; }

  private:
    int mTimestamp = NO_TIMESTAMP;
    int mLevel = 0;
    int mCount = 0;
};

}  // namespace vocabrix
