#pragma once
// Developer aid: time-stamps the steps of the first load so they can be
// printed or drawn as coloured bars on the loading screen. Times are wall
// clock (the steps' real cost) and feed nothing but the print-out and the
// bars; game logic never reads them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace ri {

enum class LoadingRecordType : int { begin = 0, end = 1, stamp = 2 };

class LoadingRecorder {
 public:
  struct Item {
    std::string name;
    float time = 0;   // seconds since Begin
    float span = 0;   // seconds from a begin record to its end record (set by End)
    LoadingRecordType recordType = LoadingRecordType::stamp;
    Vec4 color{1};
  };

  // Bar colours of the start-up records.
  static inline const Vec4 kBlue{0, 0, 1, 1};
  static inline const Vec4 kRed{1, 0, 0, 1};
  static inline const Vec4 kGreen{0, 1, 0, 1};

  static inline std::vector<Item> list;
  static inline int64_t startTick = 0;        // clock ticks of 100 ns at Begin
  static inline float totalLoadingTime = 0;   // seconds from Begin to End
  static inline bool canRecord = false;       // false until Begin, and after End

  static void Begin();
  // Appends a record while recording; does nothing otherwise.
  static void Add(std::string_view name, LoadingRecordType recordType, const Vec4& color);
  // Pairs each begin record with the first end record of the same name
  // (setting both spans), stops recording and sets the total time.
  static void End();
  // One line per record: name ":" time, and for end records "-" span.
  static std::string Print();

  // The clock in ticks of 100 ns; the default is the steady wall clock.
  // Tests set a scripted one; an empty function restores the default.
  static void SetClock(std::function<int64_t()> ticks);
  // Empties the list and restores the initial state (tests).
  static void Reset();

 private:
  static int64_t Now();
  static inline std::function<int64_t()> clock_;
};

}  // namespace ri
