/*
 * Assembles the props from primitive parts with fixed proportions and drives the moving ones with
 * small per-frame components. The stretcher, cave and raft go straight under the given parent,
 * while the others get a pivot of their own that is returned, so a caller can move or remove them
 * as a whole. Puffs, flames and hearts carry a component on that pivot which animates them without
 * further calls. Cylinders take half their length as their y size, whereas boxes and cones take
 * the full height.
 */
#include <cmath>

#include "actors/ActorModels.h"
#include "actors/ModelKit.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// Grows, then shrinks and removes its object.
struct Puff : Component {
  // Seconds of growing and of shrinking; the object lives for their sum, 0.53 s.
  static constexpr float kGrow = 0.18f, kShrink = 0.35f;
  float t = 0;
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    // Rises from 0 to 1 and falls back to 0: t = 0.09 is halfway up and t = 0.355 halfway down,
    // both giving s = 0.5 and a scale of 0.6. The max keeps a long last frame from turning s
    // negative.
    const float s = t < kGrow ? t / kGrow : std::max(0.0f, 1.0f - (t - kGrow) / kShrink);
    Object().SetLocalScale(0.2f + 0.8f * s);
    if (t >= kGrow + kShrink) GetWorld().Destroy(&Object());
  }
  std::string_view TypeName() const override { return "Puff"; }
};

// Flames flicker by scaling their parts.
struct Flicker : Component {
  float t = 0;
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    const std::vector<GameObject*>& kids = Object().Children();
    for (size_t i = 0; i < kids.size(); ++i) {
      // Swings between 0.8 and 1.2; the 2.1 rad shift per child keeps neighbouring flames out of
      // step.
      const float s = 1.0f + 0.2f * std::sin(t * 17.0f + float(i) * 2.1f);
      // The height is set from the constant 0.45 rather than from the current scale, so the swings
      // do not build up over frames. It must match the flame height in BuildBodyFire; x and z keep
      // the values they have.
      kids[i]->SetLocalScale({kids[i]->LocalScale().x, 0.45f * s, kids[i]->LocalScale().z});
    }
  }
  std::string_view TypeName() const override { return "Flicker"; }
};

// Turns about y at a steady rate (hearts, the exclamation mark).
struct Spin : Component {
  float degreesPerSecond = 120;
  void OnFrame() override {
    // The small turn is multiplied on the right, so it goes about the object's own y axis even
    // when the object is tilted.
    Object().SetLocalRotation(Object().LocalRotation() *
                              AngleAxis(degreesPerSecond * GetWorld().GetClock().dt, {0, 1, 0}));
  }
  std::string_view TypeName() const override { return "Spin"; }
};

// Two spheres form the lobes, and a box turned 45 degrees about z puts a corner down as the point.
// Offsets and sizes are all multiplied by `size`, so the shape keeps its proportions; at size 1
// the point lies about 0.21 below the pivot.
void Heart(World& w, GameObject* parent, const Vec3& at, float size) {
  GameObject* h = AddPivot(w, "heart", parent, at);
  const Vec4 pink = Rgb(255, 70, 130);
  AddPart(w, P::sphere, "lobeL", h, pink, {{-0.09f * size, 0.05f * size, 0}, Vec3(0.22f * size)});
  AddPart(w, P::sphere, "lobeR", h, pink, {{0.09f * size, 0.05f * size, 0}, Vec3(0.22f * size)});
  AddPart(w, P::box, "tip", h, pink, {{0, -0.07f * size, 0}, Vec3(0.2f * size, 0.2f * size, 0.12f * size), {0, 0, 45}});
}

}  // namespace

void BuildStretcherModel(World& w, GameObject* parent, float length, float width) {
  const Vec4 pole = Rgb(200, 205, 215), bed = Rgb(255, 140, 30), cross = Rgb(255, 255, 255);
  // The poles stick out past the bed as handles: a length of 2 gives poles of 2.35 and a bed of
  // 1.8.
  const float poleLen = length + 0.35f;
  for (float x : {-width * 0.5f, width * 0.5f})
    AddPart(w, P::cylinder, x < 0 ? "poleL" : "poleR", parent, pole,
            {{x, -0.02f, 0}, {0.07f, poleLen * 0.5f, 0.07f}, {90, 0, 0}});
  AddPart(w, P::box, "bed", parent, bed, {{0, -0.04f, 0}, {width - 0.02f, 0.05f, length - 0.2f}});
  // The cross reaches up to y = 0 while the bed's top is at -0.015, so the white shows above the
  // orange. Its place and size are fixed and do not follow `length`.
  AddPart(w, P::box, "crossLong", parent, cross, {{0, -0.01f, 0.25f}, {0.1f, 0.02f, 0.42f}});
  AddPart(w, P::box, "crossWide", parent, cross, {{0, -0.01f, 0.25f}, {0.34f, 0.02f, 0.1f}});
  for (float z : {-length * 0.42f, length * 0.42f})
    AddPart(w, P::box, "spreader", parent, pole, {{0, -0.05f, z}, {width, 0.04f, 0.05f}});
  for (float x : {-width * 0.5f, width * 0.5f})
    for (float z : {-length * 0.38f, length * 0.38f})
      AddPart(w, P::box, "leg", parent, pole, {{x, -0.12f, z}, {0.04f, 0.14f, 0.04f}});
}

