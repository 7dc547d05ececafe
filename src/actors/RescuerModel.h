#pragma once
// The rescuer's model: a procedural rig of primitive parts (hips with two
// legs; the upper body `spin` with torso, head and two two-part arms) under
// the object "model", and the 18 skin children of "model" named
// "Rescuer0101" ... "Rescuer1801". The rig is shared by the skins: a skin is
// a palette over the rig's parts plus its own hat or helmet on the head, so
// the skins are told apart by colour and by hat shape at a glance.
//
// The arms are built so that an arm bone that looks at a point and is then
// turned by the grip rotation (Euler (180, -90, 0) left, (180, -90, 180)
// right) points its arm at that point.
#include <array>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Animator;

// Which colour of a skin a rig part wears.
enum class RescuerPaint : int { uniform = 0, trim, trousers, boots, skin, hat, hatTrim, count };

enum class RescuerHat : int { helmet = 0, cap, hardHat, beret, beanie, cowboy };

struct RescuerLook {
  std::array<Vec4, size_t(RescuerPaint::count)> colors{};
  RescuerHat hat = RescuerHat::helmet;
};

inline constexpr int kRescuerSkinCount = 18;
inline constexpr std::array<std::string_view, kRescuerSkinCount> kRescuerSkinNames = {
    "Rescuer0101", "Rescuer0201", "Rescuer0301", "Rescuer0401", "Rescuer0501", "Rescuer0601",
    "Rescuer0701", "Rescuer0801", "Rescuer0901", "Rescuer1001", "Rescuer1101", "Rescuer1201",
    "Rescuer1202", "Rescuer1203", "Rescuer1204", "Rescuer1205", "Rescuer1206", "Rescuer1801"};

// The grip rotations applied after an arm bone looks at its grip.
inline constexpr Vec3 kGripEulerLeft{180, -90, 0};
inline constexpr Vec3 kGripEulerRight{180, -90, 180};

// The 18 looks from the template values' "skinLooks" array (one object per
// skin: "uniform", "trim", "trousers", "boots", "skin", "hat", "hatColor",
// "hatTrim"). Missing or malformed entries are logged and keep the default
// look of that index.
std::array<RescuerLook, kRescuerSkinCount> ReadRescuerLooks(const Json& templateValues);
RescuerHat RescuerHatOfName(std::string_view name, bool* known = nullptr);

// One rig part and the colour slot it wears.
struct RescuerPart {
  ObjRef obj;
  RescuerPaint paint = RescuerPaint::uniform;
};

// What the model builder hands back.
struct RescuerModelParts {
  GameObject* model = nullptr;
  GameObject* hips = nullptr;
  GameObject* legL = nullptr;
  GameObject* legR = nullptr;
  GameObject* spin = nullptr;
  GameObject* head = nullptr;
  GameObject* upperArmL = nullptr;
  GameObject* lowerArmL = nullptr;
  GameObject* upperArmR = nullptr;
  GameObject* lowerArmR = nullptr;
  std::vector<RescuerPart> body;                       // parts painted by the shown skin
  std::array<GameObject*, kRescuerSkinCount> skins{};  // the named skin children of model
  std::array<GameObject*, kRescuerSkinCount> hats{};   // each skin's hat, under the head
  Animator* anim = nullptr;                            // on model
};

// Builds the model under `root`; `spinHeight` is the height of the upper
// body's pivot above the feet.
RescuerModelParts BuildRescuerModel(World& w, GameObject* root, const std::array<RescuerLook, kRescuerSkinCount>& looks,
                                    float spinHeight);

}  // namespace ri
