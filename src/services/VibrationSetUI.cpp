/*
 * Builds a panel of four sliders in code and keeps it in step with the vibration module. Build
 * creates the canvas, background, card and rows once and stores the parts in the component's refs;
 * Open then activates the panel. OnEnable copies the module's values into the sliders, and from
 * then on OnFrame copies the sliders into the module and refreshes changed labels. Hide only
 * deactivates the panel, so the next Open reuses it.
 */
#include "services/VibrationSetUI.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/G.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/HapticsService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIShapes.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "services/VibrationModule.h"

namespace ri {

namespace {
constexpr int kCanvasSortOrder = 800;  // above the game's pages, below the ad and dialog stand-ins

// Canvas units at the 1080 x 1920 reference.
constexpr Vec2 kCardSize{920, 1000};
constexpr float kCardRadius = 56;
// Heights are measured from the card's centre, so four rows put their captions at 270, 70, -130
// and -330. Each slider sits 80 lower, the last at -410, while the card ends at -500; a fifth row
// would not fit at this step.
constexpr float kRowTop = 270;
constexpr float kRowStep = 200;
constexpr Vec2 kTrackSize{760, 30};
constexpr Vec2 kSliderSize{780, 90};  // the touch area around the track
constexpr float kHandleSize = 76;
constexpr Vec4 kValueColor{0.95f, 0.55f, 0.12f, 1};
constexpr Vec4 kTrackColor{0.86f, 0.88f, 0.92f, 1};

// A row's caption and value label use the same rectangle, as wide as the track and centred at y.
// Only the alignment keeps them apart, so both texts together have to fit in that width.
UIText* AddRowText(World& w, GameObject* card, const char* name, std::string_view text, float y, UIHAlign align,
                   Vec4 color) {
  GameObject* o = CreateUIObject(w, name, card);
  UIRect* r = UIRect::Of(o);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetAnchoredPosition({0, y});
  r->SetSizeDelta({kTrackSize.x, 70});
  UIText* t = o->AddComponent<UIText>(text);
  t->SetFontSize(50);
  t->SetAlignment(align, UIVAlign::middle);
  t->SetColor(color);
  return t;
}

// Adds the parts in order: touch area, track, fill, handle. The last three take no raycasts, so a
// press on them is left to the transparent image on the slider's own object.
UISlider* AddSlider(World& w, GameObject* card, const char* name, float y, int min, int max) {
  GameObject* o = CreateUIObject(w, name, card);
  UIRect* r = UIRect::Of(o);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetAnchoredPosition({0, y});
  r->SetSizeDelta(kSliderSize);
  // Transparent, so presses on the whole touch area reach the slider.
  o->AddComponent<UIImage>()->SetColor({1, 1, 1, 0});
  AddRoundedPanel(w, o, "Track", {0, 0}, kTrackSize, kTrackSize.y * 0.5f, kTrackColor)->SetRaycastTarget(false);
  // The fill is the track's shape cropped at the value, so its ends stay round.
  UIImage* fill = AddRoundedPanel(w, o, "Fill", {0, 0}, kTrackSize, kTrackSize.y * 0.5f, palette::kGo);
  fill->SetRaycastTarget(false);
  fill->SetFillMethod(UIImage::Fill::horizontal);
  GameObject* area = CreateUIObject(w, "HandleArea", o);
  UIRect* ar = UIRect::Of(area);
  ar->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Narrower than the track by one handle, 760 - 76 = 684 units, which leaves half a handle, 38
  // units, free at each end.
  ar->SetSizeDelta({kTrackSize.x - kHandleSize, kHandleSize});
  UIImage* handle = AddRoundedPanel(w, area, "Handle", {0, 0}, {kHandleSize, kHandleSize}, kHandleSize * 0.5f,
                                    palette::kReward);
  handle->SetRaycastTarget(false);
  UISlider* s = o->AddComponent<UISlider>();
  s->SetMinValue(float(min));
  s->SetMaxValue(float(max));
  s->SetWholeNumbers(true);
  s->SetHandleRect(UIRect::Of(&handle->Object()));
  // The callback holds Refs and tests both, so it does nothing once the fill or the slider is
  // gone.
  Ref<UIImage> fillRef = fill;
  Ref<UISlider> self = s;
  auto refreshFill = [fillRef, self](float) {
    if (UIImage* f = fillRef.Get())
      if (const UISlider* sl = self.Get()) f->SetFillAmount(sl->NormalizedValue());
  };
  s->onValueChanged.Add(refreshFill);
  // Run once by hand so the fill matches the starting value before the first change. The argument
  // is ignored, as the lambda reads the normalised value from the slider.
  refreshFill(0);
  return s;
}

// Replaces min and max only as a valid pair. The current values seed the array, so they also serve
// as the defaults, and an absent key keeps them without a log. [0, 1] is accepted, while [5, 5]
// and [-1, 10] are logged and refused.
void ReadRange(const JsonReader& r, const char* key, int& min, int& max) {
  std::array<int, 2> range{min, max};
  if (!r.Find(key)) return;
  r.Read(key, range);
  if (range[0] < 0 || range[0] >= range[1]) {
    log::ErrorF("Wrong Format : {}.{} [{}, {}] (0 <= min < max); [{}, {}] used", r.Path(), key, range[0], range[1],
                min, max);
    return;
  }
  min = range[0];
  max = range[1];
}

// Rounds to the nearest whole number, so 4.9999 becomes 5 where a plain cast would give 4. The
// fallback is returned when the slider is gone.
int SliderInt(const Ref<UISlider>& s, int fallback) {
  const UISlider* sl = s.Get();
  return sl ? int(std::lround(sl->Value())) : fallback;
}
}  // namespace

void VibrationPanelRanges::Read(const JsonReader& r) {
  ReadRange(r, "androidFreq", androidFreqMin, androidFreqMax);
  ReadRange(r, "androidAmpl", androidAmplMin, androidAmplMax);
  ReadRange(r, "iosFreq", iosFreqMin, iosFreqMax);
}

VibrationSetUI* VibrationSetUI::Find(World& w) { return w.FindComponent<VibrationSetUI>(true); }

VibrationSetUI* VibrationSetUI::Build(World& w, const Ranges& ranges) {
  // An existing panel is returned as it is and `ranges` is ignored, so the first call in a world
  // decides the sliders' limits.
  if (VibrationSetUI* existing = Find(w)) return existing;
  GameObject* root = &CreateOverlayCanvas(w, kCanvasName, kCanvasSortOrder)->Object();
  // The buttons need an event system; the game's own serves when there is one.
  if (!w.FindComponent<UIEvents>(true)) root->AddComponent<UIEvents>();

  GameObject* panel = CreateUIObject(w, "VibrationSetUI", root);
  // Turned off before the component is added and its refs are filled; Open turns it on after both
  // are done.
  panel->SetActive(false);
  UIRect::Of(panel)->SetStretchAll();
  // The background beside the card, not above it: presses on the card must
  // not reach the background's button.
  GameObject* background = CreateUIObject(w, "Background", panel);
  UIRect::Of(background)->SetStretchAll();
  background->AddComponent<UIImage>()->SetColor(palette::kDim);
  UIButton* bgButton = background->AddComponent<UIButton>();
  bgButton->transition = UIButton::Transition::none;

  GameObject* card = AddShadowedCard(w, panel, kCardSize, kCardRadius);
  GameObject* title = CreateUIObject(w, "Title", card);
  UIRect* tr = UIRect::Of(title);
  tr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  tr->SetAnchoredPosition({0, kCardSize.y * 0.5f - 110});
  tr->SetSizeDelta({kCardSize.x - 80, 130});
  AddCenteredLabel(w, title, "Text", "VIBRATION", 96, palette::kTitle);

  auto* ui = panel->AddComponent<VibrationSetUI>();
  ui->bg = bgButton;
  struct Row {
    const char* caption;
    const char* slider;
    const char* label;
    int min, max;
    Ref<UISlider>* sliderRef;
    Ref<UIText>* labelRef;
  };
  // Each row points at the two refs in ui that receive its label and slider, so the loop fills the
  // members in place. The kind row runs from 0 to kHapticKindCount - 1 because its value is cast
  // to HapticKind.
  const Row rows[] = {
      {"ANDROID PULSE", "androidFreqSlider", "androidFreqLabel", ranges.androidFreqMin, ranges.androidFreqMax,
       &ui->androidFreqSlider, &ui->androidFreqLabel},
      {"ANDROID AMPLITUDE", "androidAmplSlider", "androidAmplLabel", ranges.androidAmplMin, ranges.androidAmplMax,
       &ui->androidAmplSlider, &ui->androidAmplLabel},
      {"IOS PERIOD", "iosFreqSlider", "iosFreqLabel", ranges.iosFreqMin, ranges.iosFreqMax, &ui->iosFreqSlider,
       &ui->iosFreqLabel},
      {"IOS KIND", "iosVibTypeSlider", "iosTypeLabel", 0, kHapticKindCount - 1, &ui->iosVibTypeSlider,
       &ui->iosTypeLabel},
  };
  float y = kRowTop;
  for (const Row& row : rows) {
    AddRowText(w, card, "Caption", row.caption, y, UIHAlign::left, palette::kBody);
    *row.labelRef = AddRowText(w, card, row.label, "", y, UIHAlign::right, kValueColor);
    *row.sliderRef = AddSlider(w, card, row.slider, y - 80, row.min, row.max);
    y -= kRowStep;
  }
  Ref<VibrationSetUI> self = ui;
  bgButton->onClick.Add([self] {
    if (VibrationSetUI* p = self.Get()) p->Hide();
  });
  return ui;
}

VibrationSetUI* VibrationSetUI::Open(World& w, const Ranges& ranges) {
  VibrationSetUI* ui = Build(w, ranges);
  ui->Object().SetActive(true);
  return ui;
}

void VibrationSetUI::Hide() { Object().SetActive(false); }

// The sliders must take the module's values before OnFrame runs, since OnFrame writes the sliders
// back over the module and would otherwise replace its tuning with old slider positions. Without a
// module the sliders keep what they had.
void VibrationSetUI::OnEnable() {
  if (const VibrationModule* m = G::vibration.Get()) {
    auto set = [](const Ref<UISlider>& s, int64_t v) {
      if (UISlider* sl = s.Get()) sl->SetValue(float(v));
    };
    set(androidFreqSlider, m->androidFreq);
    set(androidAmplSlider, m->androidAmpl);
    set(iosFreqSlider, m->iosFreq);
    set(iosVibTypeSlider, int64_t(m->iosVibType));
  }
  // Forced, so each label is written on opening even if its number equals the one last shown.
  RefreshLabels(true);
}

void VibrationSetUI::OnFrame() {
  if (VibrationModule* m = G::vibration.Get()) {
    // The module's own value is the fallback, so a missing slider does not reset that setting to
    // 0.
    m->androidFreq = SliderInt(androidFreqSlider, int(m->androidFreq));
    m->androidAmpl = SliderInt(androidAmplSlider, m->androidAmpl);
    m->iosFreq = SliderInt(iosFreqSlider, int(m->iosFreq));
    m->iosVibType = HapticKind(SliderInt(iosVibTypeSlider, int(m->iosVibType)));
  }
  RefreshLabels(false);
}

// One index ties values, labels, shown_ and the switch together: 0 and 2 are times in ms, 1 is a
// bare number and 3 is a kind shown by name. A new or moved entry has to change in all four
// places.
void VibrationSetUI::RefreshLabels(bool force) {
  const int values[4] = {SliderInt(androidFreqSlider, 0), SliderInt(androidAmplSlider, 0),
                         SliderInt(iosFreqSlider, 0), SliderInt(iosVibTypeSlider, 0)};
  const Ref<UIText>* labels[4] = {&androidFreqLabel, &androidAmplLabel, &iosFreqLabel, &iosTypeLabel};
  for (int i = 0; i < 4; ++i) {
    if (!force && values[i] == shown_[i]) continue;
    shown_[i] = values[i];
    UIText* t = labels[i]->Get();
    if (!t) continue;
    switch (i) {
      case 0:
      case 2: t->SetText(fmt::format("{} ms", values[i])); break;
      case 1: t->SetText(fmt::format("{}", values[i])); break;
      default: t->SetText(HapticKindName(HapticKind(values[i]))); break;
    }
  }
}

}  // namespace ri
