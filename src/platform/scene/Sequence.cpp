/*
 * Runs coroutines as timed sequences for the current World. A wait's await_suspend writes its wake
 * condition into the running sequence's Record and passes the handle to SuspendCurrent; the two
 * resume passes walk order_ and continue records whose condition holds. RunRecord sets current_
 * around a resume, and the waits rely on it to find their record. Outside the scheduler's
 * destructor a sequence ends in Finish, which frees the slot before it destroys the coroutine
 * frame and recycles the Record through pool_.
 */
#include "platform/scene/Sequence.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ri {

// Tolerance for second waits: a wait of k frames' worth of time ends on frame
// k even when the sum of frame times rounds a hair short.
static constexpr double kTimeEpsilon = 1e-7;

// Rethrows to recover the type for the log, then swallows the exception. The coroutine still
// reaches its final suspend, so a failed root is finished like one that returned, and a parent
// awaiting a failed nested Task carries on after it.
void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::ErrorF("Timed sequence failed: {}", e.what());
  } catch (...) {
    log::Error("Timed sequence failed with an unknown error");
  }
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

// ---- waits ---------------------------------------------------------------

namespace {
SequenceScheduler* CurrentScheduler() {
  World* w = World::Current();
  return w ? &w->Sequences() : nullptr;
}
}  // namespace

// Stores an absolute time on the chosen clock: a 0.5 s wait begun at time 2.0 gets wakeTime 2.5.
void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitSeconds used outside a timed sequence");
    return;
  }
  const Clock& c = s->GetWorld().GetClock();
  auto* r = s->Current();
  r->unscaled = unscaled;
  r->wakeTime = (unscaled ? c.unscaledTime : c.time) + seconds;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::seconds);
}

void WaitFrame::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitFrame used outside a timed sequence");
    return;
  }
  // Ready() wants a later frame than this one, so a wait begun before the frame pass does not end
  // in that same frame's pass.
  s->Current()->frame = s->GetWorld().GetClock().frame;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::frame);
}

// A wait begun in frame 10 before or during its end pass stores 10, one begun after it stores 11.
// A sequence that waits again during the pass is not visited twice, so it also resumes in frame
// 11.
void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitEndOfFrame used outside a timed sequence");
    return;
  }
  // Once this frame's end-of-frame pass has run, wait for the next one.
  s->Current()->frame = s->endOfFramePassDone_ ? s->GetWorld().GetClock().frame + 1 : s->GetWorld().GetClock().frame;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::endOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitUntil used outside a timed sequence");
    return;
  }
  // An empty condition is not ready in await_ready but counts as met in Ready(), so it still
  // suspends until a frame pass visits it.
  s->Current()->condition = condition;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::until);
}

bool WaitTween::await_ready() const {
  World* w = World::Current();
  return !w || !w->Tweens().IsPlaying(tween);
}

void WaitTween::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitTween used outside a timed sequence");
    return;
  }
  s->Current()->tween = tween;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::tween);
}

// Start() returns a none handle when a sequence finished at once, and waiting on that goes
// straight on.
bool WaitSequence::await_ready() const {
  World* w = World::Current();
  return !w || !w->Sequences().IsRunning(seq);
}

void WaitSequence::await_suspend(std::coroutine_handle<> h) {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !s->Current()) {
    log::Error("WaitSequence used outside a timed sequence");
    return;
  }
  s->Current()->seq = seq;
  s->SuspendCurrent(h, SequenceScheduler::WaitKind::sequence);
}

// ---- scheduler -------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
  for (SlotId id : order_) {
    if (Record* r = records_.Get(id)) {
      if (r->root) r->root.destroy();
      delete r;
    }
  }
  for (Record* r : pool_) delete r;
}

SeqHandle SequenceScheduler::Start(Component* owner, Task task) {
  if (!task.Valid()) return {};
  Record* r;
  if (!pool_.empty()) {
    r = pool_.back();
    pool_.pop_back();
    *r = Record{};
  } else {
    r = new Record{};
  }
  auto h = task.Release();
  r->root = h;
  r->owner = owner;
  // Counted before the first run, because the sequence may finish or be stopped inside RunRecord,
  // which takes the count back.
  if (owner) ++owner->runningSequences_;
  const SlotId id = records_.Add(r);
  order_.push_back(id);
  RunRecord(id, r, h);
  // Checks the id, not r: if the sequence already ended, r is back in pool_ and may serve another
  // one.
  return records_.Valid(id) ? SeqHandle{id} : SeqHandle{};
}

