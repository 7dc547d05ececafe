#pragma once
// The still props of a level: fire (burns a rescuer that walks in), fog and
// smoke (they only hide parts of the level), the bomb (explodes once under
// the first rescuer or beast that walks into it, killing that walker), the
// boiling pool (lava, or poison on a poison theme) and the skull (a
// decoration). None of them moves.
#include <array>
#include <string_view>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"
#include "level/records/SkinNames.h"

namespace ri {

class Animator;
class SphereCollider;

class Fire : public Hazard {
 public:
  enum class Skin : int { softFire = 0, fieldFire_red = 1, fieldFire_yellow = 2 };
  static constexpr std::array<std::string_view, 3> kSkinNames = {"softFire", "fieldFire_red", "fieldFire_yellow"};
  ObjRef fire0, fire1, redFire, yellowFire;
  Skin skin = Skin::softFire;
  int lastSkin = -1;

  Fire() : Hazard(GimicType::fire) {}
  // "fieldFire" is red with the colour "red" and yellow with any other;
  // every other name (and none) is the soft fire.
  static Skin SkinOf(std::string_view skinName, std::string_view colorName);
  void RefreshSkin();
  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override { RefreshSkin(); }
  void ReportFields(Json& entry) const override;
  std::string_view TypeName() const override { return "Fire"; }
};

class Fog : public Hazard {
 public:
  enum class Skin : int { white = 0, gray = 1, black = 2 };
  static constexpr std::array<std::string_view, 3> kSkinNames = kFogColorNames;
  std::array<ObjRef, 3> looks;  // whiteFog, grayFog, blackFog
  Skin skin = Skin::white;
  int lastSkin = -1;

  Fog() : Hazard(GimicType::fog) {}
  // The skin named exactly; any other name: white.
  static Skin SkinOf(std::string_view colorName);
  void RefreshSkin();
  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void ReportFields(Json& entry) const override;
  std::string_view TypeName() const override { return "Fog"; }
};

class Smoke : public Hazard {
 public:
  enum class Skin : int { soft = 0, brust = 1 };
  static constexpr std::array<std::string_view, 2> kSkinNames = kSmokeSkinNames;
  static constexpr float kBurstPeriod = 3.5f;
  ObjRef smoke0, smoke1;
  int skinIdx = 0;  // editor switch: 1 restarts the burst every 3.5 s
  float tick = 0;
  Skin skin = Skin::soft;
  int lastSkin = -1;

  Smoke() : Hazard(GimicType::smoke) {}
  static Skin SkinOf(std::string_view skinName);
  void RefreshSkin();
  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void ReportFields(Json& entry) const override;
  std::string_view TypeName() const override { return "Smoke"; }

 protected:
  void OnFrame() override;
};

// Restarts an effect every 3 s: hides it for one frame, then shows it.
class TempSmokeBurst : public Component {
 public:
  static constexpr float kPeriod = 3.0f;
  ObjRef targetObj;
  std::string_view TypeName() const override { return "TempSmokeBurst"; }

 protected:
  void OnFirstFrame() override;

 private:
  Task Loop();
};

class Bomb : public Hazard, public IBeastBane {
 public:
  static constexpr float kRadiusBase = 0.3f;   // world radius = 0.3 + 0.5 x scale
  static constexpr float kRadiusLocal = 0.5f;
  ObjRef obj;
  Ref<Animator> anim;
  Ref<SphereCollider> sphereCollider;
  bool hasExploded = false;

  Bomb() : Hazard(GimicType::bomb) {}
  // Armed until the first walker; then spent for good.
  void Explode();
  // The trigger's local radius for a uniform scale; a scale not above 0
  // counts as 1 (and says so).
  static float LocalRadius(float scale);
  void SetJata(const TrapJata& jata) override;
  void FromJson(const JsonRecord& json) override;
  std::string_view StateName() const override { return hasExploded ? "exploded" : "armed"; }

  bool IsDanger() const override { return !hasExploded; }
  void OnStruck(GameObject&, std::span<Rigidbody* const>) override { Explode(); }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "bomb"; }
  std::string_view TypeName() const override { return "Bomb"; }

 protected:
  void OnCreate() override;

 private:
  void SetRadius(float scale);
};

class Boiling : public Hazard {
 public:
  ObjRef lava, poison;
  ThemeMainType lastThemeType = ThemeMainType::beach;

  Boiling() : Hazard(GimicType::boiling) {}
  // The poison pool on a poison theme, lava on every other.
  void RefreshSkin();
  void SetJata(const TrapJata& jata) override;
  // The transform, then the theme's look (a pool read from a record would
  // otherwise keep whichever look its template shows).
  void FromJson(const JsonRecord& json) override;
  void Restart() override { RefreshSkin(); }
  void ReportFields(Json& entry) const override;
  std::string_view TypeName() const override { return "Boiling"; }
};

class Skull : public Hazard {
 public:
  Skull() : Hazard(GimicType::skull) {}
  void SetJata(const TrapJata& jata) override;
  std::string_view TypeName() const override { return "Skull"; }
};

}  // namespace ri
