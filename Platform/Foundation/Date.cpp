/*
 * Seconds become whole microseconds through rounding and clamping, and dates become text through
 * ICU. Formatting converts the pattern and time zone to UTF-16, opens a formatter for this one
 * call, formats, and converts the result back to UTF-8. Each ICU step checks its status, and a
 * failure yields an empty string.
 */
#include "Platform/Foundation/Date.h"

#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Platform/Foundation/RunLoop.h"

namespace ns {

namespace {
// About 292 000 years either way: far beyond any date or interval in use, and safe to add and subtract.
constexpr Microseconds kClockLimit = std::numeric_limits<Microseconds>::max() / 1024;
}  // namespace

Microseconds microsecondsFromSeconds(TimeInterval seconds) {
    // Tested first because NaN fails both range comparisons and casting it to an integer is
    // undefined.
    if (std::isnan(seconds)) return 0;
    const double micros = std::round(seconds * 1e6);
    // Clamped before the cast, as converting an out-of-range double to an integer is undefined;
    // infinity ends here too.
    if (micros >= static_cast<double>(kClockLimit)) return kClockLimit;
    if (micros <= -static_cast<double>(kClockLimit)) return -kClockLimit;
    return static_cast<Microseconds>(micros);
}

TimeInterval secondsFromMicroseconds(Microseconds micros) {
    return static_cast<double>(micros) / 1e6;
}

Date Date::now() {
    return RunLoop::main().currentDate();
}

DateFormatter::DateFormatter(std::string pattern, std::optional<std::string> timeZoneId)
    : pattern_(std::move(pattern)), timeZoneId_(std::move(timeZoneId)) {}

namespace {
bool toUtf16(const std::string &text, std::vector<UChar> &out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // With no buffer this only measures: the overflow status is expected and length receives the
    // size needed.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    // The extra unit holds the terminating null that udat_open relies on when given length -1.
    out.assign(static_cast<size_t>(length) + 1, 0);
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length + 1, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status);
}
}  // namespace

std::string DateFormatter::string(Date date) const {
    if (pattern_.size() > 1024) return {};
    std::vector<UChar> pattern;
    std::vector<UChar> zone;
    if (!toUtf16(pattern_, pattern)) return {};
    if (timeZoneId_ && !toUtf16(*timeZoneId_, zone)) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
            udat_open(UDAT_PATTERN, UDAT_PATTERN, nullptr, timeZoneId_ ? zone.data() : nullptr, -1,
                      pattern.data(), -1, &status),
            &udat_close);
    if (U_FAILURE(status) || !format) return {};
    // UDate counts milliseconds as a double, so 1500 microseconds become 1.5.
    const UDate when = static_cast<UDate>(date.microsecondsSince1970()) / 1000.0;
    std::vector<UChar> out(64);
    status = U_ZERO_ERROR;
    int32_t length =
            udat_format(format.get(), when, out.data(), static_cast<int32_t>(out.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(length) + 1, 0);
        status = U_ZERO_ERROR;
        length = udat_format(format.get(), when, out.data(), static_cast<int32_t>(out.size()), nullptr,
                             &status);
    }
    if (U_FAILURE(status)) return {};
    // One UTF-16 unit takes at most three UTF-8 bytes, so 10 units get 31 bytes with the null.
    std::string result(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), static_cast<int32_t>(result.size()), &written, out.data(), length, &status);
    if (U_FAILURE(status)) return {};
    result.resize(static_cast<size_t>(written));
    return result;
}

}  // namespace ns
