#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <optional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/LocalActivityService.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIText.h"
#include "services/AlertDialog.h"
#include "services/ReviewManager.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The activity stand-in on a 1080 x 1920 screen (canvas units = pixels,
// origin bottom-left), a review manager pumping it, and the pointer.
struct ReviewTest : ::testing::Test {
  World w;
  ServiceLog log;
  LocalActivitySettings settings;
  // Built late, in Start(), after a test has filled in settings. Declared after the world and the
  // log it is given, so it is destroyed before them.
  std::optional<LocalActivityService> activity;
  UIEvents* events = nullptr;
  // Empty until the callback runs, which keeps "not answered" apart from "answered no"; answers
  // counts the calls, so a second one would show.
  std::optional<bool> answer;
  int answers = 0;

  void Start() {
    activity.emplace(w, settings, &log);
    AlertDialog::SetCurrentActivity(&*activity);
    w.CreateObject("Review")->AddComponent<ReviewManager>();
    events = w.CreateObject("EventSystem")->AddComponent<UIEvents>();
  }
  void TearDown() override { test::ResetProcessStatics(); }
  void Ask() {
    ReviewManager::ShowReivew([this](bool yes) {
      answer = yes;
      ++answers;
    });
  }
  // The defaults put the pointer off the screen with nothing pressed, an idle frame. The canvas is
  // looked up each time and skipped while there is none.
  void Frame(Vec2 pos = {-1, -1}, bool down = false, bool up = false) {
    if (Canvas* c = w.FindComponent<Canvas>()) c->SetScreenSize({1080, 1920});
    events->SetPointer({pos, down, down, up, UIPointer::kMouse});
    w.RunFrame(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Press and release fall on two successive frames at the same place; two idle frames follow for
  // the result to arrive.
  void Tap(Vec2 pos) {
    Frame(pos, true, false);
    Frame(pos, false, true);
    Frames(2);
  }
  std::string Label(const char* path) {
    GameObject* o = w.FindObject(LocalActivityService::kCanvasName);
    o = o ? o->FindChild("AlertDialog") : nullptr;
    o = o ? o->FindChild("Card") : nullptr;
    std::string_view p(path);
    while (o && !p.empty()) {
      const size_t slash = p.find('/');
      o = o->FindChild(p.substr(0, slash));
      // For "Title/Text" the slash is at 5: the first round finds Title and leaves "Text"; the
      // second has no slash, takes the whole rest and leaves nothing, which ends the loop.
      p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    }
    const UIText* t = o ? o->GetComponent<UIText>() : nullptr;
    return t ? t->Text() : "<none>";
  }
};

// The card's buttons, from its layout: 210 units either side of the centre,
// 175 below it.
constexpr Vec2 kYes{540 + 210, 960 - 175};
constexpr Vec2 kNo{540 - 210, 960 - 175};

TEST_F(ReviewTest, YesOpensTheStorePageThenAnswersTrue) {
  settings.productName = "Isle Game";
  settings.applicationId = "org.example.isle";
  Start();
  Ask();
  EXPECT_FALSE(activity->DialogShown());  // posted: it shows on the next frame
  Frames(1);
  ASSERT_TRUE(activity->DialogShown());
  EXPECT_EQ(Label("Title/Text"), "Enjoying Isle Game ?");
  EXPECT_EQ(Label("Message/Text"), "Go to Play Store to rate our game.");
  EXPECT_EQ(Label("Positive/Label"), "Yes");
  EXPECT_EQ(Label("Negative/Label"), "No");
  Tap(kYes);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(activity->LastOpenedUrl(), "market://details?id=org.example.isle");
  EXPECT_FALSE(activity->DialogShown());
  EXPECT_EQ(log.CountOf("activity", "OpenUrl"), 1u);
}

TEST_F(ReviewTest, NoAnswersFalseAndOpensNothing) {
  Start();
  Ask();
  Frames(1);
  Tap({540, 200});  // the dimmed screen around the card is not a button
  EXPECT_TRUE(activity->DialogShown());
  EXPECT_EQ(answers, 0);
  Tap(kNo);
  EXPECT_EQ(answer, false);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(activity->LastOpenedUrl().empty());
}

TEST_F(ReviewTest, HeadlessRunsAnswerBySetting) {
  struct Case {
    LocalActivitySettings::Answer with;
    std::optional<bool> answer;
  };
  const Case cases[] = {{LocalActivitySettings::Answer::yes, true},
                        {LocalActivitySettings::Answer::no, false},
                        {LocalActivitySettings::Answer::open, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.with));
    // Each case gets its own world, log and activity; the fixture's Start() is not used here.
    World local;
    ServiceLog l;
    LocalActivitySettings s;
    s.autoAnswer = true;
    s.autoAnswerWith = c.with;
    s.autoAnswerFrames = 10;
    LocalActivityService a(local, s, &l);
    AlertDialog::SetCurrentActivity(&a);
    local.CreateObject("Review")->AddComponent<ReviewManager>();
    std::optional<bool> got;
    ReviewManager::ShowReivew([&got](bool yes) { got = yes; });
    // The dialog is not up yet at the request, so ten frames from here are still too few for a
    // setting of 10.
    for (int i = 0; i < 10; ++i) local.RunFrame(kDt);
    EXPECT_FALSE(got.has_value()) << "answered before its frames";
    for (int i = 0; i < 100; ++i) local.RunFrame(kDt);
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(a.DialogShown(), !c.answer.has_value());
    // An empty optional also differs from true, so no and open both expect no page; only yes opens
    // one.
    EXPECT_EQ(a.LastOpenedUrl().empty(), c.answer != true);
  }
}

TEST_F(ReviewTest, ALaterDialogWaitsForTheShownOne) {
  settings.autoAnswer = true;
  settings.autoAnswerFrames = 5;
  Start();
  AlertDialogParameters p;
  std::string pressed;
  p.SetTitleAndMessage("First", "one");
  p.SetButtonsText("OK", "Cancel");
  p.SetButtonsCall([&](int, int) { pressed += "1+"; }, [&](int, int which) {
    pressed += "1-";
    EXPECT_EQ(which, ActivityService::kButtonNegative);
  });
  AlertDialog::Show(p);
  // The same object is changed for the second dialog; the check for "First" below holds only if
  // the first request kept its own values.
  p.SetTitle("Second");
  p.SetButtonsCall({}, [&](int, int) { pressed += "2-"; });
  AlertDialog::Show(p);
  // Three frames are fewer than the 5 before an automatic answer, so the first dialog is still up;
  // the twenty after that leave time for both.
  Frames(3);
  EXPECT_EQ(activity->ShownDialog()->title, "First");
  Frames(20);
  EXPECT_EQ(pressed, "1-2-");
  EXPECT_EQ(activity->DialogsShown(), 2);
}

TEST_F(ReviewTest, WithoutAnActivityNothingShowsAndNothingAnswers) {
  Start();
  // Takes away the activity that Start() set. The request must then end without a callback, not
  // with an answer of false.
  AlertDialog::SetCurrentActivity(nullptr);
  Ask();
  Frames(100);
  EXPECT_FALSE(activity->DialogShown());
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace ri
