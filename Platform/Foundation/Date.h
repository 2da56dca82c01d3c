#pragma once

// Points in time and their formatting. Time is kept in integer microseconds so that sums of the intervals
// the keyboard uses (0.43 s + 0.07 s) are exact.

#include <cstdint>
#include <optional>
#include <string>

namespace ns {

// Seconds, the unit of every interval at this layer's interface.
using TimeInterval = double;
using Microseconds = std::int64_t;

// Converts seconds to whole microseconds, rounding to the nearest; NaN gives 0 and values out of range
// (infinities included) are clamped to about 292 000 years, so that no interval can overflow the clock.
Microseconds microsecondsFromSeconds(TimeInterval seconds);
TimeInterval secondsFromMicroseconds(Microseconds micros);

class Date {
  public:
    Date() = default;
    static Date fromMicrosecondsSince1970(Microseconds micros) { return Date(micros); }
    static Date fromSecondsSince1970(TimeInterval seconds) { return Date(microsecondsFromSeconds(seconds)); }
    // The current date from the main run loop's clock: real by default, manual in tests.
    static Date now();

    Microseconds microsecondsSince1970() const { return micros_; }
    TimeInterval timeIntervalSince1970() const { return secondsFromMicroseconds(micros_); }
    TimeInterval timeIntervalSince(Date other) const {
        return secondsFromMicroseconds(micros_ - other.micros_);
    }
    Date addingTimeInterval(TimeInterval seconds) const {
        return Date(micros_ + microsecondsFromSeconds(seconds));
    }

    friend bool operator==(Date a, Date b) { return a.micros_ == b.micros_; }
    friend bool operator<(Date a, Date b) { return a.micros_ < b.micros_; }

  private:
    explicit Date(Microseconds micros) : micros_(micros) {}
    Microseconds micros_ = 0;
};

// Formats dates with a fixed pattern in the platform's pattern language ("dd:MM:YYYY": day, month, and the
// week-based year). The default locale and time zone are the process's; a time zone id can be given.
class DateFormatter {
  public:
    explicit DateFormatter(std::string pattern, std::optional<std::string> timeZoneId = std::nullopt);
    // The formatted date; the empty string when the pattern or the time zone cannot be used.
    std::string string(Date date) const;

  private:
    std::string pattern_;
    std::optional<std::string> timeZoneId_;
};

}  // namespace ns
