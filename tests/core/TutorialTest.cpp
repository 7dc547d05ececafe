// The tutorial moments: the tables read from JSON (bad data is reported and
// left out), a named moment's pairs reaching the overlay for its step, and
// the shipped tables.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/G.h"
#include "core/Tutorial.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

// Stands in for the on-screen overlay: the step is whatever the test sets, and each pair it is
// told to show is recorded in call order. The first test puts this overlay and a table component
// into G, then compares what ShowTutorMoment passes on at different steps. The others read tables
// directly, from text or from a file, while log::Capture collects the error lines. G points at
// objects that belong to the test, so it has to be reset before they are destroyed.
struct ShownTutorial : Tutorial {
  int step = 0;
  std::vector<std::pair<int, int>> shown;
  int Step() const override { return step; }
  void ShowByAnimIdx(int t, int a) override { shown.emplace_back(t, a); }
};

TEST(Tutorial, AMomentShowsItsPairsForTheCurrentStepInTableOrder) {
  World w;
  ShownTutorial overlay;
  // Locals are destroyed in reverse order, so this must stay declared after w and overlay; it also
  // resets G when the test ends early.
  struct ResetG {
    ~ResetG() { G::Reset(); }
  } reset;  // runs first: G never outlives the overlay
  ShowTutorMoment("eat");  // neither tables nor overlay: nothing happens
  G::tutorial = &overlay;
  ShowTutorMoment("eat");
  EXPECT_TRUE(overlay.shown.empty()) << "no tables";
  auto* data = w.CreateObject("Tutorials")->AddComponent<TutorialData>();
  // A third number ties a pair to one step, and a pair without it shows at any step. At step 2,
  // [271, 275, 4] is passed over, leaving 44/45, 271/273 and 86/87.
  data->tables.ReadText(R"({"moments": {"eat": [[44, 45], [271, 275, 4], [271, 273, 2], [86, 87]],
                                        "die": [[20, 47]]}})",
                        "t");
  G::tutorials = data;
  struct Case {
    int step;
    std::vector<std::pair<int, int>> shown;
  } cases[] = {
      {0, {{44, 45}, {86, 87}}},
      {2, {{44, 45}, {271, 273}, {86, 87}}},
      {4, {{44, 45}, {271, 275}, {86, 87}}},
  };
  for (const Case& c : cases) {
    overlay.shown.clear();
    overlay.step = c.step;
    ShowTutorMoment("eat");
    EXPECT_EQ(overlay.shown, c.shown) << c.step;
  }
  overlay.shown.clear();
  ShowTutorMoment("swim");
  EXPECT_TRUE(overlay.shown.empty()) << "a moment the tables do not name";
  G::Reset();
  // Reset puts the shared None object back, not a null pointer.
  EXPECT_EQ(G::tutorial, &Tutorial::None());
}

TEST(Tutorial, BadTablesAreReportedAndLeftOut) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;   // the start of the one error line
    size_t hints;        // what is kept
    size_t eatPairs;
  } cases[] = {
      {"not JSON", "{ moments", "Wrong Format : t", 1, 1},
      {"not an object", "[1, 2]", "Wrong Format : t", 1, 1},
      {"hints not an array", R"({"paintHints": 3})", "Wrong Format : t.paintHints", 1, 1},
      {"moments not an object", R"({"moments": [1]})", "Wrong Format : t.moments", 1, 1},
      {"a moment not a list", R"({"moments": {"eat": 5}})", "Wrong Format : t.moments.eat", 1, 0},
      {"a short pair", R"({"moments": {"eat": [[1], [2, 3]]}})", "Wrong Format : t.moments.eat[0]", 1, 1},
      {"a fraction", R"({"moments": {"eat": [[1.5, 2], [2, 3, 1]]}})", "Wrong Format : t.moments.eat[0]", 1, 1},
      {"a hint without z",
       R"({"paintHints": [{"tutorIdx": 1, "animIdx": 2, "x": 3},
                          {"tutorIdx": 1, "animIdx": 2, "x": 3, "z": 4}]})",
       "Wrong Format : t.paintHints[0]", 1, 1},
  };
  for (const Case& c : cases) {
    TutorialTables t;
    // One hint and one eat pair are there before the read, so the counts show what a bad read did.
    // Text that is not JSON leaves both at 1, while a moment that is not a list ends with 0 pairs.
    // With [[1], [2, 3]] only the second pair is kept, in place of the old one; adding to it would
    // give 2.
    t.paintHints = {TutorPaintHint{{9, 10, -1}, {1.0f, 2.0f}}};
    t.moments = {{"eat", {{7, 8, -1}}}};
    log::Capture logs;
    t.ReadText(c.text, "t");
    // Stops the test here on a wrong count, since the next line reads element 0.
    ASSERT_EQ(logs.Errors().size(), 1u) << c.name;
    // With a start position of 0, rfind can match only at the front, which makes this a prefix
    // test.
    EXPECT_EQ(logs.Errors()[0].rfind(c.error, 0), 0u) << c.name << ": " << logs.Errors()[0];
    EXPECT_EQ(t.paintHints.size(), c.hints) << c.name;
    EXPECT_EQ(t.Pairs("eat").size(), c.eatPairs) << c.name;
  }
}

TEST(Tutorial, TheShippedTablesReadCleanly) {
  log::Capture logs;
  const TutorialTables t = LoadTutorialTables(std::string(RI_DEFAULT_DATA_DIR) + "/Tutorials.json");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
  EXPECT_EQ(t.paintHints.size(), 8u);
  ASSERT_FALSE(t.paintHints.empty());
  EXPECT_EQ(t.paintHints[0].pair.step, 1);
  EXPECT_EQ(t.paintHints[1].pair.step, -1) << "no step: any";
  for (const char* m : {"beastFight", "beastJoinFight", "beastEat", "beastDeath", "beastGone"})
    EXPECT_FALSE(t.Pairs(m).empty()) << m;
  // A new capture keeps the missing file's one error apart from the count above.
  log::Capture missing;
  EXPECT_TRUE(LoadTutorialTables("/nonexistent/Tutorials.json").moments.empty());
  EXPECT_EQ(missing.Errors().size(), 1u);
}

}  // namespace
}  // namespace ri