GameObject* BuildCoinModel(World& w, GameObject* parent, std::string name) {
  GameObject* coin = AddPivot(w, std::move(name), parent, {0, 0.45f, 0});
  // Cylinders lie along y: turned by 90 about x they stand on their edge. A
  // thick darker rim keeps the coin a gold bar when it turns edge-on.
  AddPart(w, P::cylinder, "rim", coin, Rgb(235, 160, 15), {Vec3(0), {0.66f, 0.07f, 0.66f}, {90, 0, 0}});
  // Smaller across but thicker than the rim, so the bright face stands out on both sides of the
  // coin.
  AddPart(w, P::cylinder, "face", coin, Rgb(255, 215, 60), {Vec3(0), {0.5f, 0.085f, 0.5f}, {90, 0, 0}});
  return coin;
}

GameObject* BuildGemModel(World& w, GameObject* parent, std::string name) {
  GameObject* gem = AddPivot(w, std::move(name), parent, {0, 0.6f, 0});
  constexpr float kR = 0.38f;  // girdle radius
  constexpr float kPavilion = 0.5f, kCrown = 0.28f, kTable = 0.18f;  // heights, table radius
  // Pointed below, sloped facets above, cut flat where the crown is kTable wide.
  const float tableAt = kCrown * (1.0f - kTable / kR);
  // Turned over to point down, and centred half its height below the pivot, so its wide end meets
  // the crown's at y = 0.
  AddPart(w, P::cone, "pavilion", gem, Rgb(20, 170, 230),
          {{0, -kPavilion * 0.5f, 0}, {2 * kR, kPavilion, 2 * kR}, {180, 0, 0}});
  // This cone runs on to a point at 0.28; the table below covers the part above the cut.
  AddPart(w, P::cone, "crown", gem, Rgb(70, 215, 250), {{0, kCrown * 0.5f, 0}, {2 * kR, kCrown, 2 * kR}});
  // With these constants the cut lies at about 0.147, where the crown's radius is just kTable =
  // 0.18. The cylinder fills the space from there to the tip, and the extra 0.005 at each end
  // buries the tip and avoids faces at the same height.
  AddPart(w, P::cylinder, "table", gem, Rgb(175, 245, 255),
          {{0, (tableAt + kCrown) * 0.5f, 0}, {2 * kTable, (kCrown - tableAt) * 0.5f + 0.005f, 2 * kTable}});
  return gem;
}

GameObject* BuildKeyModel(World& w, GameObject* parent, std::string name) {
  GameObject* key = AddPivot(w, std::move(name), parent, {0, 0.62f, 0});
  const Vec4 gold = Rgb(255, 190, 20), deep = Rgb(150, 90, 10);
  AddPart(w, P::cylinder, "bow", key, gold, {{0, 0.26f, 0}, {0.48f, 0.055f, 0.48f}, {90, 0, 0}});
  // A darker disc slightly thicker than the bow shows on both sides and looks like a hole, without
  // any cut in the shape.
  AddPart(w, P::cylinder, "eye", key, deep, {{0, 0.26f, 0}, {0.2f, 0.065f, 0.2f}, {90, 0, 0}});
  AddPart(w, P::box, "shaft", key, gold, {{0, -0.13f, 0}, {0.13f, 0.6f, 0.11f}});
  AddPart(w, P::box, "bit", key, gold, {{0.13f, -0.38f, 0}, {0.18f, 0.1f, 0.11f}});
  AddPart(w, P::box, "bit2", key, gold, {{0.1f, -0.21f, 0}, {0.12f, 0.09f, 0.11f}});
  return key;
}

void BuildCaveModel(World& w, GameObject* parent) {
  const Vec4 rock = Rgb(120, 112, 105), dark = Rgb(125, 118, 110), mouth = Rgb(18, 14, 16);
  AddPart(w, P::sphere, "mound", parent, rock, {{0, 0.35f, -0.15f}, {1.9f, 1.35f, 1.5f}});
  AddPart(w, P::sphere, "boulderL", parent, dark, {{-0.8f, 0.25f, 0.35f}, {0.7f, 0.6f, 0.6f}});
  AddPart(w, P::sphere, "boulderR", parent, dark, {{0.8f, 0.22f, 0.3f}, {0.6f, 0.5f, 0.6f}});
  AddPart(w, P::sphere, "cap", parent, Rgb(105, 150, 80), {{0.1f, 0.95f, -0.25f}, {0.9f, 0.3f, 0.8f}});
  // The opening: a dark arch on the front face and a dark floor going in.
  AddPart(w, P::cylinder, "mouth", parent, mouth, {{0, 0.3f, 0.56f}, {0.95f, 0.05f, 0.95f}, {90 - 12, 0, 0}});
  // Reaches from z = 0.2, inside the mound, to z = 0.7, in front of the arch.
  AddPart(w, P::box, "mouthFloor", parent, mouth, {{0, 0.02f, 0.45f}, {0.9f, 0.04f, 0.5f}});
}

