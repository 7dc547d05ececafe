#pragma once
// Layout groups: arrange the shown child rects of their object (in sibling
// order, skipping rects marked IgnoreLayout). Children are anchored to the
// group's top-left corner and keep their pivots; their anchored positions (and
// the sizes a group controls) are owned by the group, which re-applies them on
// every layout pass, so settings are plain fields. Child scale is not counted.
//
// With fitWidth / fitHeight the group also sizes its own rect to its content
// (a scroll view's content grows with its items).
//
// Units are canvas units; positions inside the group run from its top-left
// corner, x right and y down, after the padding.
#include "platform/scene/Component.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIRect;

class UILayoutGroup : public Component {
 public:
  UIPadding padding;
  // Where the block of children sits in free space, and where each child
  // sits across the stacking axis.
  UIHAlign childAlignH = UIHAlign::left;
  UIVAlign childAlignV = UIVAlign::top;
  bool fitWidth = false;
  bool fitHeight = false;

  // The size the content needs, padding included. selfSize is the rect's size
  // before fitting.
  virtual Vec2 PreferredSize(UIRect& self, Vec2 selfSize) = 0;
  // Places the children inside the rect's current size.
  virtual void Arrange(UIRect& self) = 0;

  // Before the group's own rect is computed: anchors the children to the
  // top-left (keeping their sizes) and fits the rect when asked.
  void Prepare(UIRect& self, Vec2 parentSize, bool canFit);

 protected:
  // Calls fn(UIRect&) for each child rect taking part, in sibling order.
  template <class F>
  static void ForEachChild(UIRect& self, F&& fn);
  static int CountChildren(UIRect& self);
  // A child's size for layout: its own size (against the group's size), or
  // its content size where it fits its content itself.
  static Vec2 ChildSize(UIRect& child, Vec2 selfSize);
  // Puts the child's top-left corner at `topLeft` (from the group's top-left,
  // y down) with the given size.
  static void Place(UIRect& child, Vec2 topLeft, Vec2 size);
  // A vertical (axis 1) or horizontal (axis 0) stack of the children with
  // `spacing` between them, aligned across the axis; `fillCross` stretches
  // them across it.
  Vec2 StackPreferredSize(UIRect& self, Vec2 selfSize, int axis, float spacing);
  void StackArrange(UIRect& self, int axis, float spacing, bool fillCross);
};

// Children stacked top to bottom.
class UIVerticalLayout : public UILayoutGroup {
 public:
  std::string_view TypeName() const override { return "UIVerticalLayout"; }
  float spacing = 0;
  // Children take the inner width.
  bool controlChildWidth = false;

  Vec2 PreferredSize(UIRect& self, Vec2 selfSize) override;
  void Arrange(UIRect& self) override;
};

// Children side by side, left to right.
class UIHorizontalLayout : public UILayoutGroup {
 public:
  std::string_view TypeName() const override { return "UIHorizontalLayout"; }
  float spacing = 0;
  // Children take the inner height.
  bool controlChildHeight = false;

  Vec2 PreferredSize(UIRect& self, Vec2 selfSize) override;
  void Arrange(UIRect& self) override;
};

// Children in equal cells, filled row by row from the top-left.
class UIGridLayout : public UILayoutGroup {
 public:
  enum class Constraint : uint8_t { flexible, fixedColumnCount, fixedRowCount };
  std::string_view TypeName() const override { return "UIGridLayout"; }
  Vec2 cellSize{100, 100};
  Vec2 spacing{0};
  // flexible: as many columns as fit the inner width (at least one).
  Constraint constraint = Constraint::flexible;
  int constraintCount = 2;  // values below 1 count as 1

  // Columns used for n children in a rect this wide.
  int Columns(float width, int n) const;
  Vec2 PreferredSize(UIRect& self, Vec2 selfSize) override;
  void Arrange(UIRect& self) override;
};

}  // namespace ri
