/*
 * Passes a component's enabled switch and its timed sequences on to the world of its object.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before it is attached, a component only stores the flag.
  if (object_) object_->GetWorld().OnComponentEnabledChanged(this);
}

SeqHandle Component::StartSequence(Task task) {
  if (destroying_ || !object_ || !object_->ActiveInHierarchy()) return {};
  return GetWorld().Sequences().Start(this, std::move(task));
}

void Component::StopSequence(SeqHandle& h) {
  if (object_) GetWorld().Sequences().Stop(h);
  // The caller's handle is cleared even when there is no object.
  h = {};
}

void Component::StopAllSequences() {
  if (object_) GetWorld().Sequences().StopAllOf(this);
}

}  // namespace ri
