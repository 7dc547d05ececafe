/*
 * Plays native alert dialogs as an in-game modal. ShowAlertDialog only appends to queue_; Pump,
 * run once per frame, shows the front entry, later takes the waiting press from Press or from the
 * auto-answer rule, closes the dialog and calls the matching handler. The front entry stays in
 * queue_ while shown_ is true, and ShownDialog and RefreshView read it there. The view is built at
 * the first showing and afterwards switched on and off.
 */
#include "platform/services/LocalActivityService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIShapes.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
constexpr int kMaxFrames = 3600;
constexpr int kCanvasSortOrder = 950;  // above the ad test pages

// The card, canvas units at the 1080 x 1920 reference.
constexpr Vec2 kCardSize{920, 620};
constexpr float kCardRadius = 56;
constexpr Vec2 kButtonSize{380, 150};

const char* AnswerName(LocalActivitySettings::Answer a) {
  switch (a) {
    case LocalActivitySettings::Answer::yes: return "yes";
    case LocalActivitySettings::Answer::no: return "no";
    case LocalActivitySettings::Answer::open: break;
  }
  return "open";
}

void SetLabel(const ObjRef& ref, std::string_view text) {
  if (GameObject* o = ref.Get())
    if (UIText* t = o->GetComponent<UIText>()) t->SetText(text);
}
}  // namespace

void LocalActivitySettings::Read(const JsonReader& r) {
  r.Read("productName", productName);
  r.Read("applicationId", applicationId);
  r.Read("autoAnswer", autoAnswer);
  // Seeded with the current answer's name, so an absent key passes the comparisons below and sets
  // the same value again instead of logging an error.
  std::string answer = AnswerName(autoAnswerWith);
  r.Read("autoAnswerWith", answer);
  if (answer == "yes") autoAnswerWith = Answer::yes;
  else if (answer == "no") autoAnswerWith = Answer::no;
  else if (answer == "open") autoAnswerWith = Answer::open;
  else log::ErrorF("Wrong Format : {}.autoAnswerWith \"{}\" (yes, no or open)", r.Path(), answer);
  r.Read("autoAnswerFrames", autoAnswerFrames);
  autoAnswerFrames = std::clamp(autoAnswerFrames, 0, kMaxFrames);
}

LocalActivityService::LocalActivityService(World& world, LocalActivitySettings settings, ServiceLog* log)
    : world_(world), settings_(std::move(settings)), log_(log) {}

void LocalActivityService::Log(std::string_view event, const Json& fields) {
  if (log_) log_->Write("activity", event, fields);
}

// Returns the id at once, before the dialog is visible; ids count up from 1, and the handler later
// receives the same one.
int LocalActivityService::ShowAlertDialog(AlertDialogRequest request) {
  const int id = nextId_++;
  // Logged before the move below, which may leave the request's texts empty.
  Log("ShowAlertDialog", {{"dialog", id},
                          {"title", request.title},
                          {"message", request.message},
                          {"positive", request.positiveText},
                          {"negative", request.negativeText}});
  queue_.push_back({id, std::move(request)});
  return id;
}

void LocalActivityService::OpenUrl(std::string_view url) {
  Log("OpenUrl", {{"url", url}});
  lastUrl_.assign(url);
}

// Keeps the press for Pump; a second press before then replaces the first. Presses without a shown
// dialog and unknown button codes are dropped.
void LocalActivityService::Press(int which) {
  if (!shown_ || (which != kButtonPositive && which != kButtonNegative)) return;
  pressed_ = which;
}

