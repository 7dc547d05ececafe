// A shape's box only spares the painter pixels it would not touch: painting
// through the box gives the very picture painting every pixel gives.
#include <gtest/gtest.h>

#include "platform/render/ShapePainter.h"

namespace ri {
namespace {

using SP = ShapePainter;

struct BoxCase {
  const char* name;
  ShapeFn shape;
  float softness;
  float grow;
};

TEST(ShapePainterTest, PaintingWithinTheShapesBoxMatchesPaintingEveryPixel) {
  // Softness and growth push paint beyond a shape's plain outline, so a box that ignored them
  // would cut it off. The last circle reaches x 72 and y -8 on a 64 by 64 picture, which tests a
  // box that runs over the edge.
  const BoxCase cases[] = {
      {"circle, blurred", SP::Circle({30, 34}, 12), 6, 0},
      {"ring", SP::Ring({32, 32}, 20, 5), 1, 0},
      {"round box, grown", SP::RoundBox({10, 8}, {40, 30}, 6), 1, 4},
      {"round box, shrunk and blurred", SP::RoundBox({6, 6}, {58, 58}, 8), 10, -3},
      {"capsule", SP::Capsule({50, 10}, {12, 44}, 5), 1, 0},
      {"polygon", SP::Polygon({{8, 50}, {40, 60}, {30, 20}}), 2, 0},
      {"arc", SP::Arc({32, 32}, 18, 4, 100, 350), 1, 0},
      {"union", SP::Union(SP::Circle({14, 14}, 6), SP::Capsule({40, 40}, {56, 30}, 3)), 1, 2},
      {"subtract", SP::Subtract(SP::Circle({32, 32}, 20), SP::Circle({32, 32}, 9)), 1, 0},
      {"intersect", SP::Intersect(SP::Circle({24, 32}, 16), SP::Circle({40, 32}, 16)), 3, 0},
      {"off the picture's edge", SP::Circle({62, 2}, 10), 1, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SP boxed(64, 64), everywhere(64, 64);
    const Vec4 color(0.2f, 0.6f, 0.9f, 0.8f);
    boxed.Paint(c.shape, color, c.softness, c.grow);
    // Wrapping the bare fn in a new ShapeFn leaves the box behind, so nothing limits this painter
    // and it visits every pixel.
    everywhere.Paint(ShapeFn(c.shape.fn), color, c.softness, c.grow);
    int touched = 0;
    for (const Rgba8& px : everywhere.Picture().pixels) touched += px.a > 0 ? 1 : 0;
    // Two blank pictures would also compare equal, so first make sure something was painted.
    EXPECT_GT(touched, 0);
    EXPECT_TRUE(boxed.Picture().pixels == everywhere.Picture().pixels);
  }
}

}  // namespace
}  // namespace ri
