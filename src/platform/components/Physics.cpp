// Physics on scene objects: bodies, colliders and the system that steps them.
#include <algorithm>

#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {

// ---- Rigidbody ----

PhysicsSystem* Rigidbody::System() const { return &GetWorld().System<PhysicsSystem>(); }

// Makes no physics body yet: it lists the component and marks work pending. The body is created at
// the next Flush, by a step or a query, so mass, damping and the kinematic flag are read as they
// stand then.
void Rigidbody::OnEnable() {
  System()->world_ = &GetWorld();
  System()->bodies.Add(this);
  System()->pending_ = true;
}

// Tears down in a fixed order: first the colliders whose bodyComponent_ names this body, then the
// body itself. Clearing their handles keeps Collider::OnDisable from destroying the same collider
// a second time and lets Flush see that they need making again.
void Rigidbody::OnDisable() {
  PhysicsSystem* ps = System();
  ps->bodies.Remove(this);
  if (!body_.IsNone()) {
    // Its colliders go with it; they are made again when it comes back.
    ps->colliders.ForEach([&](Collider& c) {
      if (c.bodyComponent_ == Id() && !c.collider_.IsNone()) {
        ps->Physics().DestroyCollider(c.collider_);
        c.collider_ = {};
      }
    });
    ps->Physics().DestroyBody(body_);
    body_ = {};
    ps->pending_ = true;  // its colliders come back static
  }
}

// The flag is stored even without a body, since CreateBody copies it into the new one. WriteBack
// reads it too: while it is set, the object's transform is not overwritten by the simulation.
void Rigidbody::SetFrozen(bool on) {
  frozen_ = on;
  if (!body_.IsNone()) System()->Physics().SetFrozen(body_, on);
}

// Acts on a live body only. Between enabling and the next Flush there is none, and the value is
// dropped rather than kept for later; the force, torque and angular calls below behave the same
// way.
void Rigidbody::SetVelocity(const Vec3& v) {
  if (!body_.IsNone()) System()->Physics().SetVelocity(body_, v);
}
Vec3 Rigidbody::Velocity() const { return body_.IsNone() ? Vec3(0) : System()->Physics().GetVelocity(body_); }
void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!body_.IsNone()) System()->Physics().SetAngularVelocity(body_, w);
}
Vec3 Rigidbody::AngularVelocity() const {
  return body_.IsNone() ? Vec3(0) : System()->Physics().GetAngularVelocity(body_);
}
void Rigidbody::ZeroVelocity() {
  if (!body_.IsNone()) System()->Physics().ZeroVelocity(body_);
}
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
  if (!body_.IsNone()) System()->Physics().AddForce(body_, f, mode);
}
void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& at, ForceMode mode) {
  if (!body_.IsNone()) System()->Physics().AddForce(body_, f, mode, at);
}
void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  if (!body_.IsNone()) System()->Physics().AddTorque(body_, t, mode);
}
// Falls back to the object's position while no body exists, so callers get a usable point before
// the first Flush.
Vec3 Rigidbody::WorldCenterOfMass() const {
  return body_.IsNone() ? Object().Position() : System()->Physics().WorldCenterOfMass(body_);
}

// ---- Collider ----

PhysicsSystem* Collider::System() const { return &GetWorld().System<PhysicsSystem>(); }

void Collider::OnEnable() {
  System()->world_ = &GetWorld();
  System()->colliders.Add(this);
  System()->pending_ = true;
}

void Collider::OnDisable() {
  PhysicsSystem* ps = System();
  ps->colliders.Remove(this);
  if (!collider_.IsNone()) ps->Physics().DestroyCollider(collider_);
  collider_ = {};
}

// Goes through the stored id instead of a kept pointer. The cast holds because CreateCollider
// writes nothing but a Rigidbody's id, or an empty one, into bodyComponent_.
Rigidbody* Collider::AttachedBody() const {
  return static_cast<Rigidbody*>(GetWorld().ResolveComponent(bodyComponent_));
}

void Collider::SetTrigger(bool on) {
  trigger_ = on;
  if (!collider_.IsNone()) System()->Physics().SetTrigger(collider_, on);
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  Reshape();
}

// Pushes the current shape into a live collider without remaking it, so its handle, layer and
// attachment stay. With no live collider there is nothing to do: the setters have already stored
// their values, and CreateCollider reads them through the same Describe.
void Collider::Reshape() {
  if (collider_.IsNone()) return;
  ColliderDesc d;
  Describe(d);
  PhysicsWorld& pw = System()->Physics();
  switch (d.shape) {
    case ShapeType::box: pw.SetBox(collider_, d.center, d.size); break;
    case ShapeType::sphere: pw.SetSphere(collider_, d.center, d.radius); break;
    case ShapeType::capsule: pw.SetCapsule(collider_, d.center, d.radius, d.height); break;
    case ShapeType::mesh: pw.SetMesh(collider_, d.vertices, d.indices); break;
  }
}

