/*
 * Shows a "HELP!" bubble that points at a spot in the level and removes it after a while or once
 * painting has begun. The first frame turns the sign's UI position into a world point through the
 * owning HelpMeUI, and later frames turn that point back, so the bubble stays on the spot when the
 * view moves. Leave starts the exit: the "Out" trigger shrinks the sign, then the object is
 * destroyed. BuildHelpMeSign assembles the bubbles and the pose that scales them.
 */
#include "actors/HelpMeSign.h"

#include <cmath>

#include "actors/HelpMeUI.h"
#include "actors/ModelKit.h"
#include "core/G.h"
#include "core/Level.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "navigation/PaintModule.h"

namespace ri {

// Zero counts as positive, so (-1, 0) gives 2. The numbering has to match the order of `dirs` in
// BuildHelpMeSign.
int HelpMeSign::VariantOf(float dirH, float dirV) {
  if (dirH >= 0) return dirV >= 0 ? 0 : 1;
  return dirV >= 0 ? 2 : 3;
}

void HelpMeSign::SetDir(float dirH, float dirV) {
  const int v = VariantOf(dirH, dirV);
  for (int i = 0; i < 4; ++i)
    if (GameObject* c = childs[size_t(i)].Get()) c->SetActive(i == v);
}

HelpMeUI* HelpMeSign::Owner() const {
  const GameObject* p = Object().Parent();
  return p ? p->GetComponentInParent<HelpMeUI>() : nullptr;
}

void HelpMeSign::OnFirstFrame() {
  // The sign must be placed before its first frame, since its position then becomes the target.
  // Without an owner or a world point it stays where it was put.
  if (const HelpMeUI* ui = Owner()) {
    const Vec3 p = Object().LocalPosition();
    if (const auto world = ui->UIToWorldPos({p.x, p.y})) {
      targetWorldPos = *world;
      hasTarget_ = true;
    }
  }
  StartSequence(LeaveLater());
}

Task HelpMeSign::LeaveLater() {
  co_await WaitSeconds{kShowTime};
  // Painting may have sent the sign away already; a second Leave would start a second exit and
  // destroy the object twice.
  if (!isOut) Leave();
}

void HelpMeSign::OnFrame() {
  if (!G::level) {
    GetWorld().Destroy(&Object());
    return;
  }
  const PaintModule* paint = G::paint.Get();
  if (!isOut && paint && paint->firstPaintAsNew) Leave();
  // isOut is not tested here, so the sign keeps to its spot while it shrinks.
  if (ignoreWorldPos || !hasTarget_) return;
  if (const HelpMeUI* ui = Owner())
    if (const auto p = ui->WorldToUIPos(targetWorldPos)) Object().SetLocalPosition({p->x, p->y, 0});
}

void HelpMeSign::Leave() {
  // Set before the exit starts, so neither the next frame nor the timer starts another.
  isOut = true;
  Out();
}

void HelpMeSign::Out() { StartSequence(Leaving()); }

Task HelpMeSign::Leaving() {
  if (Animator* a = anim.Get()) a->SetTrigger("Out");
  // This wait has to last at least SignPose::kShrink, or the sign vanishes in the middle of
  // shrinking.
  co_await WaitSeconds{kLeaveTime};
  GetWorld().Destroy(&Object());
}

// ---- the template ----

namespace {

const Vec4 kBubble = Rgb(255, 255, 255);
const Vec4 kBorder = Rgb(225, 40, 45);
const Vec4 kInk = Rgb(225, 40, 45);
const Vec4 kShadow{0, 0, 0, 0.28f};

GameObject* Rect(World& w, std::string name, GameObject* parent, const Vec2& pos, const Vec2& size, float angle = 0) {
  GameObject* o = CreateUIObject(w, std::move(name), parent);
  UIRect* r = o->GetComponent<UIRect>();
  // Centred anchors and pivot make each position an offset from the parent's centre and let a part
  // turn about its own middle.
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSize(size);
  r->SetAnchoredPosition(pos);
  if (angle != 0) o->SetLocalRotation(AngleAxis(angle, {0, 0, 1}));
  return o;
}

GameObject* Image(World& w, std::string name, GameObject* parent, const Vec2& pos, const Vec2& size, const Vec4& c,
                  float angle = 0) {
  GameObject* o = Rect(w, std::move(name), parent, pos, size, angle);
  auto* img = o->AddComponent<UIImage>();
  img->SetColor(c);
  // The sign must not catch touches meant for what lies under it.
  img->SetRaycastTarget(false);
  return o;
}

// One variant: the bubble up-right (sx, sy = +1) of the marked point, with a
// pointer from its corner down to the point.
GameObject* Variant(World& w, GameObject* parent, int index, float sx, float sy) {
  GameObject* v = Rect(w, "Arrow" + std::to_string(index), parent, {0, 0}, {0, 0});
  const Vec2 centre{sx * 190.0f, sy * 170.0f};
  const Vec2 size{330, 150};
  const float angle = std::atan2(centre.y, centre.x) * kRad2Deg;
  // The point is the origin. For (190, 170) the distance is about 255 and the tail about 215,
  // which ends inside the bubble.
  const float tail = glm::length(centre) - 40.0f;
  const Vec2 mid = glm::normalize(centre) * (tail * 0.5f);
  // Parts are made from back to front: the white tail follows the red border and hides it where
  // pointer and bubble meet.
  Image(w, "shadow", v, centre + Vec2(8, -10), size + Vec2(20, 20), kShadow);
  Image(w, "tailBorder", v, mid, {tail + 12, 46}, kBorder, angle);
  Image(w, "border", v, centre, size + Vec2(20, 20), kBorder);
  Image(w, "tail", v, mid + glm::normalize(centre) * 6.0f, {tail, 26}, kBubble, angle);
  Image(w, "bubble", v, centre, size, kBubble);
  Image(w, "tip", v, {0, 0}, {34, 34}, kBorder, 45);
  GameObject* label = Rect(w, "label", v, centre, size);
  auto* t = label->AddComponent<UIText>("HELP!");
  t->SetFontSize(86);
  t->SetAlignment(UIHAlign::center, UIVAlign::middle);
  t->SetColor(kInk);
  return v;
}

// Pops in with a small overshoot, bobs while shown, shrinks away on "Out".
struct SignPose {
  ObjRef body;
  // Negative while the sign is shown, then the seconds since "Out".
  float outTime = -1;
  static constexpr float kPop = 0.3f, kShrink = 0.35f;
  void operator()(Animator& a, float dt) {
    if (a.ConsumeTrigger("Out")) outTime = 0;
    GameObject* b = body.Get();
    if (!b) return;
    float s;
    if (outTime >= 0) {
      outTime += dt;
      const float t = Clamp01(outTime / kShrink);
      s = 1.0f - t * t;
    } else {
      const float t = Clamp01(a.StateTime() / kPop);
      const float back = 1.7f;  // overshoot of the pop
      const float u = t - 1.0f;
      // Starts at 0, peaks near 1.1 after about 0.17 s and settles at 1.
      s = 1.0f + (back + 1.0f) * u * u * u + back * u * u;
      s *= 1.0f + 0.04f * std::sin(a.StateTime() * 7.0f);
    }
    b->SetLocalScale(std::max(0.0f, s));
  }
};

}  // namespace

GameObject* BuildHelpMeSign(World& w, GameObject* parent) {
  GameObject* root = Rect(w, "HelpMeSign", parent, {0, 0}, {0, 0});
  GameObject* body = Rect(w, "body", root, {0, 0}, {0, 0});
  auto* sign = root->AddComponent<HelpMeSign>();
  const float dirs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (int i = 0; i < 4; ++i) sign->childs[size_t(i)] = Variant(w, body, i, dirs[i][0], dirs[i][1]);
  auto* anim = root->AddComponent<Animator>();
  anim->DeclareTrigger("Out");
  SignPose pose;
  // The pose scales the body, leaving the root to OnFrame, which moves it.
  pose.body = body;
  anim->SetPose(std::move(pose));
  sign->anim = anim;
  // Hides the other three variants until a caller picks a direction.
  sign->SetDir(1, 1);
  return root;
}

Prefab HelpMeSignPrefab() {
  Prefab p;
  p.name = "HelpMeSign";
  p.build = [](World& w, GameObject* parent) { return BuildHelpMeSign(w, parent); };
  return p;
}

}  // namespace ri
