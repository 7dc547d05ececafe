#pragma once
// The first screen after start-up: the game's title over the island and
// "TAP TO START" pulsing gently. One tap anywhere starts.
#include "meta/UIPage.h"

namespace ri {

class UIButton;
class UIText;
class World;

class CoverPage : public UIPage {
 public:
  // Over everything but the fader; its whole back is the tap. It is up
  // before the HUD is, and has no say over the banner.
  static constexpr PageTraits kTraits{
      .id = PageId::cover, .banner = PageBanner::none, .coversHud = true, .takesInput = true};

  std::string_view TypeName() const override { return "CoverPage"; }
  PageTraits Traits() const override { return kTraits; }
  // The cover is up when the UI starts.
  void OnUiCreated() override;

  UIButton* button = nullptr;  // the whole page
  UIText* tapLabel = nullptr;

  // What a tap does: the cover goes, the top bar comes.
  void Press();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

// The page as a full-canvas child of the UI canvas object.
CoverPage* BuildCoverPage(World& w, GameObject* canvasRoot);

}  // namespace ri
