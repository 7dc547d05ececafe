#pragma once
// The skins' display models, drawn by their own cameras into textures the
// UI pages show (G.showPiece; built once with the UI and kept for the whole
// run). Three stages stand far from the island, each seen only by its own
// cameras (render layer kDisplayLayer):
//   - the shop: two rescuers carrying a stretcher and one helicopter, each
//     turning slowly under its camera (cameras on only while the skin page
//     shows);
//   - the unlock page: one rescuer and one helicopter, shown in full colour
//     or as a dark silhouette;
//   - the photo booth: on the first frames of the run it dresses one rescuer
//     and one helicopter in every skin in turn, normal and greyed, and keeps
//     each picture (the skin items' pictures), then hides.
#include <array>
#include <memory>
#include <vector>

#include "actors/RescuerModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UITypes.h"

namespace ri {

class Animator;
class RenderTarget;
class SceneCamera;
struct PrefabData;

inline constexpr uint32_t kDisplayLayer = 2;
inline constexpr int kDisplaySkinCount = 18;

// How a display model is painted: its own colours, greyed (a skin not
// owned), or one dark silhouette colour.
enum class ShowTone { normal, gray, matte };
Vec4 ToneColor(const Vec4& c, ShowTone tone);

// Every renderer under an object with the colour it was built with.
struct PaintList {
  struct Entry {
    Ref<Component> renderer;
    Vec4 base{1};
  };
  std::vector<Entry> entries;
  void Capture(GameObject* root);
  void Apply(ShowTone tone) const;
};

class ShowPieceRescuer : public Component {
 public:
  std::string_view TypeName() const override { return "ShowPieceRescuer"; }

  bool isLeader = true;
  bool isForUnlock = false;
  bool isForPhoto = false;
  ObjRef model, stretcherL, stretcherR;
  ObjRef upperArmL, lowerArmL, upperArmR, lowerArmR;
  Ref<Animator> anim;
  int currSkin = -1;
  ShowTone tone = ShowTone::normal;

  // Shows skin idx (0..17), silhouetted when isMatte.
  void SetSkin(int skinIdx, bool isMatte) { SetSkin(skinIdx, isMatte ? ShowTone::matte : ShowTone::normal); }
  void SetSkin(int skinIdx, ShowTone tone);
  // Filled by the builder.
  void Adopt(const RescuerModelParts& parts, const std::array<RescuerLook, kRescuerSkinCount>& looks);

 protected:
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  std::vector<RescuerPart> body_;
  std::array<ObjRef, kRescuerSkinCount> skins_{}, hats_{};
  std::array<PaintList, kRescuerSkinCount> hatPaint_{};
  std::array<RescuerLook, kRescuerSkinCount> looks_{};
};

class ShowPieceHeli : public Component {
 public:
  std::string_view TypeName() const override { return "ShowPieceHeli"; }

  bool isForUnlock = false;
  bool isForPhoto = false;
  Ref<Animator> anim;  // of the shown model
  int currSkin = -1;
  float animTick = 0;
  std::array<ObjRef, kDisplaySkinCount> models{};
  std::array<PaintList, kDisplaySkinCount> paint{};

  void SetSkin(int skinIdx, bool isMatte) { SetSkin(skinIdx, isMatte ? ShowTone::matte : ShowTone::normal); }
  void SetSkin(int skinIdx, ShowTone tone);

 protected:
  void OnLateFrame() override;
};

struct ShowPieceSettings {
  float spinSpeed = 30;     // degrees per second, the models on display
  int viewSize = 512;       // pixels, the shop's and the unlock page's views
  int pictureSize = 256;    // pixels, the skin pictures
};

class ShowPiece : public Component {
 public:
  std::string_view TypeName() const override { return "ShowPiece"; }

  Ref<SceneCamera> rescuerCam, heliCam, unlockCam;
  Ref<ShowPieceRescuer> rescuer0, rescuer1, unlockRescuer;
  Ref<ShowPieceHeli> heli, unlockHeli;
  ObjRef rescuerTurn, heliTurn, unlockTurn;  // the turning stands
  int rescuerSkinIdx = 0, heliSkinIdx = 0;
  float spinSpeed = 30;

  // The shop's cameras.
  void SetCameraActive(bool on) { SetCameraActive(on, on); }
  // Each view's camera on its own (only the view on display need draw).
  void SetCameraActive(bool rescuerView, bool heliView);
  bool CamerasActive() const;
  void SetRescuerSkin(int i);
  void SetHeliSkin(int i);
  // The unlock page: one kind on its stand (the other hidden), its camera on
  // while shown.
  void ShowUnlockModel(bool heliKind, int skinIdx, bool isMatte);
  void HideUnlockModel();

  // What the UI shows: the three views and the skin pictures.
  UITextureId RescuerView() const { return views_[0]; }
  UITextureId HeliView() const { return views_[1]; }
  UITextureId UnlockView() const { return views_[2]; }
  UITextureId Picture(bool heliKind, int skinIdx, bool gray) const;
  // The photo booth has taken every picture.
  bool PicturesDone() const { return photoStep_ >= 2 * kDisplaySkinCount; }

  // Set by the builder.
  struct Booth {
    Ref<SceneCamera> rescuerCam, heliCam;
    Ref<ShowPieceRescuer> rescuer;
    Ref<ShowPieceHeli> heli;
    ObjRef stage;
  } booth;
  std::array<std::shared_ptr<RenderTarget>, 3> viewTargets;
  std::array<UITextureId, 3> views_{};
  // [kind][skin][gray]
  std::array<std::array<std::array<std::shared_ptr<RenderTarget>, 2>, kDisplaySkinCount>, 2> pictureTargets;
  std::array<std::array<std::array<UITextureId, 2>, kDisplaySkinCount>, 2> pictures_{};

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  int photoStep_ = 0;
};

// The display stages, kept across scene loads, with their cameras off.
ShowPiece* BuildShowPiece(World& w, const PrefabData* prefab, const ShowPieceSettings& settings);

}  // namespace ri
