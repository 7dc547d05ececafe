#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"

namespace ri {
namespace {

// Window pointers come in whole pixels; the fraction gives the pixel back
// exactly or, where no single-precision fraction can, within one rounding step.
TEST(InputRecorder, FractionsMapBackToTheSamePixel) {
  for (const int size : {540, 960, 1080, 1920, 2340}) {
    for (int px = 0; px <= size; ++px) {
      const float f = InputRecorder::ExactFraction(float(px), size);
      const float back = f * float(size);
      ASSERT_LE(std::abs(back - float(px)), std::nextafter(float(px), 1e9f) - float(px)) << size << " " << px;
    }
  }
}

TEST(InputRecorder, WritesAScriptThatReadsBackWithTheSameEvents) {
  InputRecorder r;
  r.BeginFrame(0.1, 540, 960);
  r.Observe(InputEvent::MouseMove({10, 20}));  // hovering: left out
  r.Observe(InputEvent::MouseButton(true, {100, 200}));
  r.BeginFrame(0.2, 540, 960);
  r.Observe(InputEvent::MouseMove({110, 230}));
  r.Observe(InputEvent::TouchMove(-1, {110, 230}));  // the mouse's own finger: left out
  r.Observe(InputEvent::MouseButton(false, {110, 230}));
  r.Observe(InputEvent::KeyEvent(Key::f3, true));
  r.Observe(InputEvent::KeyEvent(Key::f3, false));
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse(r.ToJson().dump(), &err)) << err;
  ASSERT_EQ(s.Events().size(), 4u);
  const ScriptEvent& down = s.Events()[0];
  EXPECT_EQ(down.type, ScriptEvent::Type::down);
  EXPECT_EQ(down.t, 0.1);
  EXPECT_EQ(down.point.x * 540.0f, 100.0f);
  EXPECT_EQ(down.point.y * 960.0f, 200.0f);
  EXPECT_EQ(s.Events()[1].type, ScriptEvent::Type::move);
  EXPECT_EQ(s.Events()[2].type, ScriptEvent::Type::up);
  EXPECT_EQ(s.Events()[3].key, Key::f3);
  // Dropping the last press removes it and what followed.
  r.DropLastPress();
  EXPECT_EQ(r.Events().size(), 0u);
}

}  // namespace
}  // namespace ri
