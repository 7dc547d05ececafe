// The banner and HUD rules over the page list: the pages' own traits give
// what the fixed rule gave before: the banner only while the complete page
// is up and neither the shop, the unlock page nor the treasure room is; the
// HUD's key slots and level button hidden while the shop or the treasure
// room is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/CompletePage.h"
#include "meta/CoverPage.h"
#include "meta/FailedPage.h"
#include "meta/UIPage.h"

namespace ri {
namespace {

// Every page the UI knows, in drawing order.
const PageTraits kPages[] = {CoverPage::kTraits,   CompletePage::kTraits,  FailedPage::kTraits,
                             kSkinsPageTraits,     kUnlockPageTraits,      kTreasurePageTraits,
                             kLevelSelectPageTraits, kTutorPageTraits};
constexpr int kPageCount = int(std::size(kPages));

std::vector<PageState> Shown(unsigned mask) {
  std::vector<PageState> out;
  for (int i = 0; i < kPageCount; ++i) out.push_back({kPages[i], ((mask >> i) & 1u) != 0});
  return out;
}

bool Has(unsigned mask, PageId id) {
  for (int i = 0; i < kPageCount; ++i)
    if (kPages[i].id == id) return ((mask >> i) & 1u) != 0;
  return false;
}

std::string Names(unsigned mask) {
  static const char* const names[] = {"cover", "complete", "failed", "skins", "unlock", "treasure", "select", "tutor"};
  std::string s;
  for (int i = 0; i < kPageCount; ++i)
    if ((mask >> i) & 1u) s += std::string(s.empty() ? "" : "+") + names[i];
  return s.empty() ? "none" : s;
}

TEST(PageRulesTest, TheShownPagesDecideBannerAndHud) {
  using enum PageId;
  struct Case {
    std::vector<PageId> shown;
    bool banner, hudCovered;
  };
  const Case cases[] = {
      {{}, false, false},
      {{cover}, false, true},
      {{complete}, true, false},
      {{complete, failed, levelSelect, tutor}, true, false},
      {{complete, skins}, false, true},
      {{complete, unlock}, false, false},
      {{complete, treasure}, false, true},
      {{treasure}, false, true},
      {{skins}, false, true},
      {{levelSelect}, false, false},
  };
  for (const Case& c : cases) {
    unsigned mask = 0;
    for (int i = 0; i < kPageCount; ++i)
      for (PageId id : c.shown)
        if (kPages[i].id == id) mask |= 1u << i;
    SCOPED_TRACE(Names(mask));
    const std::vector<PageState> pages = Shown(mask);
    EXPECT_EQ(BannerAllowed(pages), c.banner);
    EXPECT_EQ(HudCovered(pages), c.hudCovered);
  }
}

// Every combination of pages up, against the rule as it was written before
// the pages said it themselves. The cover is left out of the HUD rule: the
// whole top bar is away while it is up.
TEST(PageRulesTest, EveryCombinationMatchesTheFixedRule) {
  using enum PageId;
  for (unsigned mask = 0; mask < (1u << kPageCount); ++mask) {
    SCOPED_TRACE(Names(mask));
    const std::vector<PageState> pages = Shown(mask);
    const bool banner = Has(mask, complete) && !Has(mask, skins) && !Has(mask, unlock) && !Has(mask, treasure);
    ASSERT_EQ(BannerAllowed(pages), banner);
    if (!Has(mask, cover)) {
      ASSERT_EQ(HudCovered(pages), Has(mask, skins) || Has(mask, treasure));
    }
  }
}

// The page order does not matter: a page hiding the banner below the one
// asking for it still hides it.
TEST(PageRulesTest, AHidingPageWinsWhereverItStands) {
  const std::vector<PageState> pages = {{kTreasurePageTraits, true}, {CompletePage::kTraits, true}};
  EXPECT_FALSE(BannerAllowed(pages));
  const std::vector<PageState> hiddenTreasure = {{kTreasurePageTraits, false}, {CompletePage::kTraits, true}};
  EXPECT_TRUE(BannerAllowed(hiddenTreasure));
}

}  // namespace
}  // namespace ri
