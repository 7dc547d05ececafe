/*
 * Measures the children of stacks and grids and writes their places back through
 * UIRect::SetByLayout. UIRect drives it in two steps: Prepare runs before the group's own rect is
 * computed, and Arrange runs after it because it reads the final size_. Both stacks share one
 * implementation that takes the axis as an index, while the grid works from a cell count. No
 * measurements are kept, so each pass reads the children again.
 */
#include "platform/ui/UILayout.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
constexpr Vec2 kTopLeft{0, 1};
// Rows (or columns) needed for n items, `per` to a row; at least one.
int RowsOf(int n, int per) { return n > 0 ? 1 + (n - 1) / std::max(1, per) : 1; }
}  // namespace

// ---- shared ----

template <class F>
void UILayoutGroup::ForEachChild(UIRect& self, F&& fn) {
  for (GameObject* c : self.Object().Children()) {
    if (!c->ActiveSelf() || c->IsDestroying()) continue;
    UIRect* r = UIRect::Of(c);
    // A nested canvas is a layout root with its own size, so it takes no slot in the group.
    if (!r || r->ignoreLayout_ || r->GetParts().canvas) continue;
    fn(*r);
  }
}

int UILayoutGroup::CountChildren(UIRect& self) {
  int n = 0;
  ForEachChild(self, [&](UIRect&) { ++n; });
  return n;
}

Vec2 UILayoutGroup::ChildSize(UIRect& child, Vec2 selfSize) {
  Vec2 s = (child.anchorMax_ - child.anchorMin_) * selfSize + child.sizeDelta_;
  UILayoutGroup* g = child.GetParts().layout;
  // A child that fits its content is measured through its own group, recursively. Its sizeDelta_
  // may still be stale here, since UIRect::Refresh arranges the parent before it prepares the
  // child.
  if (UIRect::IsLivePart(g) && (g->fitWidth || g->fitHeight)) {
    const Vec2 pref = g->PreferredSize(child, s);
    if (g->fitWidth) s.x = pref.x;
    if (g->fitHeight) s.y = pref.y;
  }
  return s;
}

void UILayoutGroup::Place(UIRect& child, Vec2 topLeft, Vec2 size) {
  // The anchored position is where the pivot goes, with y up from the top-left anchor. Top-left
  // (10, 20), size (100, 40) and a centred pivot give (60, -40).
  const Vec2 pos{topLeft.x + size.x * child.pivot_.x, -(topLeft.y + size.y * (1 - child.pivot_.y))};
  child.SetByLayout(kTopLeft, kTopLeft, pos, size);
}

void UILayoutGroup::Prepare(UIRect& self, Vec2 parentSize, bool canFit) {
  // When canFit is false, parentSize is already the group's own size (a canvas root), so the
  // anchors are not applied to it.
  const Vec2 before = canFit ? (self.anchorMax_ - self.anchorMin_) * parentSize + self.sizeDelta_ : parentSize;
  // Children anchored to the top-left keep their current size.
  ForEachChild(self, [&](UIRect& c) {
    if (c.anchorMin_ == kTopLeft && c.anchorMax_ == kTopLeft) return;
    // Freezes a stretched child at its size in the unfitted rect. Left stretched, it would follow
    // the fitted size and feed back into the next fit.
    const Vec2 size = (c.anchorMax_ - c.anchorMin_) * before + c.sizeDelta_;
    c.SetByLayout(kTopLeft, kTopLeft, c.anchoredPos_, size);
  });
  if (!canFit || !(fitWidth || fitHeight)) return;
  const Vec2 pref = PreferredSize(self, before);
  Vec2 delta = self.sizeDelta_;
  // Stores only what the anchor span does not supply: a preferred width of 300 with anchors
  // spanning half of a 400 wide parent leaves 300 - 200 = 100.
  if (fitWidth) delta.x = pref.x - (self.anchorMax_.x - self.anchorMin_.x) * parentSize.x;
  if (fitHeight) delta.y = pref.y - (self.anchorMax_.y - self.anchorMin_.y) * parentSize.y;
  self.SetSizeDelta(delta);
}

// ---- stacks ----

Vec2 UILayoutGroup::StackPreferredSize(UIRect& self, Vec2 selfSize, int axis, float spacing) {
  // Axis 0 is x and axis 1 is y, so the other one is always 1 - axis.
  const int cross = 1 - axis;
  Vec2 content{0};
  int n = 0;
  ForEachChild(self, [&](UIRect& c) {
    const Vec2 s = ChildSize(c, selfSize);
    content[axis] += s[axis];
    content[cross] = std::max(content[cross], s[cross]);
    ++n;
  });
  if (n > 1) content[axis] += spacing * float(n - 1);
  return {padding.left + padding.right + content.x, padding.top + padding.bottom + content.y};
}

