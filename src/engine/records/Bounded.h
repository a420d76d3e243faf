#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// Values from the server kept within bounds before the client uses them: a number becomes an
// integer only inside the integer's range (a cast of a double outside it is undefined), and a value
// quoted in a failure text or a log line is cut, so a hostile record cannot blow up a report.
namespace engine::records {

// A hundred years in seconds: a remaining time or an end time beyond it means "never".
inline constexpr double kNeverSeconds = 100 * 365.25 * 86400;

// Levels, counts and type numbers from the server: far inside 32 bits, so arithmetic on the result
// (a level + 1) cannot overflow either.
inline constexpr int64_t kLargestSmallInteger = 1'000'000'000;

// `value` truncated toward zero into [lowest, highest] (by default the integer's whole range); NaN
// gives 0 clamped into the range.
template <class Integer>
Integer clampedInteger(double value, Integer lowest = std::numeric_limits<Integer>::min(),
                       Integer highest = std::numeric_limits<Integer>::max()) {
    static_assert(std::is_integral_v<Integer>);
    if (std::isnan(value)) value = 0;
    // The bounds as doubles may round up past the integer's range (INT64_MAX becomes 2^63), so the
    // comparison is done before the conversion, never after it.
    if (value <= static_cast<double>(lowest)) return lowest;
    if (value >= static_cast<double>(highest)) return highest;
    return static_cast<Integer>(value);
}

// A level, a count or a type number: clampedInteger into ±kLargestSmallInteger.
inline int64_t smallInteger(double value) {
    return clampedInteger<int64_t>(value, -kLargestSmallInteger, kLargestSmallInteger);
}

// Seconds into ±kNeverSeconds (NaN is 0).
inline double clampedSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    return seconds < -kNeverSeconds ? -kNeverSeconds : seconds > kNeverSeconds ? kNeverSeconds : seconds;
}
// Whole seconds into ±kNeverSeconds.
inline int64_t wholeSeconds(double seconds) {
    return clampedInteger<int64_t>(std::floor(clampedSeconds(seconds)), -static_cast<int64_t>(kNeverSeconds),
                                   static_cast<int64_t>(kNeverSeconds));
}
inline bool isNever(double seconds) { return !(seconds < kNeverSeconds); }

// The most of a server value (an id, a field name, a path) that a failure text or a log line quotes,
// and the most of a whole failure text that reaches the log or an error report.
inline constexpr std::size_t kQuotedBytes = 200;
inline constexpr std::size_t kFailureTextBytes = 1024;

// The value as a failure text or a log line may quote it: whole when it fits `limit` bytes, otherwise
// its first bytes (never half a UTF-8 character) and "… (N bytes)". `wholeBytes` is N when `value` is
// already the head of a longer text.
std::string quoted(std::string_view value, std::size_t limit = kQuotedBytes, std::size_t wholeBytes = 0);

}  // namespace engine::records
