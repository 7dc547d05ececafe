#pragma once
// The speech-bubble arrow that calls for help over the sufferer during the
// opening of a level. It stays over the same spot of the island while the
// camera moves and leaves after 0.8 s, or at once when painting starts
// (PaintModule::firstPaintAsNew, set by PaintModule::OnPaintStart), playing
// its "Out" animation and removing itself 2 s later.
#include <array>

#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace ri {

class Animator;
class HelpMeUI;

class HelpMeSign : public Component {
 public:
  static constexpr float kShowTime = 0.8f;   // s before it leaves by itself
  static constexpr float kLeaveTime = 2.0f;  // s from leaving to removal

  // Arrow variants: 0 right-up, 1 right-down, 2 left-up, 3 left-down (the
  // bubble's side of the point it marks).
  std::array<ObjRef, 4> childs;
  Ref<Animator> anim;
  bool isOut = false;
  bool ignoreWorldPos = false;
  Vec3 targetWorldPos{0};

  // Shows exactly one variant: 0 when dirH >= 0 and dirV >= 0, 1 when
  // dirH >= 0 and dirV < 0, 2 when dirH < 0 and dirV >= 0, 3 otherwise.
  void SetDir(float dirH, float dirV);
  static int VariantOf(float dirH, float dirV);
  // Starts the leaving sequence ("Out", then removal 2 s later).
  void Out();

  std::string_view TypeName() const override { return "HelpMeSign"; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Leave();
  Task LeaveLater();
  Task Leaving();
  HelpMeUI* Owner() const;
  bool hasTarget_ = false;
};

// The sign's template: four bubble-and-arrow variants reading "HELP!" and
// an animator that pops the sign in, bobs it and, on "Out", shrinks it away.
GameObject* BuildHelpMeSign(World& w, GameObject* parent);
Prefab HelpMeSignPrefab();

}  // namespace ri