void UILayoutGroup::StackArrange(UIRect& self, int axis, float spacing, bool fillCross) {
  const int cross = 1 - axis;
  const Vec2 size = self.size_;
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vec2 align{AlignFraction(childAlignH), AlignFraction(childAlignV)};
  const Vec2 origin{padding.left, padding.top};
  float total = 0;
  int n = 0;
  ForEachChild(self, [&](UIRect& c) {
    total += ChildSize(c, size)[axis];
    ++n;
  });
  if (n > 1) total += spacing * float(n - 1);
  // Shifts the whole stack by a share of the free space: inner 200, total 120 and a fraction of
  // 0.5 start 40 past the padding. When the children overflow, the free space is negative and the
  // same fraction spills over both ends.
  float along = origin[axis] + (inner[axis] - total) * align[axis];
  ForEachChild(self, [&](UIRect& c) {
    Vec2 s = ChildSize(c, size);
    if (fillCross) s[cross] = inner[cross];
    Vec2 at;
    at[axis] = along;
    at[cross] = origin[cross] + (inner[cross] - s[cross]) * align[cross];
    Place(c, at, s);
    along += s[axis] + spacing;
  });
}

Vec2 UIVerticalLayout::PreferredSize(UIRect& self, Vec2 selfSize) {
  return StackPreferredSize(self, selfSize, 1, spacing);
}
void UIVerticalLayout::Arrange(UIRect& self) { StackArrange(self, 1, spacing, controlChildWidth); }

Vec2 UIHorizontalLayout::PreferredSize(UIRect& self, Vec2 selfSize) {
  return StackPreferredSize(self, selfSize, 0, spacing);
}
void UIHorizontalLayout::Arrange(UIRect& self) { StackArrange(self, 0, spacing, controlChildHeight); }

// ---- grid ----

int UIGridLayout::Columns(float width, int n) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::fixedColumnCount: return count;
    // The row count fixes the columns: 7 children in 2 rows need 1 + 6 / 2 = 4.
    case Constraint::fixedRowCount: return RowsOf(n, count);
    case Constraint::flexible: break;
  }
  const float inner = width - padding.left - padding.right;
  // The last column has no gap after it, so one spacing is added to the inner width below: 320
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
  const float stride = cellSize.x + spacing.x;
  // A stride that is zero, negative or NaN cannot be divided by, so everything goes in one row.
  if (!(stride > 0)) return std::max(1, n);
  // A little slack so an exact fit is not lost to rounding.
  const float cols = std::floor((inner + spacing.x + 1e-3f) / stride);
  // The cap keeps the conversion to int in range, and NaN falls through to 1.
  return cols >= 1 ? int(std::min(cols, 1e6f)) : 1;
}

Vec2 UIGridLayout::PreferredSize(UIRect& self, Vec2 selfSize) {
  const int n = CountChildren(self);
  int cols;
  // The width is the result here, so it cannot decide the columns. A near-square block is used
  // instead: 10 children give 4 columns and 3 rows.
  if (fitWidth && constraint == Constraint::flexible)
    cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
  else
    cols = Columns(selfSize.x, n);
  const int usedCols = std::min(cols, n);
  const int rows = n > 0 ? RowsOf(n, cols) : 0;
  const float w = usedCols > 0 ? float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x : 0;
  const float h = rows > 0 ? float(rows) * cellSize.y + float(rows - 1) * spacing.y : 0;
  return {padding.left + padding.right + w, padding.top + padding.bottom + h};
}

void UIGridLayout::Arrange(UIRect& self) {
  const Vec2 size = self.size_;
  const int n = CountChildren(self);
  // With no children the column gap count below would be -1.
  if (n == 0) return;
  const int cols = Columns(size.x, n);
  // Only occupied columns count towards the block, so 2 children in a 5 column grid are aligned as
  // a pair.
  const int usedCols = std::min(cols, n);
  const int rows = RowsOf(n, cols);
  const Vec2 block{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
                   float(rows) * cellSize.y + float(rows - 1) * spacing.y};
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  const Vec2 start{padding.left + (innerW - block.x) * AlignFraction(childAlignH),
                   padding.top + (innerH - block.y) * AlignFraction(childAlignV)};
  int i = 0;
  ForEachChild(self, [&](UIRect& c) {
    const int col = i % cols, row = i / cols;
    Place(c, start + Vec2(float(col) * (cellSize.x + spacing.x), float(row) * (cellSize.y + spacing.y)), cellSize);
    ++i;
  });
}

}  // namespace ri
