/*
 * Collects named time stamps in one static list. Begin sets the zero point and opens recording,
 * Add appends, and End pairs the records, closes recording and fixes the total. Spans are filled
 * in only by End, so Print belongs after it.
 */
#include "core/LoadingRecorder.h"

#include <chrono>

#include <fmt/format.h>

namespace ri {

namespace {
constexpr double kTicksPerSecond = 10'000'000.0;
}

int64_t LoadingRecorder::Now() {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(steady_clock::now().time_since_epoch()).count();
}

void LoadingRecorder::SetClock(std::function<int64_t()> ticks) { clock_ = std::move(ticks); }

void LoadingRecorder::Reset() {
  list.clear();
  startTick = 0;
  totalLoadingTime = 0;
  canRecord = false;
}

void LoadingRecorder::Begin() {
  startTick = Now();
  canRecord = true;
}

void LoadingRecorder::Add(std::string_view name, LoadingRecordType recordType, const Vec4& color) {
  if (!canRecord) return;
  Item item;
  item.name = std::string(name);
  // Ticks are subtracted as integers and divided as doubles, so only the small result is rounded
  // to float: 2,500,000 ticks give 0.25.
  item.time = float(double(Now() - startTick) / kTicksPerSecond);
  item.recordType = recordType;
  item.color = color;
  list.push_back(std::move(item));
}

void LoadingRecorder::End() {
  for (Item& b : list) {
    if (b.recordType != LoadingRecordType::begin) continue;
    for (Item& e : list) {
      if (e.recordType == LoadingRecordType::end && e.name == b.name) {
        // A begin at 0.2 s and its end at 0.5 s both get span 0.3; a begin without a matching end
        // keeps its 0.
        b.span = e.span = e.time - b.time;
        break;
      }
    }
  }
  canRecord = false;
  totalLoadingTime = float(double(Now() - startTick) / kTicksPerSecond);
}

std::string LoadingRecorder::Print() {
  std::string s;
  for (const Item& item : list) {
    s += fmt::format("{}:{}", item.name, item.time);
    if (item.recordType == LoadingRecordType::end) s += fmt::format("-{}", item.span);
    s += '\n';
  }
  return s;
}

}  // namespace ri
