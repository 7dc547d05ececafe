// Scene components that draw, and the system that gathers them.
#include <algorithm>
#include <limits>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/scene/GameObject.h"

namespace ri {

// ---- MeshRenderer ----

Material* MeshRenderer::GetMaterial(int i) const {
  // The index is clamped, not checked: with two materials, submesh 5 uses material 1 and index -1
  // uses material 0. Null comes back when the list is empty, or when the slot itself holds none.
  if (materials.empty()) return nullptr;
  return materials[size_t(std::clamp(i, 0, int(materials.size()) - 1))].get();
}

// Gives this renderer a private copy of the material on first use, so changing it leaves other
// holders of the shared one alone. Later calls for the same slot return that same copy. With no
// materials, a default one is made first; an existing slot must not be null, as it is copied from.
Material& MeshRenderer::OwnMaterial(int i) {
  if (materials.empty()) materials.push_back(std::make_shared<Material>("default"));
  i = std::clamp(i, 0, int(materials.size()) - 1);
  // Keeps one flag per material; slots added since the last call start as not owned.
  owned_.resize(materials.size(), false);
  if (!owned_[size_t(i)]) {
    materials[size_t(i)] = std::make_shared<Material>(*materials[size_t(i)]);
    owned_[size_t(i)] = true;
  }
  return *materials[size_t(i)];
}

void MeshRenderer::OnEnable() { GetWorld().System<RenderSystem>().renderers.Add(this); }
void MeshRenderer::OnDisable() { GetWorld().System<RenderSystem>().renderers.Remove(this); }

// ---- SceneCamera ----

const Camera& SceneCamera::Synced() {
  camera.position = Object().Position();
  camera.rotation = Object().Rotation();
  return camera;
}

void SceneCamera::OnEnable() {
  RenderSystem& rs = GetWorld().System<RenderSystem>();
  // SetScreenSize reaches registered cameras only, so a camera enabled after a resize takes the
  // current size here.
  if (!target) camera.SetScreenSize(rs.ScreenWidth(), rs.ScreenHeight());
  rs.cameras.Add(this);
}
void SceneCamera::OnDisable() { GetWorld().System<RenderSystem>().cameras.Remove(this); }

// ---- SceneLight ----

void SceneLight::OnEnable() { GetWorld().System<RenderSystem>().lights.Add(this); }
void SceneLight::OnDisable() { GetWorld().System<RenderSystem>().lights.Remove(this); }

// ---- ParticleSystem ----

ParticleSystem* AddParticleSystem(GameObject& o, const ParticleSettings& settings, std::string materialName) {
  auto* ps = o.AddComponent<ParticleSystem>(settings);
  ps->material = std::make_shared<Material>(std::move(materialName), ShaderKind::particles, glm::vec4(1.0f));
  return ps;
}

void ParticleSystem::OnEnable() {
  // The pose is set before Play so that the emitter starts at the object's present place, not
  // where it was when last shown.
  emitter.SetPose(Object().Position(), Object().Rotation());
  if (playOnShow) emitter.Play();
  GetWorld().System<RenderSystem>().particles.Add(this);
}

void ParticleSystem::OnDisable() {
  emitter.Stop(true);
  GetWorld().System<RenderSystem>().particles.Remove(this);
}

void ParticleSystem::OnFrame() {
  // Pose before Update, so this frame's step works from where the object is now.
  emitter.SetPose(Object().Position(), Object().Rotation());
  emitter.Update(GetWorld().GetClock().dt);
}

// ---- RenderSystem ----

void RenderSystem::SetScreenSize(int width, int height) {
  // Kept to at least one pixel: a window reported as 0 x 0 counts as 1 x 1, so neither side is
  // ever zero.
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
  if (renderer_) renderer_->SetScreenSize(screenW_, screenH_);
  cameras.ForEach([&](SceneCamera& c) {
    if (!c.target) c.camera.SetScreenSize(screenW_, screenH_);
  });
}

// Takes the first active main camera without a target, in list order, and syncs it before
// returning, so callers can use its pose at once.
SceneCamera* RenderSystem::MainCamera() const {
  SceneCamera* found = nullptr;
  const_cast<ComponentList<SceneCamera>&>(cameras).ForEach([&](SceneCamera& c) {
    if (!found && c.isMain && !c.target && c.IsActiveAndEnabled()) found = &c;
  });
  if (found) found->Synced();
  return found;
}

void RenderSystem::DebugLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
  if (showDebug) debugLines_.push_back({a, b, color});
}

// Three circles around the centre, one per axis plane, each of 16 lines. For axis 0 and i = 4 the
// start angle is a quarter turn, so the point is c + (0, r, 0); i = 15 ends at the full turn and
// closes the ring.
void RenderSystem::DebugSphere(const glm::vec3& c, float r, const glm::vec4& color) {
  if (!showDebug) return;
  constexpr int kSeg = 16;
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < kSeg; ++i) {
      const float a0 = 2 * kPi * float(i) / kSeg, a1 = 2 * kPi * float(i + 1) / kSeg;
      auto pt = [&](float a) {
        const float s = std::sin(a) * r, co = std::cos(a) * r;
        return axis == 0 ? c + glm::vec3(0, s, co) : axis == 1 ? c + glm::vec3(s, 0, co) : c + glm::vec3(s, co, 0);
      };
      debugLines_.push_back({pt(a0), pt(a1), color});
    }
  }
}

// Handles count up from 1 and are not reused, so an old handle cannot remove a later overlay.
int RenderSystem::AddOverlay(Overlay fn) {
  overlays_.emplace_back(nextOverlay_, std::move(fn));
  return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int handle) {
  std::erase_if(overlays_, [handle](const auto& o) { return o.first == handle; });
}

