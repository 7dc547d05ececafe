#pragma once
// A terrain level scene for the component and painting tests: a world with
// the engine systems, a picture drawn as text built into terrain, and helpers
// that drive the mouse or touches through the real input, frame by frame.
//
// Pictures are drawn as seen from above, as in TerrainFixtures.h: the first
// string is the highest row (world +z up the page), characters run along x;
// '#' road (8), '.' base ground (7), '~' water (3), '-' nothing (0), 'u' road
// flagged unpaintable, 'b' base ground flagged unpaintable, digits that height.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TerrainFixtures.h"
#include "level/records/FarmData.h"
#include "platform/components/InputSystem.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/UISystem.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"
#include "terrain/FarmQuad.h"
#include "terrain/StrokeListener.h"
#include "navigation/PaintModule.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/Tutorial.h"
#include "services/VibrationModule.h"
#include "app/LevelScene.h"
#include "terrain/TerrainLevel.h"
#include "navigation/CameraFollower.h"

namespace ri::test {

inline uint8_t PictureCell(char c) {
  if (c == 'b') return 7 | FarmGrid::kUnpaintable;
  return CellOfChar(c);
}

// The picture's terrain: size, cells and the given layer count.
inline FarmData FarmOfRows(const std::vector<std::string>& rows, int layerCount) {
  FarmData f;
  f.height = int(rows.size());
  f.width = f.height ? int(rows[0].size()) : 0;
  f.layerCount = layerCount;
  f.grid.assign(size_t(f.width) * size_t(f.height), 0);
  for (int r = 0; r < f.height; ++r) {
    const int y = f.height - 1 - r;
    for (int x = 0; x < f.width; ++x) f.At(x, y) = PictureCell(rows[size_t(r)][size_t(x)]);
  }
  return f;
}

// A stroke listener that writes down what the painting tells it, in order
// ("begin", "path", "painted", "end", and "frame" for a frame that painted),
// and answers as told.
struct StrokeRecorder : Component, StrokeListener {
  bool followFinger = false;  // the navigation follows the finger
  bool pathAccepted = true;   // ... and takes a stroke's begin
  bool mayPaint = true;
  std::vector<std::string> events;
  std::vector<Vec3> pathDraw;  // a followed stroke's begin point, then its path moves

  int Count(std::string_view e) const { return int(std::count(events.begin(), events.end(), e)); }

  bool MayPaint() const override { return mayPaint; }
  bool FollowsFinger() const override { return followFinger; }
  Follow OnStrokeBegin(const Vec3& at) override {
    events.emplace_back("begin");
    if (!followFinger) return Follow::none;
    pathDraw.assign(1, at);
    return pathAccepted ? Follow::accepted : Follow::refused;
  }
  void OnStrokePath(const Vec3& at) override {
    events.emplace_back("path");
    pathDraw.push_back(at);
  }
  void OnStrokePainted(const Vec2&, const Vec3&) override { events.emplace_back("painted"); }
  void OnStrokeEnd() override { events.emplace_back("end"); }
  void OnPaintFrame(bool painted, const Vec3&) override {
    if (painted) events.emplace_back("frame");
  }
};

// A tutorial overlay that writes down what it is told.
struct RecordingTutorial : Tutorial {
  int tutorId = -1;
  int step = 0;
  int stops = 0;
  std::vector<std::pair<int, int>> shown;
  int LevelTutorId() const override { return tutorId; }
  int Step() const override { return step; }
  void ShowByAnimIdx(int t, int a) override { shown.emplace_back(t, a); }
  void Stop() override { ++stops; }
};

struct TerrainScene {
  static constexpr float kDt = 1.0f / 60.0f;
  World w;
  TerrainLevel level;
  Ref<PaintModule> paint;       // the level's painting module, the painting's listener
  RecordingTutorial tutorial;   // G.tutorial

  TerrainScene(const std::vector<std::string>& rows, int layerCount, bool touchInput = false,
               TerrainTheme* theme = nullptr) {
    w.System<InputSystem>();
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    w.System<NavigationSystem>();
    w.System<RenderSystem>();
    TerrainLevelOptions opts;
    opts.touchInput = touchInput;
    opts.theme = theme;
    level = BuildTerrainLevel(w, FarmOfRows(rows, layerCount), opts);
    paint = PaintModule::Create(w, theme);
    G::tutorial = &tutorial;
    vibration = w.CreateObject("VibrationModule")->AddComponent<VibrationModule>();
    Compose();
  }
  void Compose() { ComposeLevelScene({.paint = paint, .level = flow, .vibration = vibration, .camera = camera}); }
  ~TerrainScene() { G::Reset(); }