void BoxCollider::SetSize(const Vec3& s) {
  size_ = s;
  Reshape();
}
void BoxCollider::Describe(ColliderDesc& d) const {
  d.shape = ShapeType::box;
  d.center = Center();
  d.size = size_;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  Reshape();
}
void SphereCollider::Describe(ColliderDesc& d) const {
  d.shape = ShapeType::sphere;
  d.center = Center();
  d.radius = radius_;
}

void CapsuleCollider::SetShape(float radius, float height) {
  radius_ = radius;
  height_ = height;
  Reshape();
}
void CapsuleCollider::Describe(ColliderDesc& d) const {
  d.shape = ShapeType::capsule;
  d.center = Center();
  d.radius = radius_;
  d.height = height_;
}

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  Reshape();
}
// Without a mesh the description keeps its default vertices and indices. Center() is not passed
// on, so the vertices alone place the shape relative to the object.
void MeshCollider::Describe(ColliderDesc& d) const {
  d.shape = ShapeType::mesh;
  if (mesh_) {
    d.vertices = mesh_->Positions();
    d.indices = mesh_->Indices();
  }
}

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem() : physics_(std::make_unique<PhysicsWorld>()) { events_.reserve(256); }

void PhysicsSystem::Configure(const PhysicsSettings& settings) {
  if (physics_->BodyCount() || physics_->ColliderCount())
    log::Error("Physics settings changed while bodies exist; they are rebuilt");
  // Handles belong to the old world and would mean nothing in the new one, so they are cleared
  // before it is replaced. Flush then makes everything again from the components; velocities are
  // not carried over.
  bodies.ForEach([](Rigidbody& b) { b.body_ = {}; });
  colliders.ForEach([](Collider& c) { c.collider_ = {}; });
  physics_ = std::make_unique<PhysicsWorld>(settings);
  pending_ = true;
}

void PhysicsSystem::CreateBody(Rigidbody& rb) {
  GameObject& o = rb.Object();
  BodyDesc d;
  d.type = rb.kinematic ? BodyType::kinematic : BodyType::dynamic;
  d.mass = rb.mass;
  d.position = o.Position();
  d.rotation = o.Rotation();
  d.frozen = rb.frozen_;
  d.linearDamping = rb.linearDamping;
  d.angularDamping = rb.angularDamping;
  d.userValue = UserOf(&rb);
  rb.body_ = physics_->CreateBody(d);
  // Records the version the body was made from, so SyncPoses does not take the starting pose for a
  // move by code.
  rb.syncedTransform_ = o.TransformVersion();
}

void PhysicsSystem::CreateCollider(Collider& c) {
  GameObject& o = c.Object();
  ColliderDesc d;
  c.Describe(d);
  d.trigger = c.trigger_;
  d.layer = physics_->RegisterLayer(o.Layer());
  d.userValue = UserOf(&c);
  d.scale = o.LossyScale();
  // Mesh colliders never join a body, even below one; they stay static and follow their object.
  Rigidbody* rb = d.shape == ShapeType::mesh ? nullptr : o.GetComponentInParent<Rigidbody>();
  // The search is not continued past a disabled body: the collider becomes static even if a body
  // further up is active.
  if (rb && !rb->IsActiveAndEnabled()) rb = nullptr;
  // The description below needs a valid body handle, so a body not yet made is created here on
  // demand.
  if (rb && rb->body_.IsNone()) CreateBody(*rb);
  if (rb) {
    const GameObject& bo = rb->Object();
    const Quat inv = glm::inverse(bo.Rotation());
    d.body = rb->body_;
    // The pose is stored relative to the body, in world units. For a body at (10,0,0) turned 90
    // degrees about y and a collider object at (10,0,-2), the world offset (0,0,-2) turned back
    // gives (2,0,0).
    d.position = inv * (o.Position() - bo.Position());
    d.rotation = inv * o.Rotation();
    c.bodyComponent_ = rb->Id();
  } else {
    d.position = o.Position();
    d.rotation = o.Rotation();
    c.bodyComponent_ = {};
  }
  c.collider_ = physics_->CreateCollider(d);
  c.syncedTransform_ = o.TransformVersion();
  c.syncedScale_ = d.scale;
  c.syncedLayer_ = o.Layer();
}

