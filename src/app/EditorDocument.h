#pragma once
// The level being edited: a `.lvl` layout (comment lines, the JSON header
// with its record, `---`, the map rows, top row first) held as the level
// tool reads it, changed by editor actions, written back in the tool's own
// form (the comment lines, the header indented by two, the rows), so an
// untouched layout saves byte for byte as it was read and a diff shows only
// what changed.
//
// Map cells are addressed by column x (from the left) and row y (from the
// top), as in the text. Every change is undoable; a change that would be
// refused leaves the layout as it was and says why in one line.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

class EditorDocument {
 public:
  // False with a one-line reason (and nothing changed) when the text is not a layout.
  bool Load(const std::string& text, std::string* error = nullptr);
  std::string Text() const;

  int Width() const { return rows_.empty() ? 0 : int(rows_[0].size()); }
  int Height() const { return int(rows_.size()); }
  char At(int x, int y) const;
  const Json& Record() const;

  // Sets every cell within `radius` cells (a disc) of (x, y) to `ch`, a
  // character of the legend (the level tool's own or the header's). Cells
  // off the map are left out.
  bool Paint(char ch, int x, int y, int radius, std::string* error = nullptr);
  // Moves the marker at (x, y) (anything but water, banks, ground and road)
  // to (toX, toY); the cell it leaves becomes what such a marker stands on
  // (road, ground or water).
  bool Move(int x, int y, int toX, int toY, std::string* error = nullptr);
  // Sets one field of the record: the level tool's rules hold (theme a row of
  // the theme table, 0 <= theme < themeCount; weight 0..5; needs a list of
  // meat, cave, raft, fight; tutorID, cameraFollow, helpMeDirH, helpMeDirV
  // integers; weather a string).
  bool SetField(const std::string& key, const Json& value, int themeCount, std::string* error = nullptr);

  bool Undo();
  bool Redo();

  // Plays a list of actions, stopping at the first one refused:
  //   {"do": "paint", "char": "#", "x": 3, "y": 4, "radius": 1}
  //   {"do": "move", "x": 3, "y": 4, "toX": 5, "toY": 4}
  //   {"do": "set", "field": "weight", "value": 3}
  //   {"do": "undo"}, {"do": "redo"}
  bool Play(const Json& actions, int themeCount, std::string* error = nullptr);

 private:
  struct State {
    Json header = Json::object();
    std::vector<std::string> rows;
  };
  bool InLegend(char ch) const;
  void Commit(State next);

  std::vector<std::string> comments_;
  Json header_ = Json::object();
  std::vector<std::string> rows_;
  std::vector<State> undo_, redo_;
};

}  // namespace ri
