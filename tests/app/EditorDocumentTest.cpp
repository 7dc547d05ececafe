// The level being edited: the level tool's text read and written back, and
// the editor's actions on it.
#include <gtest/gtest.h>

#include <string>

#include "app/EditorDocument.h"
#include "platform/data/Files.h"

namespace ri {
namespace {

constexpr int kThemes = 10;

const char* kLayout = R"(# a small island
{
  "scale": 4,
  "record": {
    "theme": 0,
    "weight": 2,
    "traps": [
      {
        "type": "beast",
        "skinName": "wolf"
      }
    ]
  }
}
---
~~~~~~~
~1...1~
~.#S#.~
~.....~
~.#RT.~
~..R..~
~~~~~~~
)";

TEST(EditorDocument, EveryBuiltInLayoutSavesByteForByteAsItWasRead) {
  const std::string dir = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src";
  const std::vector<std::string> files = ListFiles(dir, "Level*.lvl");
  ASSERT_FALSE(files.empty());
  for (const std::string& f : files) {
    std::string text, why;
    ASSERT_TRUE(ReadFileText(JoinPath(dir, f), text, &why)) << why;
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(text, &why)) << f << ": " << why;
    EXPECT_EQ(doc.Text(), text) << f;
  }
}

TEST(EditorDocument, AScriptOfActionsGivesTheExpectedLayoutText) {
  EditorDocument doc;
  ASSERT_TRUE(doc.Load(kLayout));
  // The brush (a disc of radius 1) paints over the sufferer and one rescuer
  // block; the trap leaves ground behind it; the needs are undone.
  const Json actions = Json::parse(R"([
    {"do": "paint", "char": "#", "x": 3, "y": 3, "radius": 1},
    {"do": "move", "x": 4, "y": 4, "toX": 1, "toY": 3},
    {"do": "set", "field": "weight", "value": 4},
    {"do": "set", "field": "needs", "value": ["meat"]},
    {"do": "undo"},
    {"do": "paint", "char": "O", "x": 5, "y": 5, "radius": 0}
  ])");
  std::string why;
  ASSERT_TRUE(doc.Play(actions, kThemes, &why)) << why;
  EXPECT_EQ(doc.Text(), R"(# a small island
{
  "scale": 4,
  "record": {
    "theme": 0,
    "weight": 4,
    "traps": [
      {
        "type": "beast",
        "skinName": "wolf"
      }
    ]
  }
}
---
~~~~~~~
~1...1~
~.###.~
~T###.~
~.##..~
~..R.O~
~~~~~~~
)");
}

TEST(EditorDocument, UndoReturnsToTheTextAsReadAndANewChangeDropsTheRedo) {
  EditorDocument doc;
  ASSERT_TRUE(doc.Load(kLayout));
  ASSERT_TRUE(doc.Paint('~', 1, 1, 2));
  ASSERT_TRUE(doc.SetField("theme", 3, kThemes));
  const std::string changed = doc.Text();
  EXPECT_TRUE(doc.Undo());
  EXPECT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.Undo());
  EXPECT_EQ(doc.Text(), kLayout);
  EXPECT_TRUE(doc.Redo());
  EXPECT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Text(), changed);
  EXPECT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.SetField("weight", 1, kThemes));
  EXPECT_FALSE(doc.Redo());
  // A change to nothing new is no step to undo.
  ASSERT_TRUE(doc.SetField("weight", 1, kThemes));
  ASSERT_TRUE(doc.Paint('~', 0, 0, 0));
  EXPECT_TRUE(doc.Undo());
  EXPECT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Text(), kLayout);
}

TEST(EditorDocument, ARefusedActionSaysWhyAndChangesNothing) {
  const struct {
    const char* action;
    const char* why;
  } cases[] = {
      {R"({"do": "set", "field": "theme", "value": 10})", "theme 10 is not a row of the theme table (0..9)"},
      {R"({"do": "set", "field": "theme", "value": "beach"})", "theme \"beach\" is not a row"},
      {R"({"do": "set", "field": "weight", "value": 6})", "weight 6: want a loop weight 0..5"},
      {R"({"do": "set", "field": "needs", "value": ["gold"]})", "needs [\"gold\"]: want a list of meat"},
      {R"({"do": "set", "field": "tutorID", "value": 1.5})", "tutorID 1.5: want a whole number"},
      {R"({"do": "set", "field": "traps", "value": []})", "record field 'traps' is not one the form edits"},
      {R"({"do": "paint", "char": "Z", "x": 1, "y": 1})", "'Z' is not a map character"},
      {R"({"do": "paint", "char": "#", "x": 9, "y": 1})", "(9, 1) is off the map"},
      {R"({"do": "move", "x": 2, "y": 2, "toX": 1, "toY": 1})", "nothing to move at (2, 2)"},
      {R"({"do": "move", "x": 3, "y": 2, "toX": 7, "toY": 1})", "(7, 1) is off the map"},
      {R"({"do": "redo"})", "nothing to redo"},
      {R"({"do": "fill"})", "unknown action 'fill'"},
  };
  for (const auto& c : cases) {
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(kLayout));
    std::string why;
    const Json actions = Json::array({Json::parse(R"({"do": "paint", "char": "~", "x": 0, "y": 0})"), Json::parse(c.action)});
    EXPECT_FALSE(doc.Play(actions, kThemes, &why)) << c.action;
    EXPECT_NE(why.find(std::string("action 2: ") + c.why), std::string::npos) << c.action << " gave: " << why;
    EXPECT_EQ(doc.Text(), kLayout) << c.action;
  }
}

TEST(EditorDocument, TextThatIsNotALayoutIsRefusedAndTheLevelKept) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"{}\n~~~\n", "missing the '---' line"},
      {"{\"scale\": \n---\n~~~\n", "header is not JSON"},
      {"[1]\n---\n~~~\n", "header must be a JSON object"},
      {"{}\n---\n\n", "empty map"},
      {"{}\n---\n~~~\n~~\n", "map row 2 has 2 characters, the first has 3"},
  };
  for (const auto& c : cases) {
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(kLayout));
    std::string why;
    EXPECT_FALSE(doc.Load(c.text, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    EXPECT_EQ(doc.Text(), kLayout);
  }
}

}  // namespace
}  // namespace ri
