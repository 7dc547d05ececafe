#pragma once
// The level builder: turns a level source (a level picture's cells with its
// record, or a JSON level) into the played level inside the one level scene,
// in place: the theme row first, then the terrain grid (so every layer, the
// flat plane and the dust take the row's materials), then the content. It
// keeps the source, so a retry rebuilds the same level without reading or
// scanning anything again. It writes the current level back out as a
// LevelJson.
//
// The level-flow fields of a record go to the level flow (G.level). The
// rescue team's rescuers (G.team) are placed at their start, the sufferer
// takes its record, the static goals ("Goal[n]") go to the goal module
// (G.goals, which makes the helicopter's and the sufferer's goals itself)
// and the curve points to the curve-point manager (G.curvePoints). Without
// those modules the builder makes plain actor objects (named "rescuer0",
// "rescuer1"). Collectibles are "star" copies; hazards are template copies
// held by the hazard container.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/records/FarmData.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "level/records/LevelMakerLumps.h"
#include "level/LevelSource.h"
#include "platform/data/Image.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmGroup.h"
#include "terrain/TerrainLevel.h"

namespace ri {

class GimmickModule;
class LevelMaker;

// The template a trap record's type (any case) selects; empty when unknown.
std::string_view TrapTemplateOf(std::string_view trapType);

// "Goal[2]", "Goal[2.5]", "Heli[999]": prefix, then the priority with one
// decimal, or the whole number when that decimal is 0.
std::string GoalName(std::string_view prefix, float priority);

class LevelMakerSetuper {
 public:
  // Error text of a "pos" index at or beyond posList (followed by the index).
  static constexpr const char* kBadPosIdxError = "can't find posIdx:";

  std::vector<Vec3> posList;  // centres of the "pos" lumps, sorted by x (stable)

  // Places everything of the record (lump centres already set) in order:
  // level-flow fields, goals emptied, pos points, rescuers, sufferer,
  // helicopter, goals by green (highest first), hazard container emptied,
  // rocks, curve points, hazards, collectibles.
  void Setup(LevelMaker& maker, const LevelJata& jata);

  // posList[idx]; (0, 0, 0) for a negative index; an index at or beyond the
  // list writes "can't find posIdx:" with the index and gives (0, 0, 0).
  Vec3 PosAt(int idx) const;
};

struct PlacedGoal {
  ObjRef obj;
  float priority = 0;
};
struct PlacedStar {
  ObjRef obj;
  int type = 0;  // 0 star, 1 coin, 2 gem, 3 key
};
struct PlacedCurvePoint {
  ObjRef obj;
  int type = 0;  // 0 normal, 1 end, 2 cross
};

class LevelMaker : public Component {
 public:
  Ref<FarmGroup> farmGroup;   // the terrain
  LevelMakerSetuper setuper;
  LevelMakerLumps lumps;
  Ref<GimmickModule> gimmick;  // the hazard container of the level scene
  std::string dataDir = RI_DEFAULT_DATA_DIR;  // built-in pictures: dataDir/LevelData/<name>.png

  ObjRef rescuer0, rescuer1, sufferer, helicopter;
  int suffererSkin = 0;  // 0 origin, 1 ice_man, 2 girl, 3 penguin, 4 mermaid
  std::vector<PlacedGoal> goals;  // static goals in priority order
  std::vector<PlacedStar> stars;
  std::vector<PlacedCurvePoint> curvePoints;
  int loads = 0;  // completed level loads

  // The one start path: theme row, terrain (when the source has cells),
  // content, then the level flow starts the level. The source is kept for
  // Rebuild.
  void Build(std::shared_ptr<const LevelSource> source, bool startAsNew);
  // The kept source built again (a retry); false when none was built yet.
  bool Rebuild(bool startAsNew);
  bool HasSource() const { return source_ != nullptr; }
  const LevelSource* Source() const { return source_.get(); }

  // The content of a JSON level (the theme and terrain are Build's).
  void LoadLevelJson(const LevelJson& levelJson);
  // Sizes and fills the terrain from the data and rebuilds its blocks.
  void SetupFarmGrid(const FarmData& farmData);
  LevelJson SaveLevelJson() const;

  // {"lumps": {type: count}, "hazards": {kind: count}, "goals": n,
  //  "rocks": n, "stars": n, "curvePoints": n, "posPoints": n}.
  Json Summary() const;

  // Destroys the static goals / collectibles / curve points of the level.
  void ClearGoals();
  void ClearStars();
  void ClearCurvePoints();
  // Static goals at the given points, priorities 1, 2, 3, ...
  void SetStaticGoals(const std::vector<Vec3>& points);
  void AddGoal(const Vec3& pos, float priority);
  void AddStar(const Vec3& pos, int type);
  // The rescue team's rescuers become the rescuer slots (with a team).
  void TakeTeam();
  // The placed curve points to the curve-point manager, linked.
  void HandOverCurvePoints();
  // The actor objects, made on first use and reused by every later load.
  GameObject* Actor(ObjRef& slot, std::string_view templateName, std::string_view name);

  // The end of every load: counts it and tells the level flow (G.level),
  // which starts the level.
  void OnLevelLoadDone(bool startAsNew);

  std::string_view TypeName() const override { return "LevelMaker"; }

 private:
  void ApplyTheme(const LevelSource& source);
  void PlacePictureContent(const LevelJata& levelJata);

  std::shared_ptr<const LevelSource> source_;
};

// Error text of a level load without a readable picture (followed by the
// level's name); the previous level stays.
inline constexpr const char* kEmptyPictureError = "No level picture: ";

// The current level as a LevelJson (defaults when no level was built).
LevelJson ExportLevelJson(World& w);
// The run report's level fields (LevelMaker::Summary); null without a level.
Json LevelSummary(World& w);

}  // namespace ri
