#pragma once
// The failure page holds nothing: a lost level fades into a retry instead.
// It keeps its place in the page list so a later design can fill it.
#include "meta/UIPage.h"

namespace ri {

class World;

class FailedPage : public UIPage {
 public:
  static constexpr PageTraits kTraits{.id = PageId::failed};

  std::string_view TypeName() const override { return "FailedPage"; }
  PageTraits Traits() const override { return kTraits; }
  // Left as built: an empty page shows nothing either way.
  void OnUiCreated() override {}
};

// The (empty) page as a full-canvas child of the UI canvas object.
FailedPage* BuildFailedPage(World& w, GameObject* canvasRoot);

}  // namespace ri