  // A level flow over the terrain (painting asks it for the phase), past its
  // start delay and in phase rescue.
  Level* Flow() {
    if (!flow) {
      flow = w.CreateObject("Level")->AddComponent<Level>();
      flow->farmGroup = level.group;
      flow->delayStart = false;
      Compose();
    }
    return flow;
  }
  // The game camera's follower on the scene's camera.
  CameraFollower* Camera() {
    if (!camera) {
      camera = level.camera.Get()->AddComponent<CameraFollower>();
      camera->farmGroup = level.group;
      Compose();
    }
    return camera;
  }
  Level* flow = nullptr;
  CameraFollower* camera = nullptr;
  VibrationModule* vibration = nullptr;  // the painting's haptics

  FarmGroup* Group() { return level.group.Get(); }
  FarmGrid& Grid() { return Group()->Terrain().Grid(); }
  PaintModule* Paint() { return paint.Get(); }
  // Every layer's painting reports to a recorder instead of the module.
  StrokeRecorder* RecordStrokes() {
    auto* r = w.CreateObject("StrokeRecorder")->AddComponent<StrokeRecorder>();
    for (int i = 0; i < FarmGroup::maxLayerCount; ++i)
      if (FarmLayer* l = Layer(i)) l->Object().GetComponent<FarmPaint>()->SetListener(r);
    return r;
  }
  FarmLayer* Layer(int i) { return Group()->LayerAt(i); }
  FarmPaint* Painter() { return Layer(0)->Object().GetComponent<FarmPaint>(); }
  FarmQuad* Quad(int layer, int x, int y) { return Layer(layer)->Quad(x, y); }
  InputState& In() { return InputSystem::Of(w); }
  uint8_t Cell(int x, int y) { return Grid().Cell(x, y); }

  // One frame: the input's frame starts, `events` pushes this frame's input,
  // the UI gets the pointer, the world runs.
  void Frame(const std::function<void(InputState&)>& events = {}) {
    InputState& in = In();
    in.BeginFrame();
    if (events) events(in);
    RenderSystem& rs = w.System<RenderSystem>();
    w.System<UISystem>().Feed(w, in, rs.ScreenWidth(), rs.ScreenHeight());
    w.RunFrame(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // The screen point (pixels, origin bottom-left) of a ground point.
  Vec2 Screen(const Vec3& world) {
    SceneCamera* cam = w.System<RenderSystem>().MainCamera();
    const Vec3 s = cam->camera.WorldToScreen(world);
    return {s.x, s.y};
  }
  Vec3 WorldOf(GridPos g) { return Grid().GridPosToWorldPos(g); }

  void MouseDown(const Vec3& p) {
    const Vec2 s = Screen(p);
    Frame([&](InputState& in) {
      in.MouseMove(s);
      in.MouseButton(true, s);
    });
  }
  void MouseTo(const Vec3& p) {
    const Vec2 s = Screen(p);
    Frame([&](InputState& in) { in.MouseMove(s); });
  }
  void MouseUp() {
    Frame([&](InputState& in) { in.MouseButton(false, in.MousePosition()); });
  }
  // Down at `from`, moving to `to` in moves of at most `step` units, up.
  void MouseStroke(const Vec3& from, const Vec3& to, float step = 0.5f) {
    MouseDown(from);
    const float d = glm::distance(from, to);
    const int moves = std::max(1, int(std::ceil(d / step)));
    for (int i = 1; i <= moves; ++i) MouseTo(glm::mix(from, to, float(i) / float(moves)));
    MouseUp();
  }

  // Cells of a given value inside the picture area.
  int CountCells(uint8_t value) {
    int n = 0;
    for (int y = 0; y < Grid().GlobalGridNumY(); ++y)
      for (int x = 0; x < Grid().GlobalGridNumX(); ++x) n += Cell(x, y) == value;
    return n;
  }

  NavPathStatus PathStatus(const Vec3& a, const Vec3& b) {
    NavPath p;
    return level.surface.Get()->Query().FindPath(a, b, p);
  }
};

}  // namespace ri::test
