/*
 * Shows one line about a lost level and takes it away again at the retry. OnLevelLost only
 * switches the page on and sets pending_; the next OnFrame picks the text from the death log and
 * starts Pop. OnLevelStart drops a pending line and runs FadeAway, which switches the page off at
 * its end.
 */
#include "meta/FailedPage.h"

#include <algorithm>

#include "core/G.h"
#include "level/LevelMaker.h"
#include "meta/UIKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {

// "beast 1 (wolf)" -> "wolf"; a plain name stands for itself.
std::string_view KillerKind(std::string_view killer) {
  // For "beast 1 (wolf)" open is 8 and close is 13, so 4 characters from index 9 are kept. The
  // result is a view into the caller's string and must not outlive it.
  const size_t open = killer.rfind('(');
  const size_t close = killer.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return killer;
  return killer.substr(open + 1, close - open - 1);
}

}  // namespace

std::string FailureLine(std::span<const DeathEntry> log, int attempt, std::span<const std::string> team,
                        std::span<const FailureLineRow> rows, std::string_view fallback) {
  // A team death whose kind has no row is passed over, so a later one can still give the line. The
  // log's order counts before the order of the rows.
  for (const DeathEntry& e : log) {
    if (e.attempt != attempt || std::find(team.begin(), team.end(), e.who) == team.end()) continue;
    const std::string_view kind = KillerKind(e.killer);
    for (const FailureLineRow& r : rows)
      if (r.killer == kind) return r.line;
  }
  return std::string(fallback);
}

void FailedPage::OnLevelLost() {
  pending_ = true;
  Object().SetActive(true);
  // Clears the last loss's text, which would otherwise stay until OnFrame sets the new one.
  if (line) line->SetText("");
}

void FailedPage::OnLevelStart() {
  // Cleared even when the page is hidden, so a start that comes before the next frame leaves no
  // late pop behind.
  pending_ = false;
  if (!Shown()) return;
  StopAllSequences();
  StartSequence(FadeAway());
}

std::string_view FailedPage::Text() const { return line ? line->Text() : std::string_view(); }

void FailedPage::OnFrame() {
  if (!pending_) return;
  pending_ = false;
  const LevelCommands* flow = G::Flow();
  const int attempt = flow ? flow->LevelFacts().retryCount : 0;
  std::vector<std::string> team;
  if (const LevelMaker* m = G::levelMaker.Get())
    for (const ObjRef* o : {&m->rescuer0, &m->rescuer1, &m->sufferer})
      if (const GameObject* g = o->Get()) team.emplace_back(g->Name());
  if (line) line->SetText(FailureLine(DeathLog::Entries(), attempt, team, rows, fallback));
  // A fade still under way has to stop here, since its last step would switch the page off under
  // the new line.
  StopAllSequences();
  StartSequence(Pop());
}

Task FailedPage::Pop() {
  if (!line) co_return;
  GameObject& o = line->Object();
  // FadeAway leaves the label at scale 0, so each pop sets its own starting size.
  o.SetLocalScale(Vec3(0.4f));
  const TweenHandle t = GetWorld().Tweens().Scale(&o, Vec3(1), popTime, Ease::outBack);
  co_await WaitTween{t};
}

Task FailedPage::FadeAway() {
  // Shrinks away as the dim lifts.
  if (line) {
    const TweenHandle t = GetWorld().Tweens().Scale(&line->Object(), Vec3(0), fadeTime, Ease::inBack);
    co_await WaitTween{t};
  }
  Object().SetActive(false);
}

FailedPage* BuildFailedPage(World& w, GameObject* canvasRoot, const UISettings& settings) {
  using namespace uikit;
  GameObject* page = FillRect(w, "FailedPage", canvasRoot);
  auto* fp = page->AddComponent<FailedPage>();
  GameObject* row = MakeRect(w, "Line", page, {0.5f, 0.58f}, {0, 0}, {1000, 160});
  fp->line = AddLabel(row, "", kFontBold, 84, Rgb(0xffffff), 7);
  fp->rows = settings.failureLines;
  fp->fallback = settings.failureFallback;
  fp->popTime = settings.failureLinePop;
  fp->fadeTime = settings.failureLineFade;
  return fp;
}

}  // namespace ri
