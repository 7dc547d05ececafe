/*
 * Implements scene objects: a parent and child tree with lazily computed world transforms, plus
 * the components attached to each object. Setters change local values and mark the subtree dirty;
 * WorldMatrix rebuilds on demand, parents first. Objects without a parent sit in the world's root
 * list, so sibling and parenting code picks one of two lists. The world is told of changes in
 * activity, parent and components after the object's own fields are updated.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ri {

ObjRef::ObjRef(const GameObject* o) : id_(o ? o->Id() : SlotId{}) {}

GameObject* ObjRef::Get() const {
  if (id_.IsNone()) return nullptr;
  // The id is looked up in the current world at every call, so with no world the reference reads
  // as null.
  World* w = World::Current();
  return w ? w->Resolve(id_) : nullptr;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(std::string l) {
  if (layer_ == l) return;
  layer_ = std::move(l);
  ++transformVersion_;  // physics re-reads the collider's filter
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world_->OnActiveChanged(this);
}

// Must run from the top down, since each child needs its parent's finished result.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (GameObject* c : children_) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

// ---- hierarchy ----

void GameObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  // From the back: teardown goes last child first, so this is constant time.
  const auto it = std::find(list.rbegin(), list.rend(), this);
  // A reverse iterator's base is one past its element, so stepping once more gives the forward
  // iterator to the element itself.
  if (it != list.rend()) list.erase(std::next(it).base());
  parent_ = nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldTransform) {
  if (parent == parent_) return;
  // A cycle would make the recursive transform and activity walks endless.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    log::ErrorF("Cannot parent '{}' under its own descendant '{}'", name_, parent->name_);
    return;
  }
  // The world pose has to be read while the old parent is still linked.
  const Vec3 wp = Position();
  const Quat wr = Rotation();
  const Vec3 ws = LossyScale();
  GameObject* old = parent_;
  DetachFromParent();
  parent_ = parent;
  (parent ? parent->children_ : world_->roots_).push_back(this);
  if (keepWorldTransform) {
    const Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis keeps the world
    // value to avoid dividing by zero.
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    MarkTransformDirty();
    SetPositionAndRotation(wp, wr);
  } else {
    // The local values stay, but the new parent changes the world matrix. It also keeps the rule
    // that nothing clean hangs below a dirty object.
    MarkTransformDirty();
  }
  world_->OnParentChanged(this, old);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return int(it - list.begin());
}

void GameObject::SetSiblingIndex(int i) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal: moving A in [A, B, C] to 5 gives index 2 of [B, C], so the result
  // is [B, C, A].
  i = std::clamp(i, 0, int(list.size()));
  list.insert(list.begin() + i, this);
}

// Takes a path such as "arm/hand", one name per level. Only the first child matching a name is
// followed, so a same-named sibling is not tried when the rest of the path fails.
GameObject* GameObject::FindChild(std::string_view name) const {
  const size_t slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name_ == head) {
      if (slash == std::string_view::npos) return c;
      return c->FindChild(name.substr(slash + 1));
    }
  }
  return nullptr;
}

// Direct children are checked before any of them is searched deeper; after that the search goes
// depth first.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  for (GameObject* c : children_)
    if (GameObject* d = c->FindDescendant(name)) return d;
  return nullptr;
}

// ---- transform ----

void GameObject::MarkTransformDirty() {
  // A clean object has clean ancestors, so a dirty one has dirty descendants.
  if (worldDirty_) {
    ++transformVersion_;
    return;
  }
  worldDirty_ = true;
  ++transformVersion_;
  for (GameObject* c : children_) c->MarkTransformDirty();
}

void GameObject::SetLocalPosition(const Vec3& p) {
  localPos_ = p;
  MarkTransformDirty();
}

void GameObject::SetLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  MarkTransformDirty();
}

void GameObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkTransformDirty();
}

const Mat4& GameObject::WorldMatrix() const {
  if (worldDirty_) {
    Mat4 local = glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1), localScale_);
    // The parent's call cleans it first, so an object is never clean below a dirty ancestor, which
    // MarkTransformDirty relies on to stop early.
    world_m_ = parent_ ? parent_->WorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_m_;
}

Vec3 GameObject::Position() const { return Vec3(WorldMatrix()[3]); }

// Composed from the quaternions rather than taken from the matrix, where scale is mixed in.
Quat GameObject::Rotation() const { return parent_ ? glm::normalize(parent_->Rotation() * localRot_) : localRot_; }

// A per-axis product up the chain, which leaves out the shear that rotated parents with uneven
// scale cause.
Vec3 GameObject::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void GameObject::SetPosition(const Vec3& p) {
  if (parent_) {
    SetLocalPosition(Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(p, 1)));
  } else {
    SetLocalPosition(p);
  }
}

void GameObject::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void GameObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetRotation(q);
  SetPosition(p);
}

void GameObject::LookAt(const Vec3& point, const Vec3& up) {
  const Vec3 d = point - Position();
  // A point this close gives no usable direction, so the rotation stays.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

Vec3 GameObject::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1));
}

// ---- components ----

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks) {
  Component* raw = c.get();
  // Owner, hooks and ownership are in place before the world is notified.
  raw->object_ = this;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  world_->OnComponentAttached(raw);
  return raw;
}

void GameObject::RemoveComponent(Component* c) { world_->Destroy(c); }

}  // namespace ri
