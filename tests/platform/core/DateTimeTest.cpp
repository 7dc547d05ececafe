/*
 * Checks the tick-based date, time span and clock types with tables of known values and with
 * seeded random ticks, so a failing run repeats. Calendar parts go in through FromParts, become a
 * tick count, and come out again through Split or as text that Parse reads back. Refused input has
 * to leave the caller's output as it was, and arithmetic has to clamp rather than overflow. The
 * clock override outlives a single call, so the tests that use it put the system clock back before
 * they end.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace ri {
namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal checks need a function returning void.
// After a refused date the test goes on with t as FromParts left it, and the message names the
// date.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t frac = 0) {
  DateTime t;
  EXPECT_TRUE(DateTime::FromParts(y, mo, d, h, mi, s, frac, t)) << y << "-" << mo << "-" << d;
  return t;
}

TEST(DateTime, CalendarPartsMapToTicks) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t frac, ticks;
  } const cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0},                                   // the zero value
      {1, 1, 2, 0, 0, 0, 0, kTicksPerDay},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},          // Unix epoch
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000},
      {2000, 3, 1, 0, 0, 0, 0, 630'874'656'000'000'000},          // after a 400-year leap day (60 days on)
      {9999, 12, 31, 23, 59, 59, 9'999'999, DateTime::kMaxTicks},
  };
  // The expected ticks can be worked by hand: a tick is 100 ns, so a day is 864'000'000'000 ticks.
  // 1970-01-01 is 719'162 days after 0001-01-01, and the product is 621'355'968'000'000'000.
  for (const Case& c : cases) {
    const DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s, c.frac);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
    const DateTime::Parts p = t.Split();
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.mo);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(p.hour, c.h);
    EXPECT_EQ(p.second, c.s);
    EXPECT_EQ(p.fractionTicks, c.frac);
  }
  EXPECT_TRUE(DateTime().IsZero());
}

TEST(DateTime, ImpossibleDatesAreRefused) {
  struct Case {
    int y, mo, d, h, mi, s;
  } const cases[] = {
      {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},  // not leap years
      {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
      {2024, 1, 1, 0, 0, 60},
  };
  for (const Case& c : cases) {
    // Starts from a value that is not zero, so both a cleared and a half-written output would
    // show.
    DateTime t = DateTime::FromTicks(12345);
    EXPECT_FALSE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, 0, t)) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(t.Ticks(), 12345);
  }
  // Utc has no success flag: an impossible date comes back as the zero value. 2024 is a leap year,
  // so its 29 February is accepted.
  EXPECT_TRUE(DateTime::Utc(2023, 2, 29).IsZero());
  EXPECT_FALSE(DateTime::Utc(2024, 2, 29).IsZero());
}

TEST(DateTime, SplitInvertsFromPartsOverTheWholeRange) {
  Random r(11);
  for (int i = 0; i < 2000; ++i) {
    // Two 32-bit draws make a non-negative number below 2^62, about 4.6e18. That is more than
    // kMaxTicks, about 3.2e18, so the remainder taken next can land anywhere from 0 to kMaxTicks.
    const int64_t ticks = int64_t(r.NextU32()) << 30 | r.NextU32();
    const DateTime t = DateTime::FromTicks(ticks % (DateTime::kMaxTicks + 1));
    const DateTime::Parts p = t.Split();
    DateTime back;
    ASSERT_TRUE(DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.fractionTicks, back));
    ASSERT_EQ(back, t);
  }
}

TEST(DateTime, RoundTripTextIsExact) {
  EXPECT_EQ(DateTime().ToRoundTripText(), "0001-01-01T00:00:00.0000000Z");
  EXPECT_EQ(At(2024, 5, 1, 10, 15, 30, 1'234'567).ToRoundTripText(), "2024-05-01T10:15:30.1234567Z");
  Random r(12);
  for (int i = 0; i < 2000; ++i) {
    const int64_t ticks = (int64_t(r.NextU32()) << 30 | r.NextU32()) % (DateTime::kMaxTicks + 1);
    const DateTime t = DateTime::FromTicks(ticks);
    DateTime back;
    // The seventh fraction digit is worth exactly one tick, so text and ticks must agree with no
    // rounding allowed.
    ASSERT_TRUE(DateTime::Parse(t.ToRoundTripText(), back)) << t.ToRoundTripText();
    ASSERT_EQ(back, t) << t.ToRoundTripText();
  }
  // The stored text of the zero value reads back as long ago.
  DateTime zero = DateTime::Utc(2020, 1, 1);
  // The variable starts at 2020, so IsZero can only hold if Parse really wrote its result.
  ASSERT_TRUE(DateTime::Parse(DateTime().ToRoundTripText(), zero));
  EXPECT_TRUE(zero.IsZero());
}

TEST(DateTime, ParseAcceptsCommonForms) {
  const DateTime base = At(2024, 5, 1, 10, 15, 30);
  struct Case {
    const char* text;
    DateTime expected;
  } const cases[] = {
      {"2024-05-01 10:15:30", base},
      {"2024-05-01T10:15:30", base},
      {"2024-05-01T10:15:30Z", base},
      {"2024-05-01t10:15:30z", base},
      {"  2024-05-01T10:15:30Z \t", base},
      {"2024-05-01 10:15:30 UTC", base},
      {"2024-05-01T10:15:30.5Z", base + TimeSpan(5'000'000)},
      {"2024-05-01T10:15:30,25", base + TimeSpan(2'500'000)},
      {"2024-05-01T10:15:30.000Z", base},
      {"2024-05-01T10:15:30.123456789Z", base + TimeSpan(1'234'567)},  // past 7 digits dropped
      {"2024-05-01T10:15", At(2024, 5, 1, 10, 15, 0)},
      {"2024-05-01", At(2024, 5, 1, 0, 0, 0)},
      {"2024-05-01T12:15:30+02:00", base},  // offsets convert to UTC
      {"2024-05-01T05:15:30-0500", base},
      {"2024-05-01T11:15:30+01", base},
      {"2024-05-01T23:30:00-01:00", At(2024, 5, 2, 0, 30, 0)},
  };
  // The offset is subtracted to reach UTC: 12:15:30+02:00 is 10:15:30, and 23:30 at -01:00 is
  // 00:30 on the next day. Digits after the seventh are cut, not rounded: .123456789 gives
  // 1'234'567 ticks, where rounding would give 1'234'568.
  for (const Case& c : cases) {
    DateTime t;
    ASSERT_TRUE(DateTime::Parse(c.text, t)) << c.text;
    EXPECT_EQ(t, c.expected) << c.text << " -> " << t.ToRoundTripText();
  }
}

TEST(DateTime, ParseRefusesGarbageAndLeavesTheValue) {
  const char* const cases[] = {
      "",
      "   ",
      "garbage",
      "2024-5-1",
      "24-05-01",
      "2024/05/01 10:15:30",
      "2024-13-01T00:00:00",
      "2023-02-29T00:00:00",
      "2024-05-01T25:00:00",
      "2024-05-01T10:61:00",
      "2024-05-01T10",
      "2024-05-01T10:15:30.",
      "2024-05-01T10:15:30Zjunk",
      "2024-05-01T10:15:30+25:00",
      "0000-12-31T00:00:00",
      "0001-01-01T00:30:00+01:00",  // an instant before year 1
      "9999-12-31T23:30:00-01:00",  // after the last representable instant
      "2024-05-01\n10:15:30",
  };
  const DateTime sentinel = DateTime::Utc(2001, 2, 3);
  for (const char* text : cases) {
    // A fresh copy for each text keeps a wrong write in one case from spilling into the next.
    DateTime t = sentinel;
    EXPECT_FALSE(DateTime::Parse(text, t)) << '"' << text << '"';
    EXPECT_EQ(t, sentinel) << '"' << text << '"';
  }
}

TEST(DateTime, ArithmeticClampsToTheCalendarRange) {
  const DateTime t = DateTime::Utc(2024, 5, 1, 10);
  EXPECT_EQ(t + TimeSpan::FromMinutes(15), DateTime::Utc(2024, 5, 1, 10, 15));
  EXPECT_EQ(t - TimeSpan::FromHours(24), DateTime::Utc(2024, 4, 30, 10));
  EXPECT_DOUBLE_EQ((DateTime::Utc(2024, 5, 1, 11) - t).TotalHours(), 1.0);
  EXPECT_TRUE((DateTime() - TimeSpan::FromHours(1)).IsZero());
  EXPECT_EQ((DateTime::FromTicks(DateTime::kMaxTicks) + TimeSpan(1)).Ticks(), DateTime::kMaxTicks);
  // The plain sum does not fit in 64 bits, so the clamp must not work on a result that has already
  // wrapped round.
  EXPECT_EQ((t + TimeSpan(INT64_MAX)).Ticks(), DateTime::kMaxTicks);
  // INT64_MIN has no positive counterpart, so plain negation followed by an addition would
  // overflow. Taking away a huge negative span still has to end at the top of the range.
  EXPECT_TRUE((t - TimeSpan(INT64_MIN)).Ticks() == DateTime::kMaxTicks);
  // 86400 s is exactly one day after 1970-01-01, and the half second must survive as 5'000'000
  // ticks.
  EXPECT_EQ(DateTime::FromUnixSeconds(86400.5), DateTime::Utc(1970, 1, 2) + TimeSpan::FromSeconds(0.5));
}

TEST(TimeSpan, UnitsAndSaturation) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromMilliseconds(2).Ticks(), 20'000);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1).TotalMinutes(), 60.0);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(2).TotalMilliseconds(), 2000.0);
  // 1e300 s is far outside int64_t, and converting such a double directly is undefined in C++, so
  // the ends of the range are expected instead. NaN compares false with any limit and needs its
  // own answer, 0.
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
  EXPECT_EQ(TimeSpan::FromSeconds(-1e300).Ticks(), INT64_MIN);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
  EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).Ticks(), INT64_MAX);
  EXPECT_EQ((TimeSpan(INT64_MIN) - TimeSpan(1)).Ticks(), INT64_MIN);
  // Negating INT64_MIN would overflow; saturation gives INT64_MAX, one short of the true
  // magnitude.
  EXPECT_EQ((-TimeSpan(INT64_MIN)).Ticks(), INT64_MAX);
  EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromMinutes(1));
}

TEST(UtcClock, OverrideFixesNowAndRestoresTheSystemClock) {
  const DateTime before = UtcClock::Now();
  EXPECT_GE(before.Split().year, 2024);
  {
    UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10));
    EXPECT_EQ(UtcClock::Now(), DateTime::Utc(2024, 5, 1, 10));
    {
      UtcClock::Fixed inner(DateTime::Utc(1999, 1, 1));
      EXPECT_EQ(UtcClock::Now(), DateTime::Utc(1999, 1, 1));
    }
    // The inner clock is gone by now, so reading 10:15 after this step shows that the 10:00
    // override came back and is the one being advanced.
    clock.Advance(TimeSpan::FromMinutes(15));
    EXPECT_EQ(UtcClock::Now(), DateTime::Utc(2024, 5, 1, 10, 15));
  }
  // The system clock must be running again here. A leftover 1999 would make the drift negative,
  // and the upper bound of a minute leaves room for a slow machine.
  const TimeSpan drift = UtcClock::Now() - before;
  EXPECT_GE(drift.Ticks(), 0);
  EXPECT_LT(drift.TotalSeconds(), 60.0);

  UtcClock::SetOverride([] { return DateTime::Utc(2030, 1, 1); });
  EXPECT_EQ(UtcClock::Now(), DateTime::Utc(2030, 1, 1));
  // A null function removes the override. Without this line, tests run later in the same process
  // could still read 2030.
  UtcClock::SetOverride(nullptr);
  EXPECT_GE(UtcClock::Now(), before);
}

TEST(UtcClock, FreeUnlockCountdownReadsAsMinutesAndSeconds) {
  // Unlocked at 10:00; an hour must pass before the next free unlock.
  const DateTime unlocked = DateTime::Utc(2024, 5, 1, 10);
  UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10, 15));
  // A quarter of an hour has passed at 10:15, so 60 - 15 leaves 45 minutes.
  const TimeSpan remain = TimeSpan::FromHours(1) - (UtcClock::Now() - unlocked);
  EXPECT_EQ(FormatMinSec(remain), "45:00");
  // Exactly one hour later the difference must reach 1.0 with no rounding shortfall, or a >= check
  // would miss the moment.
  clock.Set(DateTime::Utc(2024, 5, 1, 11));
  EXPECT_GE((UtcClock::Now() - unlocked).TotalHours(), 1.0);
}

TEST(FormatMinSec, WholeMinutesAndSecondsTruncated) {
  struct Case {
    double seconds;
    const char* text;
  } const cases[] = {
      {0, "00:00"},       {0.999, "00:00"}, {59.9, "00:59"},  {61, "01:01"}, {45 * 60, "45:00"},
      {3600, "60:00"},    // a full hour is not "00:00"
      {3600 + 65, "61:05"}, {-5, "00:00"},  // an overdue time does not count down again
  };
  // Minutes are not wrapped into hours: 3665 s is 61 whole minutes and 5 s. Fractions are dropped,
  // so 59.9 stays at 00:59, and a negative span prints as zero.
  for (const Case& c : cases) EXPECT_EQ(FormatMinSec(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
}  // namespace ri