void LocalActivityService::Pump() {
  ++frame_;
  if (!shown_) {
    // Posted dialogs appear on the frame after they were asked for.
    if (!queue_.empty()) ShowFront();
    return;
  }
  // A press already waiting wins over the automatic answer. With 60 frames, a dialog shown at
  // frame 10 answers itself at frame 70; with 0 it still stays up until the next Pump, since
  // showing and answering never share one.
  if (pressed_ == 0 && settings_.autoAnswer && settings_.autoAnswerWith != LocalActivitySettings::Answer::open &&
      frame_ - shownAt_ >= settings_.autoAnswerFrames) {
    pressed_ = settings_.autoAnswerWith == LocalActivitySettings::Answer::yes ? kButtonPositive : kButtonNegative;
  }
  if (pressed_ == 0) return;
  const int which = pressed_;
  pressed_ = 0;
  // The dialog closes before its handler runs, so the handler may post the next.
  Posted p = std::move(queue_.front());
  queue_.pop_front();
  shown_ = false;
  RefreshView();
  Log("DialogClick", {{"dialog", p.id}, {"button", which == kButtonPositive ? "positive" : "negative"}});
  // p now owns the request, so this reference stays valid even when the handler posts another
  // dialog into queue_. That one is shown no earlier than the next Pump.
  const DialogClick& handler = which == kButtonPositive ? p.request.onPositive : p.request.onNegative;
  if (handler) handler(p.id, which);
}

void LocalActivityService::ShowFront() {
  shown_ = true;
  shownAt_ = frame_;
  ++dialogsShown_;
  RefreshView();
}

GameObject* LocalActivityService::EnsureView() {
  if (GameObject* c = canvas_.Get()) return c;
  GameObject* root = &CreateOverlayCanvas(world_, kCanvasName, kCanvasSortOrder)->Object();
  canvas_ = root;

  GameObject* dialog = CreateUIObject(world_, "AlertDialog", root);
  UIRect::Of(dialog)->SetStretchAll();
  dialog->AddComponent<UIImage>()->SetColor(palette::kDim);  // full screen: blocks what is under it
  dialog_ = dialog;
  GameObject* card = AddShadowedCard(world_, dialog, kCardSize, kCardRadius);
  auto textRow = [&](const char* name, float y, float h, float size, Vec4 color) {
    GameObject* o = CreateUIObject(world_, name, card);
    UIRect* r = UIRect::Of(o);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetAnchoredPosition({0, y});
    r->SetSizeDelta({kCardSize.x - 80, h});
    return &AddCenteredLabel(world_, o, "Text", "", size, color)->Object();
  };
  title_ = textRow("Title", 170, 130, 62, palette::kTitle);
  message_ = textRow("Message", 30, 110, 44, palette::kBody);
  // Lifts the buttons' centre from the card's lower edge by a margin of 60 and half a button: -310
  // + 60 + 75 = -175.
  const float y = -kCardSize.y * 0.5f + 60 + kButtonSize.y * 0.5f;
  UIButton* cancel = AddPressableButton(world_, card, "Negative", "", {-210, y}, kButtonSize, palette::kNeutral);
  // The click handlers hold a plain this, so the service must outlive these buttons.
  cancel->onClick.Add([this] { Press(kButtonNegative); });
  negative_ = &cancel->Object();
  UIButton* confirm = AddPressableButton(world_, card, "Positive", "", {210, y}, kButtonSize, palette::kGo);
  confirm->onClick.Add([this] { Press(kButtonPositive); });
  positive_ = &confirm->Object();
  return root;
}

void LocalActivityService::RefreshView() {
  // Closing must not build a view that is gone or was never made.
  if (!shown_ && !canvas_.Get()) return;
  GameObject* root = EnsureView();
  // The buttons need an event system; the game's own serves when there is one.
  if (shown_ && !world_.FindComponent<UIEvents>()) root->AddComponent<UIEvents>();
  if (GameObject* d = dialog_.Get()) d->SetActive(shown_);
  if (!shown_) return;
  // Valid only past the check above: after an answer the queue may be empty.
  const AlertDialogRequest& r = queue_.front().request;
  SetLabel(title_, r.title);
  SetLabel(message_, r.message);
  if (GameObject* b = negative_.Get()) SetLabel(b->FindChild("Label"), r.negativeText);
  if (GameObject* b = positive_.Get()) SetLabel(b->FindChild("Label"), r.positiveText);
}

}  // namespace ri