// Saves and restores the previous record because a running sequence can start another, whose waits
// must land on the inner record.
void SequenceScheduler::RunRecord(SlotId id, Record* r, std::coroutine_handle<> h) {
  Record* prev = current_;
  const SlotId prevId = currentId_;
  current_ = r;
  currentId_ = id;
  // The value none marks the record as running, and a wait replaces it during the resume. If it is
  // still none afterwards, no wait was registered to wake the sequence, so it is finished.
  r->kind = WaitKind::none;
  h.resume();
  current_ = prev;
  currentId_ = prevId;
  // The record may have been stopped while it ran; it was only marked then.
  if (r->cancelled || r->root.done() || r->kind == WaitKind::none) Finish(id);
}

// h may belong to a nested Task, so it is kept apart from root: the passes resume the innermost
// coroutine, while Finish destroys the outermost.
void SequenceScheduler::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind) {
  current_->resume = h;
  current_->kind = kind;
}

void SequenceScheduler::Finish(SlotId id) {
  Record* r = records_.Get(id);
  if (!r) return;
  records_.Remove(id);
  needCompact_ = true;
  Release(*r);
  auto root = r->root;
  r->root = {};
  r->condition = nullptr;
  pool_.push_back(r);
  // Destroying the frame runs destructors of its locals, which may stop or
  // start other sequences: the record is already released.
  if (root) root.destroy();
}

void SequenceScheduler::Stop(SeqHandle h) {
  Record* r = records_.Get(h.id);
  if (!r) return;
  // A coroutine frame must not be destroyed while it executes. The kind check covers a sequence
  // that is running but not current: A starts B, and B stops A.
  if (r == current_ || r->kind == WaitKind::none) {
    r->cancelled = true;  // finished once control returns from its resume
    Release(*r);          // the owner may be gone by then
    return;
  }
  Finish(h.id);
}

void SequenceScheduler::Release(Record& r) {
  // A sequence stopped while running comes here from Stop and again from Finish; the cleared owner
  // keeps it from being counted off twice.
  if (!r.owner) return;
  --r.owner->runningSequences_;
  r.owner = nullptr;
}

void SequenceScheduler::StopAllOf(const Component* owner) {
  if (!owner) return;
  const size_t n = order_.size();
  // Walks by index to a fixed end, as destructors run by Stop can start sequences and grow order_.
  // Finish leaves ids in place, so the indices hold.
  for (size_t i = 0; i < n && owner->runningSequences_ > 0; ++i) {
    const SlotId id = order_[i];
    Record* r = records_.Get(id);
    if (r && r->owner == owner) Stop({id});
  }
}

bool SequenceScheduler::Ready(const Record& r, bool endOfFrame) const {
  const Clock& c = world_.GetClock();
  if (endOfFrame) return r.kind == WaitKind::endOfFrame && c.frame >= r.frame;
  switch (r.kind) {
    case WaitKind::seconds:
      return (r.unscaled ? c.unscaledTime : c.time) + kTimeEpsilon >= r.wakeTime;
    case WaitKind::frame:
      return c.frame > r.frame;
    case WaitKind::until:
      return !r.condition || r.condition();
    case WaitKind::tween:
      return !world_.Tweens().IsPlaying(r.tween);
    case WaitKind::sequence:
      return !records_.Valid(r.seq.id);
    default:
      return false;
  }
}

void SequenceScheduler::ResumeFramePass() {
  endOfFramePassDone_ = false;
  const size_t n = order_.size();
  // Sequences started during the pass lie past n and wait for the next one. Start order matters to
  // WaitSequence: if A started before B and ends here, B can go on in the same pass, but A waiting
  // on B goes on a pass later.
  for (size_t i = 0; i < n; ++i) {
    const SlotId id = order_[i];
    Record* r = records_.Get(id);
    if (!r || r->cancelled || r->kind == WaitKind::none) continue;
    if (Ready(*r, false)) RunRecord(id, r, r->resume);
  }
  Compact();
}

void SequenceScheduler::ResumeEndOfFramePass() {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const SlotId id = order_[i];
    Record* r = records_.Get(id);
    if (!r || r->cancelled || r->kind == WaitKind::none) continue;
    if (Ready(*r, true)) RunRecord(id, r, r->resume);
  }
  endOfFramePassDone_ = true;
  Compact();
}

void SequenceScheduler::Compact() {
  // Erasing shifts indices, so it is put off while a sequence is running, possibly from inside a
  // pass over order_.
  if (!needCompact_ || current_) return;
  std::erase_if(order_, [this](SlotId s) { return !records_.Valid(s); });
  needCompact_ = false;
}

}  // namespace ri
