#pragma once
// A steam field: ground that looks harmless until a walker's path crosses
// it. The field watches the path of the rescue team (the path finder's on
// normal levels, the finger's drawn path on long stages) and of every beast;
// when a watched path runs through one of its round shapes it opens one
// steam hole at a random point of that path inside the field, at most one
// per walker. A hole bursts (Explode) when a rescuer or a beast steps on it,
// and stays: a second walker dies there too.
#include <span>
#include <string_view>
#include <vector>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"

namespace ri {

class PathDrawer;
class PathFinder;

// One round part of a field: a child of the field, its radius half its
// world scale along x (a mirrored field's shapes count by their size).
class SteamShape : public Component {
 public:
  float Radius() const;
  // Ground-plane distance to the centre below the radius (heights ignored).
  bool IsInArea(const Vec3& pos) const;
  std::string_view TypeName() const override { return "SteamShape"; }
};

class SteamHole : public Component, public IBeastBane {
 public:
  ObjRef steamFX;  // the plume, hidden until it bursts
  bool burst = false;

  void Explode();

  bool IsDanger() const override { return true; }
  void OnStruck(GameObject&, std::span<Rigidbody* const>) override { Explode(); }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "steam"; }
  std::string_view TypeName() const override { return "SteamHole"; }

 protected:
  void OnFirstFrame() override;
};

class SteamArea : public Hazard {
 public:
  static constexpr float kSampleStep = 0.5f;  // path sampled every this many units
  static constexpr float kHoleHeight = 0.02f;

  struct PathInfo {
    Ref<PathFinder> path;
    Ref<PathDrawer> pathDrawer;
    Ref<SteamHole> hole;
    int lastFindGoalIdx = -2;
  };

  std::vector<Ref<SteamShape>> shapes;
  std::vector<ObjRef> imgs;  // ground images; the second is tinted by the theme
  std::vector<PathInfo> pathInfos;

  SteamArea() : Hazard(GimicType::steam) {}

  void SetJata(const TrapJata& jata) override;
  void Restart() override;
  std::string_view StateName() const override;
  void ReportFields(Json& entry) const override;

  bool IsInArea(const Vec3& pos) const;
  // Opens a hole on the record's path where it runs inside the field.
  void ScanPath(PathInfo& info);
  void RefreshPath(PathInfo& info);
  int Holes() const;

  std::string_view TypeName() const override { return "SteamArea"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void DestroyHoles();
  std::vector<Vec3> posList_;  // scratch of ScanPath, kept for its capacity
};

}  // namespace ri
