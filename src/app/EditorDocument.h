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
  // The header's extra map characters and their colours ({"q": [r, g, b]}).
  const Json& Legend() const;

  // Sets every cell within `radius` cells (a disc) of (x, y) to `ch`, a
  // character of the legend (the level tool's own or the header's) other
  // than a trap's (PlaceHazard places those). Cells off the map and the
  // cells of trap lumps (each paired with a record) are left out.
  bool Paint(char ch, int x, int y, int radius, std::string* error = nullptr);
  // Moves the marker at (x, y) (anything but water, banks, ground and road)
  // to (toX, toY), a cell of land or water; the cell it leaves becomes what
  // such a marker stands on (road, ground or water). A trap moves with its
  // whole lump and its record goes where the lump's new column pairs it.
  // Every change keeps the traps' point indices (posIdx0..3) naming the
  // same `pos` points when points move, come or go.
  bool Move(int x, int y, int toX, int toY, std::string* error = nullptr);
  // Sets one field of the record: the level tool's rules hold (theme a row of
  // the theme table, 0 <= theme < themeCount; weight 0..5; needs a list of
  // meat, cave, raft, fight; tutorID, cameraFollow, helpMeDirH, helpMeDirV
  // integers; weather a string).
  bool SetField(const std::string& key, const Json& value, int themeCount, std::string* error = nullptr);

  // Hazards: the trap lumps (connected `T` on ground, `t` on water, and the
  // legend's blocks of blue 255) paired,
  // in order of their centre column (scan order among equals), with the
  // record's `traps`, as the level tool pairs them.
  struct TrapLump {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<int> cells;  // y * width + x, in scan order
  };
  std::vector<TrapLump> TrapLumps() const;
  // The `pos` point lumps, in the order the traps' point indices count them.
  std::vector<TrapLump> PointLumps() const;
  // Picture pixels to a map block (the header's "scale", 4 unless given).
  int Scale() const;
  // The index of the trap whose lump holds (x, y); -1 when none does.
  int TrapAt(int x, int y) const;
  // The record of trap `index` (an empty object past the record's list).
  const Json& Trap(int index) const;

  // Puts a one-block marker (anything but a trap) on land or water at (x, y).
  bool Place(char marker, int x, int y, std::string* error = nullptr);
  // A hazard of kind `type` (a trap type of the kinds table) at (x, y): a
  // `T` (`t` on water) and its record {"type": type}, paired where its
  // column puts it. Refused next to another trap lump (the two would be one).
  bool PlaceHazard(const std::string& type, int x, int y, std::string* error = nullptr);
  // Takes away what stands at (x, y): a marker leaves what it stands on, a
  // trap its whole lump and its record.
  bool Remove(int x, int y, std::string* error = nullptr);
  // Turns what stands at (x, y) by `degrees` (the team, the helicopter, the
  // sufferer, a hazard): its record's `rotation`, kept in [0, 360).
  bool Turn(int x, int y, double degrees, std::string* error = nullptr);
  // Sets one field of trap `index`'s record: a field of the trap record
  // (TrapFieldDefaults) of the same kind of value as its default; `type` a
  // trap type of the kinds table. A null value takes the field out.
  bool SetTrapField(int index, const std::string& key, const Json& value, std::string* error = nullptr);
  // Every field a trap record reads, with its default, in written order
  // (the points the builder fills in left out).
  static const Json& TrapFieldDefaults();
  // The trap types the kinds table places, in table order.
  static std::vector<std::string> HazardTypes();

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  // How deep the undo history is; FoldSince(depth) makes the steps done
  // since it was `depth` deep one step (a brush stroke undoes at once).
  size_t UndoDepth() const { return undo_.size(); }
  void FoldSince(size_t depth);
  bool CanRedo() const { return !redo_.empty(); }

  // Plays a list of actions, stopping at the first one refused:
  //   {"do": "paint", "char": "#", "x": 3, "y": 4, "radius": 1}
  //   {"do": "move", "x": 3, "y": 4, "toX": 5, "toY": 4}
  //   {"do": "set", "field": "weight", "value": 3}
  //   {"do": "place", "char": "O", "x": 3, "y": 4}
  //   {"do": "hazard", "type": "beast", "x": 3, "y": 4}
  //   {"do": "remove", "x": 3, "y": 4}
  //   {"do": "turn", "x": 3, "y": 4, "by": 90}
  //   {"do": "trap", "index": 0, "field": "skinName", "value": "wolf"}
  //   {"do": "undo"}, {"do": "redo"}
  bool Play(const Json& actions, int themeCount, std::string* error = nullptr);

 private:
  struct State {
    Json header = Json::object();
    std::vector<std::string> rows;
  };
  bool InLegend(char ch) const;
  void Commit(State next);
  // The trap lumps, or with `points` the `pos` point lumps, in column order.
  std::vector<TrapLump> LumpsOf(const std::vector<std::string>& rows, bool points = false) const;
  bool IsTrapBlock(char ch) const;
  bool IsPointBlock(char ch) const;
  void KeepPointsNamed(State& next) const;
  char UnderneathOf(char marker) const;
  static int LumpIndexAt(const std::vector<TrapLump>& lumps, int width, int x, int y);
  Json* RotationOf(State& s, int x, int y, std::string* error) const;

  std::vector<std::string> comments_;
  Json header_ = Json::object();
  std::vector<std::string> rows_;
  std::vector<State> undo_, redo_;
};

}  // namespace ri
