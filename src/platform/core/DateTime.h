#pragma once
// Calendar time in UTC as a count of 100 ns ticks since 0001-01-01 00:00:00
// (proleptic Gregorian calendar). The zero value is that first instant of
// year 1 and reads as "long ago". Valid range: years 1 to 9999; arithmetic
// that would leave it clamps to the ends.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ri {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

// A signed duration in ticks.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // From a count of units; rounded to the nearest tick, clamped to the int64 range.
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return double(ticks_) / double(kTicksPerSecond); }
  double TotalMinutes() const { return double(ticks_) / double(kTicksPerMinute); }
  double TotalHours() const { return double(ticks_) / double(kTicksPerHour); }
  double TotalMilliseconds() const { return double(ticks_) / double(kTicksPerMillisecond); }

  // Sums and differences saturate at the int64 range instead of overflowing.
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t r;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &r)) r = b.ticks_ > 0 ? INT64_MAX : INT64_MIN;
    return TimeSpan(r);
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t r;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r)) r = b.ticks_ < 0 ? INT64_MAX : INT64_MIN;
    return TimeSpan(r);
  }
  friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(a.ticks_ == INT64_MIN ? INT64_MAX : -a.ticks_); }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Clamped to [0, kMaxTicks].
  static constexpr DateTime FromTicks(int64_t ticks) {
    return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
  }
  // The given UTC calendar instant; fractionTicks is 0..9'999'999 within the
  // second. Returns false (out untouched) for an impossible date or time.
  static bool FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                        DateTime& out);
  // Convenience for fixed times: an impossible date gives the zero value.
  static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Seconds since 1970-01-01 UTC.
  static DateTime FromUnixSeconds(double s);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr bool IsZero() const { return ticks_ == 0; }

  struct Parts {
    int year, month, day, hour, minute, second;
    int64_t fractionTicks;  // 0..9'999'999
  };
  Parts Split() const;

  // "YYYY-MM-DDTHH:MM:SS.fffffffZ" (7 fraction digits), read back exactly by Parse.
  std::string ToRoundTripText() const;

  // Lenient reading of a UTC date-time text. Accepts, with surrounding
  // spaces: "YYYY-MM-DD", then optionally 'T' or spaces and "HH:MM" or
  // "HH:MM:SS", an optional fraction ('.' or ',' and any number of digits,
  // digits past the seventh are dropped), and an optional zone: 'Z', "UTC"
  // or an offset "+HH:MM" / "+HHMM" / "+HH" (converted to UTC). Text without
  // a zone is taken as UTC. Returns false and leaves out untouched on
  // anything else, including impossible dates such as 2023-02-29.
  static bool Parse(std::string_view text, DateTime& out);

  friend DateTime operator+(DateTime t, TimeSpan d) { return Add(t, d.Ticks()); }
  friend DateTime operator-(DateTime t, TimeSpan d) { return Add(t, (-d).Ticks()); }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  static DateTime Add(DateTime t, int64_t d);
  int64_t ticks_ = 0;
};

// The current UTC time. Tests (and headless runs) replace it with a function
// of their own; an empty function restores the system clock.
class UtcClock {
 public:
  static DateTime Now();
  static void SetOverride(std::function<DateTime()> now);

  // Fixes Now() to a settable time while it lives, then restores the previous clock.
  class Fixed {
   public:
    explicit Fixed(DateTime now);
    ~Fixed();
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan d) { now_ = now_ + d; }

   private:
    DateTime now_;
    std::function<DateTime()> previous_;
  };

 private:
  friend class Fixed;
  static std::function<DateTime()> Exchange(std::function<DateTime()> now);
};

// A span as "mm:ss": whole minutes (at least two digits; an hour is "60:00")
// and whole seconds, both truncated. A negative span shows "00:00".
std::string FormatMinSec(TimeSpan span);

}  // namespace ri