// Makes whatever is listed but has no physics counterpart, bodies before colliders so that parts
// find their body. If anything is still missing at the end, pending_ stays true and the next call
// tries again.
void PhysicsSystem::Flush() {
  bool left = false;  // something that could not be made yet: try again next time
  bodies.ForEach([&](Rigidbody& rb) {
    if (rb.body_.IsNone() && rb.IsActiveAndEnabled()) CreateBody(rb);
    left = left || rb.body_.IsNone();
  });
  colliders.ForEach([&](Collider& c) {
    if (c.collider_.IsNone() && c.IsActiveAndEnabled()) CreateCollider(c);
    left = left || c.collider_.IsNone();
  });
  pending_ = left;
}

// Lets a query see objects enabled since the last step. Moves of existing objects are not sent
// here; they reach the physics world in SyncPoses at the next step.
void PhysicsSystem::FlushForQuery() {
  if (pending_) Flush();
}

void PhysicsSystem::SyncPoses() {
  bodies.ForEach([&](Rigidbody& rb) {
    if (rb.body_.IsNone()) return;
    const GameObject& o = rb.Object();
    // An unchanged version means no code has moved the object since the last sync. Setting the
    // pose regardless would needlessly override the simulation's own state.
    if (o.TransformVersion() == rb.syncedTransform_) return;
    // Moved by code: frozen and kinematic bodies always are; a free body
    // only when code teleports it.
    physics_->SetPose(rb.body_, o.Position(), o.Rotation());
    rb.syncedTransform_ = o.TransformVersion();
  });
  colliders.ForEach([&](Collider& c) {
    if (c.collider_.IsNone()) return;
    const GameObject& o = c.Object();
    if (o.TransformVersion() == c.syncedTransform_) return;
    c.syncedTransform_ = o.TransformVersion();
    if (c.syncedLayer_ != o.Layer()) {
      physics_->SetLayer(c.collider_, physics_->RegisterLayer(o.Layer()));
      c.syncedLayer_ = o.Layer();
    }
    const Vec3 s = o.LossyScale();
    if (s != c.syncedScale_) {
      physics_->SetColliderScale(c.collider_, s);
      c.syncedScale_ = s;
    }
    // Parts of a body ride with it; static colliders follow their object.
    if (c.bodyComponent_.IsNone()) physics_->SetColliderPose(c.collider_, o.Position(), o.Rotation());
  });
}

// Copies simulated poses to the objects. Frozen and kinematic bodies are skipped because code
// drives them, and their objects are the source of the pose.
void PhysicsSystem::WriteBack() {
  bodies.ForEach([&](Rigidbody& rb) {
    if (rb.body_.IsNone() || rb.frozen_ || rb.kinematic) return;
    GameObject& o = rb.Object();
    const Pose p = physics_->GetPose(rb.body_);
    o.SetPositionAndRotation(p.position, p.rotation);
    // Writing the pose changes the object's version. Without recording it, the next SyncPoses
    // would send the simulation's own result back as a teleport.
    rb.syncedTransform_ = o.TransformVersion();
    // Its parts' objects moved too; they are not code moves.
    colliders.ForEach([&](Collider& c) {
      if (c.bodyComponent_ == rb.Id()) c.syncedTransform_ = c.Object().TransformVersion();
    });
  });
}

// Turns the physics world's user value back into scene pointers. If the collider no longer
// resolves, all four fields are null, and callers test out.collider to drop the hit.
void PhysicsSystem::Fill(World& w, uint64_t colliderUser, SceneHit& out) {
  out.collider = FromUser<Collider>(w, colliderUser);
  out.object = out.collider ? &out.collider->Object() : nullptr;
  out.body = out.collider ? out.collider->AttachedBody() : nullptr;
  out.bodyObject = out.body ? &out.body->Object() : nullptr;
}

