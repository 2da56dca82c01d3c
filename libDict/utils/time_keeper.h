// The engine clock: one process-wide snapshot of the wall-clock time in whole seconds.
//
// The facade stamps it once at the start of every dictionary call (setCurrentTime) and everything
// below reads the stamp (peekCurrentTime), so one call sees one consistent "now". The values are
// unsynchronised: the engine's caller serialises calls. A test mode pins the clock.
#pragma once

namespace vocabrix {

class TimeKeeper {
  public:
    TimeKeeper() = delete;

    // Takes a new snapshot from the system clock (truncated to 32 bits); does nothing in test mode.
    static void setCurrentTime();
    // The snapshot; 0 before the first setCurrentTime.
    static int peekCurrentTime() { return sCurrentTime; }
    // Pins the clock to the given time until stopTestMode.
    static void startTestModeWithForceCurrentTime(int currentTime);
    // Leaves test mode; the pinned time stays until the next setCurrentTime.
    static void stopTestMode();

  private:
    static int sCurrentTime;
    static bool sSetForTesting;
};

}  // namespace vocabrix
