#pragma once
// Identity of GPU-backed resources (meshes, textures, render targets).
// Every instance, including every copy, gets a fresh id, so a renderer's
// cache keyed by id never confuses a new object with a freed one that lived
// at the same address. Ids start at 1; 0 means none.
#include <cstdint>

namespace ri {

uint64_t NewResourceId();

// Holds an id that is renewed on copy and move, for use as a member.
class ResourceId {
 public:
  ResourceId() : id_(NewResourceId()) {}
  ResourceId(const ResourceId&) : id_(NewResourceId()) {}
  ResourceId& operator=(const ResourceId&) {
    id_ = NewResourceId();  // the contents changed wholesale: a new identity
    return *this;
  }
  uint64_t Get() const { return id_; }

 private:
  uint64_t id_;
};

}  // namespace ri
