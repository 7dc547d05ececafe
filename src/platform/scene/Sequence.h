#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Task Blink() { co_await WaitSeconds{0.5}; ...; co_await WaitFrame{}; }
//   SeqHandle h = StartSequence(Blink());
//
// A started sequence runs at once up to its first wait. Waits are measured in
// game time (scaled by the game speed), so a headless run at a fixed step is
// exact: a 0.8 s wait begun on frame 0 at dt 1/60 resumes on frame 48.
// A sequence ends when it returns, when it is stopped, or when its owner
// component's object is hidden or destroyed (its coroutine frame is destroyed
// then, running the destructors of its locals).
#if __has_include(<coroutine>)
#include <coroutine>
#else
// A standard library that still keeps coroutines in std::experimental (the
// compiler finds its traits there); the names the sequences use are the same.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/SlotTable.h"

namespace ri {

class Component;
class World;

struct SeqHandle {
  SlotId id;
  bool IsNone() const { return id.IsNone(); }
  friend bool operator==(SeqHandle, SeqHandle) = default;
};

struct TweenHandle {
  SlotId id;
  bool IsNone() const { return id.IsNone(); }
  friend bool operator==(TweenHandle, TweenHandle) = default;
};

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  // Awaiting a Task from inside a sequence runs it as a nested step.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> Release() {
    auto h = h_;
    h_ = {};
    return h;
  }
  bool Valid() const { return bool(h_); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

// ---- waits ---------------------------------------------------------------

struct WaitSeconds {
  double seconds = 0;
  bool unscaled = false;  // wall-independent but ignores the game speed
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Resumes on the next frame, after that frame's per-frame updates.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame (after rendering), or of the next frame
// when this frame's end has passed.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Polled once per frame in the sequence pass.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Until a tween completes or is killed.
struct WaitTween {
  TweenHandle tween;
  bool await_ready() const;
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Until another sequence ends (returns or is stopped).
struct WaitSequence {
  SeqHandle seq;
  bool await_ready() const;
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// ---- scheduler -------------------------------------------------------------

class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world) : world_(world) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Starts `task` owned by `owner` (may be null for world-owned sequences)
  // and runs it to its first wait. Returns none when it finished at once.
  SeqHandle Start(Component* owner, Task task);
  void Stop(SeqHandle h);
  void StopAllOf(const Component* owner);
  bool IsRunning(SeqHandle h) const { return records_.Valid(h.id); }

  // The per-frame pass (frame waits, second waits, conditions, tweens,
  // sequences) and the end-of-frame pass.
  void ResumeFramePass();
  void ResumeEndOfFramePass();

  size_t RunningCount() const { return order_.size(); }

  // Used by the wait types.
  enum class WaitKind : uint8_t { none, seconds, frame, endOfFrame, until, tween, sequence };
  void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind);
  struct Record;
  Record* Current() const { return current_; }
  World& GetWorld() { return world_; }

 private:
  void RunRecord(SlotId id, Record* r, std::coroutine_handle<> h);
  void Finish(SlotId id);
  // Ends the record's ownership (its owner's count of running sequences).
  void Release(Record& r);
  bool Ready(const Record& r, bool endOfFrame) const;
  void Compact();

  World& world_;
  SlotTable<Record*> records_;
  std::vector<SlotId> order_;  // start order; stale ids are compacted away
  std::vector<Record*> pool_;
  Record* current_ = nullptr;
  SlotId currentId_{};
  bool needCompact_ = false;
  bool endOfFramePassDone_ = false;
  friend struct WaitSeconds;
  friend struct WaitFrame;
  friend struct WaitEndOfFrame;
  friend struct WaitUntil;
  friend struct WaitTween;
  friend struct WaitSequence;
  friend class World;
};

struct SequenceScheduler::Record {
  std::coroutine_handle<> root;
  std::coroutine_handle<> resume;
  Component* owner = nullptr;  // cleared once stopped or finished
  WaitKind kind = WaitKind::none;
  bool unscaled = false;
  bool cancelled = false;
  double wakeTime = 0;
  int64_t frame = 0;
  std::function<bool()> condition;
  TweenHandle tween;
  SeqHandle seq;
};

}  // namespace ri