// Rebuilds the list from nothing for one camera: meshes that pass the layer mask and the view
// test, then particles. The view is taken from the camera as it stands at the call.
void RenderSystem::Fill(DrawList& list, const Camera& cam, uint32_t cullingMask) {
  list.Clear();
  // Meshes wholly outside the camera's view are left out, and so are the
  // submeshes outside it.
  const Frustum view(cam.ViewProjection());
  renderers.ForEach([&](MeshRenderer& r) {
    // Cheap tests come before the matrix and box work. A renderer on layer bits 2 is skipped by a
    // mask of 1, since 2 & 1 is 0.
    if (!r.mesh || r.materials.empty() || !(r.renderLayers & cullingMask) || !r.IsActiveAndEnabled()) return;
    const glm::mat4& m = r.Object().WorldMatrix();
    const Bounds& box = r.mesh->CurrentBounds();
    if (!view.MayShow(box.min, box.max, m)) return;
    const int subs = r.mesh->SubmeshCount();
    // A mesh with one submesh or none goes in whole with the first material; the whole-mesh box
    // has already been tested.
    if (subs <= 1) {
      list.AddMesh(*r.mesh, *r.materials[0], m);
    } else {
      for (int s = 0; s < subs; ++s) {
        const Bounds& part = r.mesh->SubmeshBounds(s);
        // GetMaterial clamps, so submeshes beyond the material list share the last one; the list
        // is known not to be empty here.
        if (view.MayShow(part.min, part.max, m)) list.AddMesh(*r.mesh, *r.GetMaterial(s), m, s);
      }
    }
  });
  if (!(cullingMask & 1u)) return;
  particles.ForEach([&](ParticleSystem& p) {
    if (p.material && p.IsActiveAndEnabled() && p.emitter.LiveCount() > 0) p.emitter.AddToDrawList(list, *p.material);
  });
}

#ifdef __EMSCRIPTEN__
namespace {
// The view drawn last: a browser page's test script asks it where a ground
// point shows.
const RenderSystem* gShownView = nullptr;
// Static because the page gets a pointer to it; the next call overwrites the values.
float gPagePoint[2] = {0, 0};
}  // namespace

// The screen pixel (x right, y up from the bottom) at which the main camera
// shows the ground point (x, 0, z); NaN while there is no camera.
extern "C" EMSCRIPTEN_KEEPALIVE const float* ri_world_to_screen(float x, float z) {
  const SceneCamera* cam = gShownView ? gShownView->MainCamera() : nullptr;
  if (!cam) {
    gPagePoint[0] = gPagePoint[1] = std::numeric_limits<float>::quiet_NaN();
  } else {
    const glm::vec3 s = cam->camera.WorldToScreen({x, 0.0f, z});
    gPagePoint[0] = s.x;
    gPagePoint[1] = s.y;
  }
  return gPagePoint;
}
#endif

// One frame: pick the sun, sync the main camera, build and render the main list, then the display
// cameras. Overlays come after the world items, so the UI lies on top.
void RenderSystem::OnRender(World&) {
#ifdef __EMSCRIPTEN__
  gShownView = this;
#endif
  if (skipRender) {
    // Lines asked for in a skipped frame are dropped, or they would pile up and show in the next
    // drawn one.
    debugLines_.clear();
    return;
  }
  // The sun from the first enabled light.
  lighting_.sun.enabled = false;
  lights.ForEach([&](SceneLight& l) {
    // ForEach cannot be left early, so the lights after the first enabled one just return.
    if (lighting_.sun.enabled || !l.IsActiveAndEnabled()) return;
    lighting_.sun.enabled = true;
    lighting_.sun.color = l.color;
    lighting_.sun.intensity = l.intensity;
    lighting_.sun.rotation = l.Object().Rotation();
  });

  SceneCamera* main = MainCamera();
  if (renderer_ && !renderer_->ReadsDrawLists()) {
    // Nothing reads the lists: no world items, no display cameras.
    list_.Clear();
    // Overlays need a camera argument even when the scene has none.
    const Camera& cam = main ? main->camera : noCamera_;
    for (auto& [id, fn] : overlays_) fn(list_, cam);
    // Whatever the overlays added is thrown away, and Render is still called, with an empty list.
    list_.Clear();
    renderer_->Render(list_, cam, lighting_);
  } else if (renderer_ && main) {
    Fill(list_, main->camera, main->cullingMask);
    if (showDebug)
      for (const LineItem& li : debugLines_) list_.AddLine(li.a, li.b, li.color);
    for (auto& [id, fn] : overlays_) fn(list_, main->camera);
    renderer_->Render(list_, main->camera, lighting_);
  } else if (renderer_) {
    // No world camera (start-up screens): the overlays alone, on black.
    list_.Clear();
    // This camera is not in the camera list, so SetScreenSize does not reach it and it is sized
    // here.
    noCamera_.SetScreenSize(screenW_, screenH_);
    noCamera_.backgroundColor = {0, 0, 0, 1};
    for (auto& [id, fn] : overlays_) fn(list_, noCamera_);
    renderer_->Render(list_, noCamera_, lighting_);
  }
  if (renderer_ && renderer_->ReadsDrawLists()) {
    // Display cameras fill a list of their own, so LastDrawList still holds the main view
    // afterwards.
    cameras.ForEach([&](SceneCamera& c) {
      if (!c.target || !c.IsActiveAndEnabled()) return;
      Fill(targetList_, c.camera, c.cullingMask);
      c.Synced();
      renderer_->RenderToTarget(*c.target, targetList_, c.camera, lighting_);
    });
  }
  // Debug lines last one frame; code that wants them to stay must add them again every frame.
  debugLines_.clear();
}

}  // namespace ri
