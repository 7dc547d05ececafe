/*
 * Converts between calendar dates, text and a count of ticks since 0001-01-01 UTC, and supplies
 * the current time. FromParts and Split go through a pair of inverse day-count functions, and
 * Parse ends in FromParts so that text gets the same range checks. UtcClock reads the system clock
 * unless an override is installed; the override is shared by the whole process and guarded by a
 * mutex.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include <fmt/format.h>

namespace ri {
namespace {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; FromParts tests it before calling this.
constexpr int DaysInMonth(int y, int m) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to y-m-d (proleptic Gregorian), y >= 1.
constexpr int64_t DaysFromCivil(int y, int m, int d) {
  // Shifts the year to start in March so the leap day is the last day.
  const int64_t yy = m <= 2 ? y - 1 : y;
  // The calendar repeats every 400 years, or 146097 days. With y at least 1, yy is never negative,
  // so the division rounds down as needed.
  const int64_t era = yy / 400;
  const int64_t yoe = yy - era * 400;
  const int64_t mp = m > 2 ? m - 3 : m + 9;
  // Months count from March as 0, and the fraction gives the days before each one: 31 for April,
  // 61 for May. For 0001-01-01, mp is 10 and doy 306, which the final subtraction brings to day 0.
  const int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 of this count is 0000-03-01; 0001-01-01 is day 306.
  return era * 146097 + doe - 306;
}

// Inverse of DaysFromCivil for days of 0 or more.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  const int64_t z = days + 306;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. The last term matters on the
  // final day of a cycle: 146096 becomes 145999 and gives year 399, where 146000 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// These stop the build if the day arithmetic and the tick constants disagree at the epoch, at the
// first day or at the last tick of year 9999.
static_assert(DaysFromCivil(1970, 1, 1) * kTicksPerDay == kUnixEpochTicks);
static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert((DaysFromCivil(9999, 12, 31) + 1) * kTicksPerDay - 1 == DateTime::kMaxTicks);

// Reads text for Parse, one field at a time.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  bool EatNoCase(std::string_view word) {
    // Nothing is consumed on a mismatch, so the caller can try another word. Only the text is
    // upper-cased, so word must be given in capitals.
    if (s_.size() - i_ < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
      char c = s_[i_ + k];
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (c != word[k]) return false;
    }
    i_ += word.size();
    return true;
  }
  bool IsDigit() const { return Peek() >= '0' && Peek() <= '9'; }
  // Exactly n digits.
  bool Digits(int n, int& value) {
    // On failure the digits already read stay consumed, so Parse gives up rather than trying
    // another form.
    value = 0;
    for (int k = 0; k < n; ++k) {
      if (!IsDigit()) return false;
      value = value * 10 + (s_[i_++] - '0');
    }
    return true;
  }
  void SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t') ++i_;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// A static inside a function is created on first use, so the clock also works while other static
// objects are being initialised.
std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}
std::function<DateTime()>& ClockOverride() {
  static std::function<DateTime()> f;
  return f;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
  const double t = std::round(s * double(kTicksPerSecond));
  if (std::isnan(t)) return TimeSpan(0);
  // The bound lies just under the int64 limit of about 9.223e18, so the cast below cannot
  // overflow; infinities end up here too.
  if (t >= 9.2e18) return TimeSpan(INT64_MAX);
  if (t <= -9.2e18) return TimeSpan(INT64_MIN);
  return TimeSpan(int64_t(t));
}

bool DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                         DateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return false;
  out = DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                 second * kTicksPerSecond + fractionTicks);
  return true;
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
  DateTime t;
  FromParts(year, month, day, hour, minute, second, 0, t);
  return t;
}

DateTime DateTime::FromUnixSeconds(double s) { return DateTime(kUnixEpochTicks) + TimeSpan::FromSeconds(s); }

DateTime DateTime::Add(DateTime t, int64_t d) {
  // t is within [0, kMaxTicks], so only a huge d can overflow.
  if (d > kMaxTicks - t.ticks_) return DateTime(kMaxTicks);
  // Comparing d with the room left, before adding, keeps the sum from overflowing. Results before
  // year 1 become tick 0.
  if (d < -t.ticks_) return DateTime(0);
  return DateTime(t.ticks_ + d);
}

DateTime::Parts DateTime::Split() const {
  Parts p{};
  CivilFromDays(ticks_ / kTicksPerDay, p.year, p.month, p.day);
  // Each remainder passes to the next smaller unit, so the order must run from hours down to
  // ticks.
  int64_t rest = ticks_ % kTicksPerDay;
  p.hour = int(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  p.minute = int(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  p.second = int(rest / kTicksPerSecond);
  p.fractionTicks = rest % kTicksPerSecond;
  return p;
}

std::string DateTime::ToRoundTripText() const {
  const Parts p = Split();
  // Seven fraction digits cover a whole tick, so Parse gets back exactly the same instant.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", p.year, p.month, p.day, p.hour, p.minute, p.second,
                     p.fractionTicks);
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
  Cursor c(text);
  c.SkipSpaces();
  int y, mo, d, h = 0, mi = 0, s = 0;
  int64_t frac = 0;
  if (!c.Digits(4, y) || !c.Eat('-') || !c.Digits(2, mo) || !c.Eat('-') || !c.Digits(2, d)) return false;

  bool hasTime = false;
  if (c.Eat('T') || c.Eat('t')) {
    hasTime = true;
  } else if (c.Peek() == ' ' || c.Peek() == '\t') {
    c.SkipSpaces();
    // A digit after the spaces starts a time; anything else is left for the zone check, so a date
    // followed by "UTC" is accepted.
    hasTime = c.IsDigit();
  }
  if (hasTime) {
    if (!c.Digits(2, h) || !c.Eat(':') || !c.Digits(2, mi)) return false;
    if (c.Eat(':')) {
      if (!c.Digits(2, s)) return false;
      if (c.Eat('.') || c.Eat(',')) {
        if (!c.IsDigit()) return false;
        // The first digit counts tenths of a second: ".25" adds 2,000,000 and 500,000 ticks. After
        // seven digits the scale is 0, so further digits are read but add nothing.
        int64_t scale = kTicksPerSecond / 10;
        while (c.IsDigit()) {
          int digit;
          c.Digits(1, digit);
          frac += digit * scale;
          scale /= 10;
        }
      }
    }
  }

  // Zone: none (UTC), Z, UTC/GMT, or a numeric offset.
  int64_t offsetTicks = 0;
  c.SkipSpaces();
  // The empty branch is intended: these names mean UTC and leave the offset at 0.
  if (c.Eat('Z') || c.Eat('z') || c.EatNoCase("UTC") || c.EatNoCase("GMT")) {
  } else if (hasTime && (c.Peek() == '+' || c.Peek() == '-')) {
    const int sign = c.Peek() == '-' ? -1 : 1;
    c.Eat(c.Peek());
    int oh, om = 0;
    if (!c.Digits(2, oh)) return false;
    // Accepts +hh, +hhmm and +hh:mm. For "10:00+02:00" the offset is two hours, and the instant is
    // 08:00 UTC.
    if (c.Eat(':')) {
      if (!c.Digits(2, om)) return false;
    } else if (c.IsDigit() && !c.Digits(2, om)) {
      return false;
    }
    if (oh > 14 || om > 59) return false;
    offsetTicks = sign * (oh * kTicksPerHour + om * kTicksPerMinute);
  }
  c.SkipSpaces();
  if (!c.AtEnd()) return false;

  DateTime local;
  if (!FromParts(y, mo, d, h, mi, s, frac, local)) return false;
  // local = utc + offset; an offset that carries the instant past year 1 or
  // 9999 makes the text unreadable rather than silently clamped.
  const int64_t utc = local.ticks_ - offsetTicks;
  if (utc < 0 || utc > kMaxTicks) return false;
  out = DateTime(utc);
  return true;
}

DateTime UtcClock::Now() {
  {
    std::lock_guard lock(ClockMutex());
    // The override runs with the mutex held, so it must not call Now, SetOverride or Exchange
    // itself: the mutex is not recursive.
    if (ClockOverride()) return ClockOverride()();
  }
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(since).count();
  return DateTime::FromTicks(kUnixEpochTicks + ticks);
}

void UtcClock::SetOverride(std::function<DateTime()> now) { Exchange(std::move(now)); }

std::function<DateTime()> UtcClock::Exchange(std::function<DateTime()> now) {
  std::lock_guard lock(ClockMutex());
  // After the swap, now holds the earlier override, which is handed back so that the caller can
  // restore it.
  std::swap(ClockOverride(), now);
  return now;
}

UtcClock::Fixed::Fixed(DateTime now) : now_(now) {
  // The installed function captures this, so it reads now_ from this very object until the
  // destructor puts the previous override back. Nested instances must end in reverse order of
  // creation.
  previous_ = Exchange([this] { return now_; });
}

UtcClock::Fixed::~Fixed() { Exchange(std::move(previous_)); }

std::string FormatMinSec(TimeSpan span) {
  if (span.Ticks() <= 0) return "00:00";
  // Part seconds are dropped, and minutes do not roll over into hours: 3725 seconds gives "62:05".
  const int64_t totalSeconds = span.Ticks() / kTicksPerSecond;
  return fmt::format("{:02}:{:02}", totalSeconds / 60, totalSeconds % 60);
}

}  // namespace ri
