#include <gtest/gtest.h>

#include <optional>

#include "meta/UIArt.h"
#include "platform/components/UISystem.h"

namespace ri {
namespace {

// The art is kept across frames by the UI system it was drawn for; a later
// UI system at the very same address (a new game after the last) is not
// that system and must draw its own.
TEST(UIArt, BelongsOnlyToTheUISystemItWasDrawnForEvenAtTheSameAddress) {
  std::optional<UISystem> ui;
  ui.emplace();
  const UIArt art(*ui);
  EXPECT_TRUE(art.BelongsTo(*ui));
  EXPECT_NE(ui->TextureOf(art.IconTexture(UIArt::Icon::coin)), nullptr);
  ui.reset();
  ui.emplace();
  EXPECT_FALSE(art.BelongsTo(*ui));
  const UIArt fresh(*ui);
  EXPECT_TRUE(fresh.BelongsTo(*ui));
}

}  // namespace
}  // namespace ri
