// The small HUD companions: an icon kept beside its number, the safe area.
#include <gtest/gtest.h>

#include "meta/IconValueSet.h"
#include "meta/SafeArea.h"
#include "meta/WordSign.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

// The icon lands at the text's left edge plus the offset of -20. The label sits at x 100 and its
// text is 30 wide, so left alignment puts the edge at 100 and the icon at 80, centre puts the edge
// at 85 and the icon at 65, right puts it at 70 and the icon at 50.
TEST(IconValueSet, IconFollowsTheTextEdgeForEachAlignment) {
  World w;
  Canvas* c = CreateCanvas(w, "C");
  // A fixed measure, characters times font size, keeps the expected positions independent of any
  // real font.
  c->SetTextMeasure([](std::string_view t, float px, std::string_view) { return Vec2(float(t.size()) * px, px); });
  GameObject* label = CreateUIObject(w, "Label", &c->Object());
  GameObject* icon = CreateUIObject(w, "Icon", &c->Object());
  UIText* text = label->AddComponent<UIText>("123");
  text->SetFontSize(10);  // 30 units wide
  label->SetLocalPosition({100, 0, 0});
  auto* set = label->AddComponent<IconValueSet>();
  set->icon = icon;
  set->label = text;
  set->offset = -20;
  struct Case {
    UIHAlign align;
    float x;
  };
  for (const Case& k : {Case{UIHAlign::left, 80}, Case{UIHAlign::center, 65}, Case{UIHAlign::right, 50}}) {
    text->SetAlignment(k.align, UIVAlign::middle);
    set->Apply();
    EXPECT_FLOAT_EQ(icon->LocalPosition().x, k.x) << int(k.align);
  }
}

TEST(SafeArea, TakesTheScreensSafeAreaInCanvasUnits) {
  World w;
  Canvas* c = CreateCanvas(w, "C");
  c->SetScreenSize({540, 1170});  // half the reference width: 2 canvas units a pixel
  // The box is given by its two corners, so the safe height is 1080 - 34 = 1046 px, or 2092 canvas
  // units.
  c->SetSafeArea(UIBox{{0, 34}, {540, 1080}});
  GameObject* o = CreateUIObject(w, "Safe", &c->Object());
  auto* sa = o->AddComponent<SafeArea>();
  sa->rectTrans = UIRect::Of(o);
  sa->canvasScaler = c;
  sa->Apply();
  EXPECT_EQ(UIRect::Of(o)->Size(), Vec2(1080, 2092));
  // Centred on the safe part: 34 px free below, 90 px above.
  EXPECT_EQ(UIRect::Of(o)->AnchoredPosition(), Vec2(0, (557 - 585) * 2));
}

// A canvas matched on its height (a landscape window) converts with its own
// scale: the safe area covers the whole 1920-unit height.
TEST(SafeArea, FollowsACanvasMatchedOnItsHeight) {
  World w;
  Canvas* c = CreateCanvas(w, "C");
  c->SetScreenSize({960, 540});
  c->SetMatchWidthOrHeight(1);
  c->SetSafeArea(UIBox{{0, 0}, {960, 540}});
  GameObject* o = CreateUIObject(w, "Safe", &c->Object());
  auto* sa = o->AddComponent<SafeArea>();
  sa->rectTrans = UIRect::Of(o);
  sa->canvasScaler = c;
  sa->Apply();
  EXPECT_NEAR(UIRect::Of(o)->Size().y, 1920, 1e-2f);
  EXPECT_NEAR(UIRect::Of(o)->Size().x, 1920 * 960.0f / 540, 1e-2f);
}

TEST(WordSign, PraiseWordsTakeTheirSizesRiseAndGo) {
  struct Case {
    const char* word;
    float size;
  };
  for (const Case& k : {Case{"Good!", 40}, Case{"Excellent!", 50}, Case{"Nice", 36}}) {
    World w;
    GameObject* sign = w.CreateObject("Sign");
    GameObject* label = w.CreateObject("Text", sign);
    UIText* text = label->AddComponent<UIText>();
    auto* ws = sign->AddComponent<WordSign>();
    ws->text = text;
    w.RunFrame(1.0f / 60.0f);
    ws->Setup(k.word);
    EXPECT_EQ(text->Text(), k.word);
    EXPECT_EQ(text->FontSize(), k.size) << k.word;
    // It bounces in: small first, past its full size, then at it.
    w.RunFrame(1.0f / 60.0f);
    EXPECT_LT(label->LocalScale().x, 0.6f);
    float most = 0;
    for (int i = 0; i < 18; ++i) {
      w.RunFrame(1.0f / 60.0f);
      most = std::max(most, label->LocalScale().x);
    }
    EXPECT_GT(most, 1.02f) << "an overshoot";
    EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
    for (int i = 0; i < 8; ++i) w.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(label->LocalPosition().y, 50) << "risen after 0.4 s";
    EXPECT_FALSE(sign->IsDestroying());
    for (int i = 0; i < 16; ++i) w.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(w.FindObject("Sign"), nullptr) << "gone 0.2 s later";
  }
}

}  // namespace
}  // namespace ri