// Reports each event from both sides, so a handler always sees itself as self and the opposite
// party as other. Mirrored() supplies the swapped view for the second pass.
void PhysicsSystem::Deliver(World& w, std::span<const ContactEvent> events) {
  for (const ContactEvent& e0 : events) {
    for (int side = 0; side < 2; ++side) {
      const ContactEvent e = side == 0 ? e0 : e0.Mirrored();
      // Resolved anew for each side, because a handler run for an earlier delivery may have
      // destroyed a component. If either collider is gone, that side is skipped, exit events
      // included.
      Collider* self = FromUser<Collider>(w, e.colliderUserA);
      Collider* other = FromUser<Collider>(w, e.colliderUserB);
      if (!self || !other) continue;
      Rigidbody* otherBody = FromUser<Rigidbody>(w, e.bodyUserB);
      Rigidbody* selfBody = FromUser<Rigidbody>(w, e.bodyUserA);
      Contact c;
      c.otherCollider = other;
      c.otherColliderObject = &other->Object();
      c.otherBody = otherBody;
      // A trigger contact names the exact collider's object, a collision the whole body. Touching
      // a wheel collider below a car body gives the wheel for a trigger and the car for a
      // collision.
      c.other = (e.trigger || !otherBody) ? &other->Object() : &otherBody->Object();
      c.point = e.point;
      c.normal = e.normal;
      World::ContactKind kind;
      if (e.trigger) {
        kind = e.phase == ContactPhase::enter  ? World::ContactKind::triggerEnter
               : e.phase == ContactPhase::stay ? World::ContactKind::triggerStay
                                               : World::ContactKind::triggerExit;
      } else {
        kind = e.phase == ContactPhase::enter  ? World::ContactKind::collisionEnter
               : e.phase == ContactPhase::stay ? World::ContactKind::collisionStay
                                               : World::ContactKind::collisionExit;
      }
      GameObject* colliderObj = &self->Object();
      GameObject* bodyObj = selfBody ? &selfBody->Object() : nullptr;
      w.DeliverContact(colliderObj, kind, c);
      // The body's object hears of contacts on its parts as well. The comparison prevents a double
      // delivery when collider and body share one object.
      if (bodyObj && bodyObj != colliderObj) w.DeliverContact(bodyObj, kind, c);
    }
  }
}

// The order matters: missing bodies and colliders are made, code moves go in, the step runs, and
// poses come back before the contacts are delivered, so handlers see objects where the step left
// them.
void PhysicsSystem::OnPhysicsStep(World& w, float dt) {
  world_ = &w;
  Flush();
  SyncPoses();
  const auto ev = physics_->Step(dt);
  events_.assign(ev.begin(), ev.end());  // delivery may change the world
  WriteBack();
  Deliver(w, events_);
}

// Returns true only if the hit collider still resolves to a component. world_ is set on the first
// enable or step; before that there is no scene to resolve against and the result is false.
bool PhysicsSystem::RayCast(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, SceneHit& hit,
                            QueryTriggers triggers) {
  FlushForQuery();
  RayHit h;
  if (!physics_->RayCast(origin, dir, maxDistance, mask, h, triggers) || !world_) return false;
  Fill(*world_, h.colliderUser, hit);
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return hit.collider != nullptr;
}

int PhysicsSystem::RayCastAll(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask,
                              std::span<SceneHit> out, QueryTriggers triggers) {
  FlushForQuery();
  // Results are limited by the smaller of the caller's span and the scratch buffer, so neither can
  // overrun.
  const size_t cap = std::min(out.size(), rayScratch_.size());
  const int n = physics_->RayCastAll(origin, dir, maxDistance, mask, std::span(rayScratch_.data(), cap), triggers);
  int k = 0;
  for (int i = 0; i < n && world_; ++i) {
    SceneHit& s = out[size_t(k)];
    Fill(*world_, rayScratch_[size_t(i)].colliderUser, s);
    // k does not advance here, so the next hit reuses the slot and results stay gap-free. With
    // three hits and the second unresolved, the first and third land in out[0] and out[1] and 2 is
    // returned. Entries from the returned count on are not results.
    if (!s.collider) continue;
    s.point = rayScratch_[size_t(i)].point;
    s.normal = rayScratch_[size_t(i)].normal;
    s.distance = rayScratch_[size_t(i)].distance;
    ++k;
  }
  return k;
}

// Works like RayCastAll, with the same limit and the same closing of gaps, but fills point and
// distance only; normal keeps whatever the caller's entry held.
int PhysicsSystem::OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::span<SceneHit> out,
                                 QueryTriggers triggers) {
  FlushForQuery();
  const size_t cap = std::min(out.size(), overlapScratch_.size());
  const int n = physics_->OverlapSphere(centre, radius, mask, std::span(overlapScratch_.data(), cap), triggers);
  int k = 0;
  for (int i = 0; i < n && world_; ++i) {
    SceneHit& s = out[size_t(k)];
    Fill(*world_, overlapScratch_[size_t(i)].colliderUser, s);
    if (!s.collider) continue;
    s.point = overlapScratch_[size_t(i)].point;
    s.distance = overlapScratch_[size_t(i)].distance;
    ++k;
  }
  return k;
}

}  // namespace ri
