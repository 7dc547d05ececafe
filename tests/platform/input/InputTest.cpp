/*
 * Drives InputState by hand, one BeginFrame per simulated frame followed by that frame's events,
 * and checks what a game would read back. BeginFrame ends the one-frame facts (pressed and
 * released edges, touch phases) while held state carries over, so events must come after it and
 * reads after the events. The same state is fed through direct calls, a pushed InputEvent and a
 * frame-numbered FrameInputQueue.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace ri {
namespace {

TEST(InputTest, MouseEdgesLastOneFrame) {
  InputState in;
  in.BeginFrame();
  in.MouseButton(true, {10, 20});
  EXPECT_TRUE(in.MousePressed());
  EXPECT_TRUE(in.MouseHeld());
  EXPECT_EQ(in.MousePosition(), glm::vec2(10, 20));
  in.BeginFrame();
  EXPECT_FALSE(in.MousePressed());
  EXPECT_TRUE(in.MouseHeld());
  in.MouseButton(false, {12, 22});
  EXPECT_TRUE(in.MouseReleased());
  EXPECT_FALSE(in.MouseHeld());
  in.BeginFrame();
  EXPECT_FALSE(in.MouseReleased());
  // A click inside one frame shows both edges.
  in.MouseButton(true, {1, 1});
  // Both edges stay set although the button is already up again, so a click shorter than a frame
  // is not lost; only the held state follows the latest event.
  in.MouseButton(false, {1, 1});
  EXPECT_TRUE(in.MousePressed());
  EXPECT_TRUE(in.MouseReleased());
  EXPECT_FALSE(in.MouseHeld());
}

TEST(InputTest, TouchPhasesAcrossFrames) {
  InputState in;
  in.BeginFrame();
  in.TouchDown(777, {100, 200});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::began);
  // The caller's finger number 777 is mapped to a small id, the lowest one free, which is what
  // readers see.
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::stationary);
  in.TouchMove(777, {110, 205});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::moved);
  // The delta is the new position less the old one: (110, 205) - (100, 200) = (10, 5).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(10, 5));
  in.TouchDown(42, {5, 5});  // second finger gets the next free id
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  in.BeginFrame();
  in.TouchUp(777, {111, 206});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::ended);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(111, 206));
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 1);  // the ended one is gone
  // Finger 42 has moved from index 1 to index 0 but keeps its id 1, so a finger must be followed
  // across frames by fingerId, not by index.
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  in.TouchDown(9, {0, 0});  // id 0 is free again
  EXPECT_EQ(in.GetTouch(1).fingerId, 0);
}

TEST(InputTest, MouseAsTouchMakesTheHeldButtonOneFinger) {
  InputState in;
  in.SetMouseAsTouch(true);
  in.BeginFrame();
  in.MouseMove({10, 10});
  EXPECT_EQ(in.TouchCount(), 0) << "hovering is no touch";
  in.MouseButton(true, {20, 30});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::began);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_TRUE(in.MousePressed()) << "the mouse itself still reports";
  in.BeginFrame();
  in.MouseMove({25, 30});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::moved);
  in.BeginFrame();
  // No move comes before this release, so the ended touch has to take its position from the button
  // event itself.
  in.MouseButton(false, {26, 31});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::ended);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(26, 31));
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, TouchDownAndUpInOneFrameIsSeenAsBeganThenEnded) {
  InputState in;
  in.BeginFrame();
  in.TouchDown(1, {50, 60});
  in.TouchUp(1, {52, 61});
  ASSERT_EQ(in.TouchCount(), 1);
  // The up is held back for a frame; otherwise ended would overwrite began and a reader checking
  // once per frame would never see the touch start.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::began);
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::ended);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(52, 61));
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
  // Stray moves and ups for unknown fingers are ignored.
  in.TouchMove(5, {1, 1});
  in.TouchUp(5, {1, 1});
  EXPECT_EQ(in.TouchCount(), 0);
  in.TouchDown(2, {0, 0});
  in.BeginFrame();
  in.Push(InputEvent::TouchCancel(2, {0, 0}));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::cancelled);
}

TEST(InputTest, KeysByEnumAndNameIgnoreRepeats) {
  InputState in;
  in.BeginFrame();
  in.KeyDown(Key::left);
  in.KeyDown(Key::left);  // repeat
  // The second KeyDown neither cancels the press edge nor, after the next BeginFrame, leaves
  // another one behind.
  EXPECT_TRUE(in.KeyPressed(Key::left));
  EXPECT_TRUE(in.KeyHeld("left"));
  in.BeginFrame();
  EXPECT_FALSE(in.KeyPressed(Key::left));
  EXPECT_TRUE(in.KeyHeld(Key::left));
  in.KeyUp(Key::left);
  EXPECT_TRUE(in.KeyReleased(Key::left));
  EXPECT_FALSE(in.KeyHeld(Key::left));
  struct Case {
    const char* name;
    Key key;
  };
  // The names cover upper case ("Z") and two spellings of one key (the backquote); a name that
  // matches nothing gives Key::unknown.
  for (const Case& c : {Case{"a", Key::a}, Case{"Z", Key::z}, Case{"7", Key::num7}, Case{"f12", Key::f12},
                        Case{"escape", Key::escape}, Case{"space", Key::space}, Case{"tab", Key::tab},
                        Case{"`", Key::backquote}, Case{"backquote", Key::backquote}, Case{"up", Key::up},
                        Case{"nonsense", Key::unknown}}) {
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  }
  EXPECT_EQ(KeyName(Key::f3), "f3");
  EXPECT_FALSE(in.KeyHeld("nonsense"));
}

TEST(InputTest, ScriptFeedsTheSamePath) {
  FrameInputQueue script;
  script.Tap(2, {30, 40}, 3);
  // Added after the tap although it is due earlier: events are applied by frame number, not in the
  // order they were queued.
  script.At(1, InputEvent::KeyEvent(Key::space, true));
  script.At(1, InputEvent::ScreenSize(100, 200));
  InputState in;
  bool pressedAt2 = false, releasedAt5 = false, heldAt4 = false;
  // The bound is inclusive, since the last frame still has events to apply. The tap starts at
  // frame 2 and lasts 3, so its release falls on frame 2 + 3 = 5.
  for (uint64_t frame = 0; frame <= script.LastFrame(); ++frame) {
    in.BeginFrame();
    script.Apply(frame, in);
    if (frame == 1) {
      EXPECT_TRUE(in.KeyPressed(Key::space));
      EXPECT_EQ(in.ScreenHeight(), 200);
    }
    if (frame == 2) pressedAt2 = in.MousePressed();
    // Held without a press edge shows that the tap is one long press and not a new press each
    // frame.
    if (frame == 4) heldAt4 = in.MouseHeld() && !in.MousePressed();
    if (frame == 5) releasedAt5 = in.MouseReleased();
  }
  EXPECT_TRUE(pressedAt2);
  EXPECT_TRUE(heldAt4);
  EXPECT_TRUE(releasedAt5);
  EXPECT_EQ(in.MousePosition(), glm::vec2(30, 40));
}

}  // namespace
}  // namespace ri
