#include "libDict/utils/time_keeper.h"

#include <cstdint>
#include <ctime>

namespace vocabrix {

int TimeKeeper::sCurrentTime = 0;
bool TimeKeeper::sSetForTesting = false;

void TimeKeeper::setCurrentTime() {
    if (sSetForTesting) {
        return;
    }
    // Timestamps are stored as 32-bit values; keep the low 32 bits (modular since C++20).
    sCurrentTime = static_cast<int>(static_cast<std::int64_t>(std::time(nullptr)));
}

void TimeKeeper::startTestModeWithForceCurrentTime(const int currentTime) {
    sCurrentTime = currentTime;
    sSetForTesting = true;
}

void TimeKeeper::stopTestMode() {
    sSetForTesting = false;
}

}  // namespace vocabrix