void BuildRaftModel(World& w, GameObject* parent, float length, float width) {
  const int logs = 5;
  const float d = width / float(logs);
  for (int i = 0; i < logs; ++i) {
    // Centre of log i when the width is split into equal strips: for a width of 2, d is 0.4 and
    // the centres are -0.8, -0.4, 0, 0.4 and 0.8.
    const float x = -width * 0.5f + d * (float(i) + 0.5f);
    const Vec4 c = i % 2 ? Rgb(150, 100, 55) : Rgb(175, 120, 65);
    // Odd logs are 4 % shorter, which gives the raft uneven ends.
    const float l = length * (i % 2 ? 0.96f : 1.0f);
    AddPart(w, P::cylinder, "log", parent, c, {{x, 0.08f, 0}, {d * 0.95f, l * 0.5f, d * 0.95f}, {90, 0, 0}});
  }
  for (float z : {-length * 0.33f, length * 0.33f})
    AddPart(w, P::box, "rope", parent, Rgb(230, 210, 150), {{0, 0.16f, z}, {width + 0.04f, 0.05f, 0.09f}});
  AddPart(w, P::cylinder, "post", parent, Rgb(120, 80, 45), {{width * 0.32f, 0.45f, length * 0.4f}, {0.07f, 0.35f, 0.07f}});
  // The 0.17 is a little more than half the flag's width, so its inner edge stays inside the post.
  AddPart(w, P::box, "flag", parent, Rgb(230, 60, 50), {{width * 0.32f + 0.17f, 0.7f, length * 0.4f}, {0.3f, 0.18f, 0.02f}});
}

GameObject* BuildBlood(World& w, GameObject* parent) {
  GameObject* b = AddPivot(w, "blood", parent);
  const Vec4 red = Rgb(190, 15, 25);
  // The pool's underside is 0.005 above the parent's origin, which keeps it from lying in the same
  // plane as ground at that height.
  AddPart(w, P::cylinder, "pool", b, red, {{0, 0.015f, 0.25f}, {0.55f, 0.01f, 0.45f}});
  AddPart(w, P::cylinder, "drop", b, red, {{0.25f, 0.015f, 0.55f}, {0.18f, 0.01f, 0.16f}});
  AddPart(w, P::sphere, "splash", b, red, {{-0.1f, 0.25f, 0.2f}, Vec3(0.1f)});
  AddPart(w, P::sphere, "splash", b, red, {{0.12f, 0.35f, 0.3f}, Vec3(0.07f)});
  return b;
}

GameObject* BuildHearts(World& w, GameObject* parent, float height) {
  GameObject* h = AddPivot(w, "charm", parent, {0, height, 0});
  // The spin is on the shared pivot, so the two hearts circle its axis, one turn in 3 s.
  h->AddComponent<Spin>();
  Heart(w, h, {-0.22f, 0, 0}, 1.0f);
  Heart(w, h, {0.22f, 0.15f, 0}, 0.8f);
  return h;
}

GameObject* BuildBodyFire(World& w, GameObject* parent) {
  GameObject* f = AddPivot(w, "bodyFire", parent);
  f->AddComponent<Flicker>();
  const Vec4 colors[] = {Rgb(255, 120, 20), Rgb(255, 200, 40), Rgb(255, 80, 20)};
  const Vec3 spots[] = {{-0.15f, 0.75f, 0.05f}, {0.12f, 0.95f, -0.05f}, {0.0f, 0.6f, 0.12f}};
  for (int i = 0; i < 3; ++i) AddPart(w, P::cone, "flame", f, colors[i], {spots[i], {0.28f, 0.45f, 0.28f}});
  return f;
}

GameObject* BuildExclamation(World& w, GameObject* parent, float height) {
  GameObject* e = AddPivot(w, "exclamation", parent, {0, height, 0});
  const Vec4 yellow = Rgb(255, 215, 30);
  // The bar ends at 0.05 and the dot's top is at 0.035, which leaves a narrow gap between them.
  AddPart(w, P::box, "bar", e, yellow, {{0, 0.2f, 0}, {0.1f, 0.3f, 0.1f}});
  AddPart(w, P::sphere, "dot", e, yellow, {{0, -0.02f, 0}, Vec3(0.11f)});
  return e;
}

GameObject* BuildPuff(World& w, GameObject* parent) {
  GameObject* p = AddPivot(w, "puff", parent);
  const Vec3 spots[] = {{0, 0.3f, 0}, {0.22f, 0.4f, 0.1f}, {-0.2f, 0.45f, -0.05f}, {0.05f, 0.6f, 0.15f}};
  for (const Vec3& s : spots) AddPart(w, P::sphere, "cloud", p, Rgb(240, 240, 240), {s, Vec3(0.36f)});
  p->AddComponent<Puff>();
  // Equals Puff's scale at t = 0, so the cloud is not seen at full size before its first frame.
  p->SetLocalScale(0.2f);
  return p;
}

}  // namespace ri
