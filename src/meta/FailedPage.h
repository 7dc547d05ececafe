#pragma once
// The failure page: while a lost level fades into its retry, one line over
// the dim says what happened ("Bitten by the wolf!"), read from the death
// log. It pops in when the level is lost and shrinks away as the dim lifts
// once the retry has started. It takes no input: the retry comes as before.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeathLog.h"
#include "meta/UIPage.h"
#include "meta/UISettings.h"

namespace ri {

class World;
class UIText;

// The line for one attempt's deaths: the first death of that attempt of one
// of the `team` (the rescuers and the sufferer by object name; a hazard's
// own death says nothing of the loss) whose killer has a row, the killer read
// by kind ("beast 1 (wolf)" is a wolf); none with a row gives `fallback`.
std::string FailureLine(std::span<const DeathEntry> log, int attempt, std::span<const std::string> team,
                        std::span<const FailureLineRow> rows, std::string_view fallback);

class FailedPage : public UIPage {
 public:
  static constexpr PageTraits kTraits{.id = PageId::failed};

  std::string_view TypeName() const override { return "FailedPage"; }
  PageTraits Traits() const override { return kTraits; }

  UIText* line = nullptr;
  std::vector<FailureLineRow> rows;
  std::string fallback;
  float popTime = 0.3f;   // seconds of the line's pop
  float fadeTime = 0.4f;  // seconds it takes to shrink away once the retry starts

  // The level is lost: the line is read at the next frame, once the team has
  // noted a fall or a drowning in the log.
  void OnLevelLost();
  // A level start or retry: a shown line fades out.
  void OnLevelStart();
  std::string_view Text() const;

 protected:
  void OnFrame() override;

 private:
  Task Pop();
  Task FadeAway();
  bool pending_ = false;
};

FailedPage* BuildFailedPage(World& w, GameObject* canvasRoot, const UISettings& settings);

}  // namespace ri
