/*
 * Builds and runs the off-island stages whose cameras draw rescuers and helicopters into textures
 * for the UI. BuildShowPiece creates four stands: the shop's stretcher team, the shop's
 * helicopter, the unlock page and a photo booth. The shop and unlock cameras draw into view
 * targets and are switched on and off on request. The booth runs by itself, one step per frame
 * from OnFrame, until each skin has a normal and a grey picture, and then its stage is switched
 * off. Tones are computed from stored base colours, so models must be captured before their first
 * SetSkin.
 */
#include "actors/ShowPiece.h"

#include <algorithm>

#include "actors/ActorModels.h"
#include "actors/Helicopter.h"
#include "actors/ModelKit.h"
#include "core/G.h"
#include "core/PrefabData.h"
#include "meta/record/Record.h"
#include "platform/anim/Animator.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/UISystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// The stages stand this far from the island, beyond the game camera's far
// clip, each well apart from the others.
constexpr float kStageX = 6000;
// Larger than the display cameras' far clip of 40, so a camera on one stage does not reach the
// next.
constexpr float kStageGap = 100;
constexpr float kHeadVertical = 0.8f, kHeadVerticalPhoto = 0.4f;
constexpr float kUnlockHeliRestart = 2.0f;
const Vec4 kMatte{0.07f, 0.09f, 0.16f, 1};
const Vec4 kClear{0, 0, 0, 0};

