#pragma once
// The level builder: turns a level picture with its text record, or a JSON
// level, into the played level in the current scene, and writes the current
// level back out as a LevelJson.
//
// Until the level flow, the rescue team, the goal module, the collectibles
// and the curve-point manager exist, the builder keeps their part itself:
// the level-flow fields of the record, plain actor objects (named "rescuer0",
// "rescuer1", "suffer", "helicopter"), the static goals ("Goal[n]"), the
// helicopter goal ("Heli[999]"), collectibles ("star") and curve points
// ("curvePoint"). Hazards are template copies held by the hazard container.
#include <string>
#include <string_view>
#include <vector>

#include "level/FarmData.h"
#include "level/LevelJata.h"
#include "level/LevelJson.h"
#include "level/LevelMakerLumps.h"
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

// The level-flow part of a level (tutorial, weight, theme, mode, help sign).
struct LevelFlowPart {
  int tutorID = -1;
  int weight = 0;
  int themeType = 0;  // ThemeType value
  int levelMode = 0;  // 0 normal, 2 longStage
  Vector2Ser helpMePos{86, -217};
  int helpMeDirH = 1;
  int helpMeDirV = 1;
};

class LevelMaker : public Component {
 public:
  Ref<FarmGroup> farmGroup;   // the terrain
  LevelMakerSetuper setuper;
  LevelMakerLumps lumps;
  Ref<GimmickModule> gimmick;  // the hazard container of the level scene
  std::string dataDir = RI_DEFAULT_DATA_DIR;  // built-in pictures: dataDir/LevelData/<name>.png

  LevelFlowPart flow;
  ObjRef rescuer0, rescuer1, sufferer, helicopter, heliGoal;
  int suffererSkin = 0;  // 0 origin, 1 ice_man, 2 girl, 3 penguin, 4 mermaid
  std::vector<PlacedGoal> goals;  // static goals in priority order
  std::vector<PlacedStar> stars;
  std::vector<PlacedCurvePoint> curvePoints;
  int loads = 0;  // completed level loads

  // Built-in path: reads the picture dataDir/LevelData/<texPath>.png (timed
  // as "LoadMap"); an unreadable picture is logged and the previous level stays.
  bool LoadLevel(std::string_view txt, std::string_view texPath, bool startAsNew);
  // Picture path (jsonStr is accepted and not used). Callers check that the
  // picture is not empty (BuildLevelFromPicture does).
  void LoadLevel(std::string_view txt, std::string_view jsonStr, const Image& tex, bool startAsNew,
                 std::string_view name = "level");
  // From a record (lumps scanned, centres not yet set) and terrain data.
  void LoadLevel(const LevelJata& levelJata, const FarmData& farmData, bool startAsNew);
  // JSON path: terrain, then LoadLevelJson.
  void LoadLevel(const LevelJson& levelJson, const FarmData& farmData, bool startAsNew);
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
  // The actor objects, made on first use and reused by every later load.
  GameObject* Actor(ObjRef& slot, std::string_view templateName, std::string_view name);

  // Build from a record; the terrain is refilled from farmData when given
  // (null: the terrain already holds this level's picture).
  void LoadFromJata(const LevelJata& levelJata, const FarmData* farmData, bool startAsNew);
  // The end of every load: counts it. The level flow's OnLevelLoadDone is
  // called from here once it exists.
  void OnLevelLoadDone(bool startAsNew);

  std::string_view TypeName() const override { return "LevelMaker"; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void ApplyThemeRecord(const LevelJata& jata);
};

struct LevelBuildOptions {
  TerrainLevelOptions terrain;  // used when the scene has no terrain yet
  bool startAsNew = true;
};

// The level maker of the current scene with its hazard container ("LevelMaker",
// "GimmickModule" with "GimmickMinor"); made when missing. The terrain is
// BuildTerrainLevel's FarmGroup, made from `farm` when the scene has none.
LevelMaker* EnsureLevelMaker(World& w, const FarmData& farm, const LevelBuildOptions& opts = {});

// Error text of a level load without a readable picture (followed by the
// level's name); the previous level stays.
inline constexpr const char* kEmptyPictureError = "No level picture: ";

// Builds the whole level of a picture and its text record into the current
// scene. `name` names the level in error logs. An empty picture builds
// nothing (kEmptyPictureError) and returns the scene's level maker, if any.
LevelMaker* BuildLevelFromPicture(World& w, const Image& picture, std::string_view txt,
                                  std::string_view name, const LevelBuildOptions& opts = {});
// Builds a JSON level into the current scene. The terrain is `farm` when
// given, else the scene's current terrain (an empty island when none).
LevelMaker* BuildLevelFromJson(World& w, const LevelJson& level, const FarmData* farm = nullptr,
                               const LevelBuildOptions& opts = {});
// The current level as a LevelJson (defaults when no level was built).
LevelJson ExportLevelJson(World& w);
// The run report's level fields (LevelMaker::Summary); null without a level.
Json LevelSummary(World& w);

}  // namespace ri
