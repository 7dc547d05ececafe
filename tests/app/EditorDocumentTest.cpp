// The level being edited: the level tool's text read and written back, and
// the editor's actions on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(EditorDocument, AStrokeOfManyDabsFoldsIntoOneStepToUndo) {
  EditorDocument doc;
  ASSERT_TRUE(doc.Load(kLayout));
  ASSERT_TRUE(doc.SetField("weight", 3, kThemes));
  const std::string before = doc.Text();
  const size_t depth = doc.UndoDepth();
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(doc.Paint('#', x, 3, 0));
  doc.FoldSince(depth);
  const std::string stroke = doc.Text();
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Text(), before) << "the whole stroke went at once";
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Text(), stroke);
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Text(), kLayout) << "the step before the stroke is still there";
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

// Two hazards: the beast's record pairs with the lump in column 2, the
// fire's with the lump in column 4.
const char* kTwoTraps = R"({
  "record": {
    "traps": [
      {
        "type": "beast"
      },
      {
        "type": "fire"
      }
    ]
  }
}
---
~~~~~~~
~.....~
~.T.T.~
~..S..~
~.R#R.~
~~~~~~~
)";

std::vector<std::string> TrapTypes(const EditorDocument& doc) {
  std::vector<std::string> out;
  for (size_t i = 0; i < doc.TrapLumps().size(); ++i) out.push_back(doc.Trap(int(i)).value("type", std::string("?")));
  return out;
}

TEST(EditorDocument, HazardRecordsFollowTheirLumpsColumnOrder) {
  using V = std::vector<std::string>;
  const struct {
    const char* actions;
    V types;      // the records in pairing order afterwards
    const char* row2;  // the map row the hazards stand on
  } cases[] = {
      // A new hazard left of both pairs first; one between them goes between.
      {R"([{"do": "hazard", "type": "bomb", "x": 1, "y": 1}])", V{"bomb", "beast", "fire"}, "~.T.T.~"},
      {R"([{"do": "hazard", "type": "shark", "x": 3, "y": 1}])", V{"beast", "shark", "fire"}, "~.T.T.~"},
      // The beast moved past the fire takes its record along: the fire pairs first now.
      {R"([{"do": "move", "x": 2, "y": 2, "toX": 5, "toY": 1}])", V{"fire", "beast"}, "~...T.~"},
      // Taken away, the beast leaves ground and no record behind.
      {R"([{"do": "remove", "x": 2, "y": 2}])", V{"fire"}, "~...T.~"},
      // The brush passes over the hazards' blocks.
      {R"([{"do": "paint", "char": "~", "x": 3, "y": 2, "radius": 1}])", V{"beast", "fire"}, "~.T~T.~"},
  };
  for (const auto& c : cases) {
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(kTwoTraps));
    std::string why;
    ASSERT_TRUE(doc.Play(Json::parse(c.actions), kThemes, &why)) << c.actions << ": " << why;
    EXPECT_EQ(TrapTypes(doc), c.types) << c.actions;
    std::string row;
    for (int x = 0; x < doc.Width(); ++x) row += doc.At(x, 2);
    EXPECT_EQ(row, c.row2) << c.actions;
  }
}

TEST(EditorDocument, ALegendBlockOfTrapBlueIsAHazardLumpToo) {
  // The den `U` (blue 255, on road) pairs with the beast's record.
  EditorDocument doc;
  ASSERT_TRUE(doc.Load(R"({"legend": {"U": [0, 150, 255]}, "record": {"traps": [{"type": "beast"}, {"type": "meat"}]}}
---
~~~~~~~
~.U.T.~
~..S..~
~.R#R.~
~~~~~~~
)"));
  std::string why;
  ASSERT_TRUE(doc.PlaceHazard("bomb", 3, 3, &why)) << why;
  EXPECT_EQ(TrapTypes(doc), (std::vector<std::string>{"beast", "bomb", "meat"}));
  // Moved, the den stays a den and leaves road behind.
  ASSERT_TRUE(doc.Move(2, 1, 5, 2, &why)) << why;
  EXPECT_EQ(doc.At(5, 2), 'U');
  EXPECT_EQ(doc.At(2, 1), '#');
  EXPECT_EQ(TrapTypes(doc), (std::vector<std::string>{"bomb", "meat", "beast"}));
}

TEST(EditorDocument, TheTrapsPointIndicesKeepNamingTheirPointsAsPointsMoveComeAndGo) {
  // The shark jumps at the point in column 5 (index 1 of the two).
  const char* layout = R"({"record": {"traps": [{"type": "shark", "posIdx0": 1, "posIdx1": 0}]}}
---
~~~~~~~
~p~t~p~
~~.S.~~
~~R#R~~
~~~~~~~
)";
  const struct {
    const char* action;
    int posIdx0, posIdx1;
  } cases[] = {
      // The right point moved to column 0 pairs first now: the shark still jumps at it.
      {R"({"do": "move", "x": 5, "y": 1, "toX": 0, "toY": 3})", 0, 1},
      // A new point left of both pushes both indices on.
      {R"({"do": "place", "char": "p", "x": 0, "y": 0})", 2, 1},
      // The left point taken away: the shark's jump point is first, the other index names nothing.
      {R"({"do": "remove", "x": 1, "y": 1})", 0, -1},
      // Painted over by the brush, the jump point is gone.
      {R"({"do": "paint", "char": "~", "x": 5, "y": 0, "radius": 1})", -1, 0},
  };
  for (const auto& c : cases) {
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(layout));
    std::string why;
    ASSERT_TRUE(doc.Play(Json::array({Json::parse(c.action)}), kThemes, &why)) << c.action << ": " << why;
    EXPECT_EQ(doc.Trap(0)["posIdx0"], c.posIdx0) << c.action;
    EXPECT_EQ(doc.Trap(0)["posIdx1"], c.posIdx1) << c.action;
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Trap(0)["posIdx0"], 1) << "undone with the layout";
  }
}