// Skips objects already in the wanted state, so repeated skin changes cause no needless activation
// calls.
void Show(const ObjRef& r, bool on) {
  if (GameObject* o = r.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// Every renderer under `root` draws for the display cameras only.
void OnDisplayLayer(GameObject* root) {
  std::vector<MeshRenderer*> rs;
  root->GetComponentsInChildren<MeshRenderer>(rs, true);
  for (MeshRenderer* r : rs) r->renderLayers = kDisplayLayer;
}

// The target must not be null: its size is read for the aspect ratio before the pointer is moved
// into the camera, so those two steps cannot be swapped.
SceneCamera* AddDisplayCamera(World& w, GameObject* parent, const Vec3& pos, const Vec3& euler, float fov,
                              std::shared_ptr<RenderTarget> target) {
  GameObject* o = w.CreateObject("DisplayCamera", parent);
  o->SetLocalPosition(pos);
  o->SetLocalEuler(euler);
  auto* cam = o->AddComponent<SceneCamera>();
  cam->isMain = false;
  cam->cullingMask = kDisplayLayer;
  cam->camera.fieldOfView = fov;
  cam->camera.nearClip = 0.5f;
  cam->camera.farClip = 40;
  // Alpha 0 leaves the area around the model transparent in the texture.
  cam->camera.backgroundColor = kClear;
  // The lower bound of 1 keeps a target of zero height from causing a division by zero.
  cam->camera.SetAspect(float(target->Width()) / float(std::max(1, target->Height())));
  cam->target = std::move(target);
  return cam;
}

UITextureId Register(World& w, const std::shared_ptr<RenderTarget>& t) {
  return w.System<UISystem>().RegisterTexture(t->ColorTexture());
}

}  // namespace

// Alpha passes through unchanged in each tone. The matte tone drops the colour altogether, which
// leaves a flat silhouette.
Vec4 ToneColor(const Vec4& c, ShowTone tone) {
  switch (tone) {
    case ShowTone::normal: return c;
    case ShowTone::gray: {
      // Brightness is squeezed into a pale band: black gives 0.5, white 0.85 and pure red 0.5 +
      // 0.3 x 0.35 = 0.605. The blue channel is raised by 4 percent for a slightly cool grey.
      const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      const float g = 0.5f + l * 0.35f;
      return {g, g, g * 1.04f, c.a};
    }
    case ShowTone::matte: return {kMatte.r, kMatte.g, kMatte.b, c.a};
  }
  return c;
}

// Records the colours worn right now as the base, so it must run before any tone is applied. A
// null root leaves the list empty, and Apply then does nothing.
void PaintList::Capture(GameObject* root) {
  entries.clear();
  if (!root) return;
  std::vector<MeshRenderer*> rs;
  root->GetComponentsInChildren<MeshRenderer>(rs, true);
  for (MeshRenderer* r : rs) entries.push_back({Ref<Component>(r), r->OwnMaterial().Color()});
}

// Works from the stored base and not from the current colour, so going from grey to matte and back
// to normal loses nothing. The cast holds because Capture stores only MeshRenderers.
void PaintList::Apply(ShowTone tone) const {
  for (const Entry& e : entries)
    if (auto* r = static_cast<MeshRenderer*>(e.renderer.Get())) r->OwnMaterial().SetColor(ToneColor(e.base, tone));
}

// ------------------------------------------------------------ the rescuer

void ShowPieceRescuer::Adopt(const RescuerModelParts& parts,
                             const std::array<RescuerLook, kRescuerSkinCount>& looks) {
  // Has to run before SetSkin, which reads the looks, parts and hat colours stored here. Only the
  // hats need a captured base, because the rig is painted from the palettes.
  model = parts.model;
  anim = parts.anim;
  upperArmL = parts.upperArmL;
  lowerArmL = parts.lowerArmL;
  upperArmR = parts.upperArmR;
  lowerArmR = parts.lowerArmR;
  body_ = parts.body;
  looks_ = looks;
  for (int i = 0; i < kRescuerSkinCount; ++i) {
    skins_[size_t(i)] = parts.skins[size_t(i)];
    hats_[size_t(i)] = parts.hats[size_t(i)];
    hatPaint_[size_t(i)].Capture(parts.hats[size_t(i)]);
  }
}

// Skins share one rig, so a change repaints its parts and swaps the hat. Only the shown hat is
// toned; a hidden one keeps its last tone until it is shown, when Apply repaints it from its base.
void ShowPieceRescuer::SetSkin(int skinIdx, ShowTone t) {
  skinIdx = std::clamp(skinIdx, 0, kRescuerSkinCount - 1);
  for (int i = 0; i < kRescuerSkinCount; ++i) {
    Show(skins_[size_t(i)], i == skinIdx);
    Show(hats_[size_t(i)], i == skinIdx);
  }
  const RescuerLook& look = looks_[size_t(skinIdx)];
  for (const RescuerPart& p : body_)
    if (GameObject* o = p.obj.Get())
      if (MeshRenderer* r = o->GetComponent<MeshRenderer>())
        r->OwnMaterial().SetColor(ToneColor(look.colors[size_t(p.paint)], t));
  hatPaint_[size_t(skinIdx)].Apply(t);
  currSkin = skinIdx;
  tone = t;
  Show(model, true);
  if (Animator* a = anim.Get()) {
    // Playback 0 holds the pose still for the pictures. The photo and unlock flags are read here,
    // so they must be set before the first SetSkin.
    if (isForPhoto) a->speed = 0;
    a->SetFloat("Speed_f", 0);
    if (isForUnlock) a->SetInt("Animation_int", 4);
  }
}

void ShowPieceRescuer::OnFrame() {
  if (Animator* a = anim.Get()) a->SetFloat("Head_Vertical_f", isForPhoto ? kHeadVerticalPhoto : kHeadVertical);
}

void ShowPieceRescuer::OnLateFrame() {
  // Only the rescuers of the stretcher team are given grips; on the unlock page and in the booth
  // the arms stay as the animation leaves them.
  if (!stretcherL.Get() || !stretcherR.Get()) return;
  const Quat gripL = EulerToQuat(kGripEulerLeft);
  const Quat gripR = EulerToQuat(kGripEulerRight);
  auto bend = [](const ObjRef& bone, const ObjRef& grip, const Quat& turn) {
    GameObject* b = bone.Get();
    const GameObject* g = grip.Get();
    if (!b || !g) return;
    // The look-at replaces the animated rotation before the grip turn is added, so nothing
    // accumulates over frames.
    b->LookAt(g->Position());
    b->SetLocalRotation(b->LocalRotation() * turn);
  };
  bend(upperArmL, stretcherL, gripL);
  bend(lowerArmL, stretcherL, gripL);
  bend(upperArmR, stretcherR, gripR);
  bend(lowerArmR, stretcherR, gripR);
}

// --------------------------------------------------------- the helicopter

void ShowPieceHeli::SetSkin(int skinIdx, ShowTone t) {
  // Unlike the rescuer, each helicopter skin is a model of its own with its own animator, so the
  // animator has to be fetched again after a change. A missing model is skipped and leaves no
  // animator.
  skinIdx = std::clamp(skinIdx, 0, kDisplaySkinCount - 1);
  GameObject* shown = nullptr;
  for (int i = 0; i < kDisplaySkinCount; ++i) {
    GameObject* m = models[size_t(i)].Get();
    if (!m) continue;
    m->SetActive(i == skinIdx);
    if (i == skinIdx) shown = m;
  }
  paint[size_t(skinIdx)].Apply(t);
  currSkin = skinIdx;
  anim = shown ? shown->GetComponent<Animator>() : nullptr;
  // The hover timer starts over, so a newly shown model gets a full interval before its first
  // trigger.
  animTick = 0;
  if (Animator* a = anim.Get()) a->speed = isForPhoto ? 0.0f : 1.0f;
}

void ShowPieceHeli::OnLateFrame() {
  if (!isForUnlock) return;
  // The unlock page's helicopter hovers on the spot: its idle flight pose
  // starts again every 2 s and the model stays on its stand.
  animTick += GetWorld().GetClock().dt;
  if (animTick >= kUnlockHeliRestart) {
    // The timer goes back to zero instead of keeping the remainder: with steps of 0.3 s the
    // trigger fires at 2.1 s, and the extra 0.1 s is dropped.
    animTick = 0;
    if (Animator* a = anim.Get()) a->SetTrigger("Idl");
  }
  // Cancels any drift the animation gave the model this frame. The index check covers the time
  // before the first SetSkin.
  if (GameObject* m = currSkin >= 0 ? models[size_t(currSkin)].Get() : nullptr) m->SetLocalPosition(Vec3(0));
}

// ------------------------------------------------------------- the stages

void ShowPiece::OnCreate() {
  G::showPiece = this;
  SetCameraActive(false);
  if (SceneCamera* c = unlockCam.Get()) c->Object().SetActive(false);
}

void ShowPiece::OnDestroyed() {
  // Clears the global only while it still refers to this object, so destroying an older stage does
  // not unregister a newer one.
  if (G::showPiece == Ref<ShowPiece>(this)) G::showPiece.Reset();
}

void ShowPiece::SetCameraActive(bool rescuerView, bool heliView) {
  if (SceneCamera* c = rescuerCam.Get(); c && c->Object().ActiveSelf() != rescuerView) c->Object().SetActive(rescuerView);
  if (SceneCamera* c = heliCam.Get(); c && c->Object().ActiveSelf() != heliView) c->Object().SetActive(heliView);
}

// Covers the two shop cameras only; the unlock and booth cameras do not count.
bool ShowPiece::CamerasActive() const {
  const SceneCamera* r = rescuerCam.Get();
  const SceneCamera* h = heliCam.Get();
  return (r && r->Object().ActiveSelf()) || (h && h->Object().ActiveSelf());
}

void ShowPiece::SetRescuerSkin(int i) {
  for (const Ref<ShowPieceRescuer>& r : {rescuer0, rescuer1})
    if (ShowPieceRescuer* x = r.Get()) x->SetSkin(i, false);
  // The pieces clamp the index themselves, so the stored copy is clamped as well to agree with
  // what is shown.
  rescuerSkinIdx = std::clamp(i, 0, kDisplaySkinCount - 1);
}

void ShowPiece::SetHeliSkin(int i) {
  if (ShowPieceHeli* h = heli.Get()) h->SetSkin(i, false);
  heliSkinIdx = std::clamp(i, 0, kDisplaySkinCount - 1);
}

// Both kinds stand on the same turntable before the same camera, so one is switched off when the
// other is shown. The hidden one keeps its old skin, since only the shown one is repainted.
void ShowPiece::ShowUnlockModel(bool heliKind, int skinIdx, bool isMatte) {
  if (ShowPieceRescuer* r = unlockRescuer.Get()) {
    r->Object().SetActive(!heliKind);
    if (!heliKind) r->SetSkin(skinIdx, isMatte);
  }
  if (ShowPieceHeli* h = unlockHeli.Get()) {
    h->Object().SetActive(heliKind);
    if (heliKind) h->SetSkin(skinIdx, isMatte);
  }
  if (SceneCamera* c = unlockCam.Get()) c->Object().SetActive(true);
}

void ShowPiece::HideUnlockModel() {
  // Only the camera goes off; the model keeps its skin and stays active on its stand.
  if (SceneCamera* c = unlockCam.Get()) c->Object().SetActive(false);
}

// An index out of range gives 0. Ids exist from the build on, but the booth fills the textures
// over later frames, so a valid id may still refer to a picture not yet drawn.
UITextureId ShowPiece::Picture(bool heliKind, int skinIdx, bool gray) const {
  if (skinIdx < 0 || skinIdx >= kDisplaySkinCount) return 0;
  return pictures_[heliKind ? 1 : 0][size_t(skinIdx)][gray ? 1 : 0];
}

void ShowPiece::OnFrame() {
  // Unscaled time keeps the stands turning at the same rate while game time is slowed or paused.
  const float step = spinSpeed * GetWorld().GetClock().unscaledDt;
  for (const ObjRef* t : {&rescuerTurn, &heliTurn, &unlockTurn})
    if (GameObject* o = t->Get(); o && o->ActiveInHierarchy())
      o->SetLocalRotation(AngleAxis(step, {0, 1, 0}) * o->LocalRotation());

  // The photo booth: one skin of each kind per frame, normal then greyed,
  // once the world has its camera and sun (the level scene is up).
  if (PicturesDone() || !GetWorld().System<RenderSystem>().MainCamera()) return;
  // Even steps are normal and odd ones grey: step 0 is skin 0 normal, step 1 skin 0 grey and step
  // 7 skin 3 grey.
  const int skin = photoStep_ / 2;
  const bool gray = photoStep_ % 2 == 1;
  if (ShowPieceRescuer* r = booth.rescuer.Get()) r->SetSkin(skin, gray ? ShowTone::gray : ShowTone::normal);
  if (ShowPieceHeli* h = booth.heli.Get()) h->SetSkin(skin, gray ? ShowTone::gray : ShowTone::normal);
  // A camera has one target per frame, so each step repaints the model and redirects the camera
  // together. Changing one without the other would put a skin into the wrong picture.
  if (SceneCamera* c = booth.rescuerCam.Get()) c->target = pictureTargets[0][size_t(skin)][gray ? 1 : 0];
  if (SceneCamera* c = booth.heliCam.Get()) c->target = pictureTargets[1][size_t(skin)][gray ? 1 : 0];
  ++photoStep_;
  // The stage is passed as a parameter and not captured: a coroutine keeps copies of its
  // parameters across a wait, while the captures would die with the temporary lambda.
  if (PicturesDone()) StartSequence([](ObjRef stage) -> Task {
      // After this frame's pictures are drawn.
      co_await WaitFrame{};
      if (GameObject* s = stage.Get()) s->SetActive(false);
    }(booth.stage));
}

// ------------------------------------------------------------ the builder

namespace {

struct RescuerStand {
  ShowPieceRescuer* a = nullptr;
  ShowPieceRescuer* b = nullptr;
};

ShowPieceRescuer* BuildDisplayRescuer(World& w, GameObject* parent, const Vec3& pos, float yaw,
                                      const std::array<RescuerLook, kRescuerSkinCount>& looks, float spinHeight) {
  GameObject* root = w.CreateObject("ShowPieceRescuer", parent);
  root->SetLocalPosition(pos);
  root->SetLocalEuler({0, yaw, 0});
  const RescuerModelParts parts = BuildRescuerModel(w, root, looks, spinHeight);
  auto* r = root->AddComponent<ShowPieceRescuer>();
  // No skin is chosen yet; the caller first sets the role flags and grips, and SetSkin follows
  // later.
  r->Adopt(parts, looks);
  return r;
}

// Two rescuers carrying a stretcher along z, the leader in front.
RescuerStand BuildStretcherTeam(World& w, GameObject* parent, const std::array<RescuerLook, kRescuerSkinCount>& looks,
                                float spinHeight) {
  constexpr float kLength = 2.4f, kWidth = 0.6f, kHandleY = 0.55f;
  GameObject* s = w.CreateObject("stretcher", parent);
  s->SetLocalPosition({0, kHandleY, 0});
  BuildStretcherModel(w, s, kLength, kWidth);
  // Half sizes put the handles at x = ±0.3 and z = ±1.2. The rescuers stand 0.25 beyond them, at z
  // = ±1.45.
  const float hx = kWidth * 0.5f, hz = kLength * 0.5f;
  ObjRef h00 = AddPivot(w, "handle00", s, {hx, 0, hz});
  ObjRef h01 = AddPivot(w, "handle01", s, {-hx, 0, hz});
  ObjRef h10 = AddPivot(w, "handle10", s, {hx, 0, -hz});
  ObjRef h11 = AddPivot(w, "handle11", s, {-hx, 0, -hz});
  RescuerStand team;
  team.a = BuildDisplayRescuer(w, parent, {0, 0, hz + 0.25f}, 0, looks, spinHeight);
  team.a->isLeader = true;
  // Left hands take the handles at negative x and right hands those at positive x, the same
  // pairing that Rescuer::TakeGrips uses.
  team.a->stretcherL = h01;
  team.a->stretcherR = h00;
  team.b = BuildDisplayRescuer(w, parent, {0, 0, -hz - 0.25f}, 0, looks, spinHeight);
  team.b->isLeader = false;
  team.b->stretcherL = h11;
  team.b->stretcherR = h10;
  return team;
}

ShowPieceHeli* BuildDisplayHeli(World& w, GameObject* parent, const std::array<HelicopterLook, 18>& looks) {
  GameObject* root = w.CreateObject("ShowPieceHeli", parent);
  auto* h = root->AddComponent<ShowPieceHeli>();
  for (int i = 0; i < kDisplaySkinCount; ++i) {
    GameObject* m = BuildHelicopterModel(w, root, std::string(Helicopter::kModelNames[size_t(i)]), looks[size_t(i)]);
    h->models[size_t(i)] = m;
    // The colours are captured straight after the build, while the model still wears its untoned
    // look.
    h->paint[size_t(i)].Capture(m);
    m->SetActive(i == 0);
  }
  return h;
}

GameObject* Stage(World& w, GameObject* root, int slot) {
  GameObject* s = w.CreateObject("Stage", root);
  // Slot 3, for example, stands at x = 6000 + 3 x 100 = 6300.
  s->SetLocalPosition({kStageX + kStageGap * float(slot), 0, 0});
  return s;
}

}  // namespace

ShowPiece* BuildShowPiece(World& w, const PrefabData* prefab, const ShowPieceSettings& settings) {
  // Stands in when there is no prefab, so the readers below find no entries and use their
  // defaults. It is static so that the references to it stay valid.
  static const Json kNone = Json::object();
  const Json& rv = prefab ? prefab->Values("rescuer") : kNone;
  const Json& hv = prefab ? prefab->Values("helicopter") : kNone;
  const auto rescuerLooks = ReadRescuerLooks(rv);
  const auto heliLooks = ReadHelicopterLooks(hv);
  const float spinHeight = Vec3FromJson(JsonField(rv, "spinBone"), {0, 0.62f, 0}).y;

  GameObject* root = w.CreateObject("ShowPiece");
  // The stages outlive scene loads, so the finished pictures need not be taken again for each
  // level.
  w.KeepAcrossLoads(root);
  auto* sp = root->AddComponent<ShowPiece>();
  sp->spinSpeed = settings.spinSpeed;
  // Sizes below 16, including zero and negative settings, are raised to 16 so that the targets can
  // be created.
  const int view = std::max(16, settings.viewSize), pic = std::max(16, settings.pictureSize);
  for (auto& t : sp->viewTargets) t = std::make_shared<RenderTarget>(view, view);
  // The index fixes the use: 0 is the shop's rescuer view, 1 its helicopter view and 2 the unlock
  // page. The cameras below must be given the targets in the same order.
  for (size_t i = 0; i < 3; ++i) sp->views_[i] = Register(w, sp->viewTargets[i]);

  // The shop: the stretcher team on one stand, the helicopter on another.
  GameObject* shop = Stage(w, root, 0);
  GameObject* team = w.CreateObject("RescuerTurn", shop);
  const RescuerStand stand = BuildStretcherTeam(w, team, rescuerLooks, spinHeight);
  sp->rescuer0 = stand.a;
  sp->rescuer1 = stand.b;
  sp->rescuerTurn = team;
  sp->rescuerCam = AddDisplayCamera(w, shop, {0, 2.7f, 4.4f}, {26, 180, 0}, 40, sp->viewTargets[0]);

  GameObject* heliStage = Stage(w, root, 1);
  GameObject* heliTurn = w.CreateObject("HeliTurn", heliStage);
  sp->heli = BuildDisplayHeli(w, heliTurn, heliLooks);
  sp->heliTurn = heliTurn;
  sp->heliCam = AddDisplayCamera(w, heliStage, {0, 2.5f, 5.2f}, {22, 180, 0}, 40, sp->viewTargets[1]);

  // The unlock page: one model at a time.
  GameObject* unlock = Stage(w, root, 2);
  GameObject* unlockTurn = w.CreateObject("UnlockTurn", unlock);
  ShowPieceRescuer* ur = BuildDisplayRescuer(w, unlockTurn, Vec3(0), 0, rescuerLooks, spinHeight);
  // Set before the SetSkin call at the end of this function, which picks the unlock animation by
  // this flag.
  ur->isForUnlock = true;
  sp->unlockRescuer = ur;
  ShowPieceHeli* uh = BuildDisplayHeli(w, unlockTurn, heliLooks);
  uh->isForUnlock = true;
  sp->unlockHeli = uh;
  sp->unlockTurn = unlockTurn;
  sp->unlockCam = AddDisplayCamera(w, unlock, {0, 1.9f, 4.0f}, {16, 180, 0}, 36, sp->viewTargets[2]);

  // The photo booth: a rescuer and a helicopter, each under its own camera.
  GameObject* booth = Stage(w, root, 3);
  sp->booth.stage = booth;
  GameObject* br = w.CreateObject("RescuerPhoto", booth);
  ShowPieceRescuer* pr = BuildDisplayRescuer(w, br, Vec3(0), 20, rescuerLooks, spinHeight);
  pr->isForPhoto = true;
  sp->booth.rescuer = pr;
  GameObject* bh = w.CreateObject("HeliPhoto", booth);
  // The helicopter stands 50 units from the rescuer, beyond the far clip of 40, so neither booth
  // camera catches the other's model.
  bh->SetLocalPosition({50, 0, 0});
  ShowPieceHeli* ph = BuildDisplayHeli(w, bh, heliLooks);
  ph->isForPhoto = true;
  bh->SetLocalEuler({0, 35, 0});
  sp->booth.heli = ph;
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < kDisplaySkinCount; ++i)
      for (int g = 0; g < 2; ++g) {
        auto t = std::make_shared<RenderTarget>(pic, pic);
        t->keepContents = true;  // drawn once at start-up, shown for the whole run
        // The first index is the kind (0 rescuer, 1 helicopter), then come the skin and the tone
        // (1 grey), matching Picture and the booth steps. Registering has to come before the
        // pointer is moved away.
        sp->pictures_[size_t(k)][size_t(i)][size_t(g)] = Register(w, t);
        sp->pictureTargets[size_t(k)][size_t(i)][size_t(g)] = std::move(t);
      }
  // The cameras begin on the first step's targets; OnFrame then points them at a new picture for
  // each step.
  sp->booth.rescuerCam = AddDisplayCamera(w, booth, {0, 0.95f, 2.3f}, {8, 180, 0}, 40, sp->pictureTargets[0][0][0]);
  sp->booth.heliCam = AddDisplayCamera(w, booth, {50, 1.6f, 4.2f}, {14, 180, 0}, 40, sp->pictureTargets[1][0][0]);

  // Reaches only the renderers that exist now, so it has to follow the building of all stages. One
  // added later would keep its own layers and be missed by the display cameras.
  OnDisplayLayer(root);
  // The shop opens with the player's recorded skins, or with skin 0 when there is no record.
  sp->SetRescuerSkin(G::record ? G::record->rescuerSkin : 0);
  sp->SetHeliSkin(G::record ? G::record->heliSkin : 0);
  ur->SetSkin(0, false);
  uh->SetSkin(0, false);
  return sp;
}

}  // namespace ri