TEST(EditorDocument, TurnsTheTeamAndHazardsAndSetsATrapsFieldsByTheirKind) {
  EditorDocument doc;
  ASSERT_TRUE(doc.Load(kTwoTraps));
  const Json actions = Json::parse(R"([
    {"do": "turn", "x": 2, "y": 4, "by": 90},
    {"do": "turn", "x": 2, "y": 4, "by": -180},
    {"do": "turn", "x": 4, "y": 2, "by": 45},
    {"do": "trap", "index": 0, "field": "skinName", "value": "wolf"},
    {"do": "trap", "index": 0, "field": "radius", "value": 3},
    {"do": "trap", "index": 1, "field": "rotation", "value": null}
  ])");
  std::string why;
  ASSERT_TRUE(doc.Play(actions, kThemes, &why)) << why;
  EXPECT_EQ(doc.Record()["rescuer"]["rotation"], 270.0);
  EXPECT_EQ(doc.Trap(0), Json::parse(R"({"type": "beast", "skinName": "wolf", "radius": 3})"));
  EXPECT_EQ(doc.Trap(1), Json::parse(R"({"type": "fire"})"));
  // Every kind the table places from a trap record is offered, rocks are not (they are 'O').
  const std::vector<std::string> types = EditorDocument::HazardTypes();
  EXPECT_NE(std::find(types.begin(), types.end(), "mermaid"), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), "rock"), types.end());
}

TEST(EditorDocument, ARefusedHazardActionSaysWhyAndChangesNothing) {
  const struct {
    const char* action;
    const char* why;
  } cases[] = {
      {R"({"do": "hazard", "type": "dragon", "x": 1, "y": 1})", "'dragon' is not a hazard kind"},
      {R"({"do": "hazard", "type": "fire", "x": 3, "y": 2})", "touches another hazard"},
      {R"({"do": "hazard", "type": "fire", "x": 3, "y": 3})", "(3, 3) holds 'S'"},
      {R"({"do": "move", "x": 2, "y": 2, "toX": 3, "toY": 2})", "touches another hazard"},
      {R"({"do": "move", "x": 3, "y": 3, "toX": 2, "toY": 4})", "(2, 4) holds 'R'"},
      {R"({"do": "paint", "char": "T", "x": 1, "y": 1})", "place the hazard with its kind"},
      {R"({"do": "place", "char": "T", "x": 1, "y": 1})", "placed with its kind"},
      {R"({"do": "remove", "x": 1, "y": 1})", "nothing to take away at (1, 1)"},
      {R"({"do": "turn", "x": 1, "y": 1, "by": 90})", "nothing at (1, 1) turns"},
      {R"({"do": "trap", "index": 2, "field": "radius", "value": 1})", "no trap record 2"},
      {R"({"do": "trap", "index": 0, "field": "radius", "value": "far"})", "radius \"far\": want a number"},
      {R"({"do": "trap", "index": 0, "field": "pattern", "value": 1.5})", "pattern 1.5: want a whole number"},
      {R"({"do": "trap", "index": 0, "field": "type", "value": "dragon"})", "want a hazard kind"},
      {R"({"do": "trap", "index": 0, "field": "colour", "value": "red"})", "'colour' is not a field of a trap record"},
  };
  for (const auto& c : cases) {
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(kTwoTraps));
    std::string why;
    EXPECT_FALSE(doc.Play(Json::array({Json::parse(c.action)}), kThemes, &why)) << c.action;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.action << " gave: " << why;
    EXPECT_EQ(doc.Text(), kTwoTraps) << c.action;
    EXPECT_FALSE(doc.CanUndo()) << c.action;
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
