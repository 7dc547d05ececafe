#include "meta/GameUI.h"

#include <memory>

#include "actors/HelpMeUI.h"
#include "core/Bootstrap.h"
#include "core/SceneSwiftUI.h"
#include "meta/CompletePage.h"
#include "meta/Confetti.h"
#include "meta/CoverPage.h"
#include "meta/FailedPage.h"
#include "meta/FlyIcon.h"
#include "meta/KeyIcon.h"
#include "meta/RetryButton.h"
#include "meta/SafeArea.h"
#include "meta/SkipButton.h"
#include "meta/TopBar.h"
#include "meta/UIArt.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/components/UISystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {

using namespace uikit;
using Icon = UIArt::Icon;

// Colours of the UI.
const Vec4 kGreen = Rgb(0x3ccf4e), kOrange = Rgb(0xffa526), kBlue = Rgb(0x3aa0ff), kWhite{1, 1, 1, 1};

// The pictures are drawn once per run and kept with the UI system; a new
// UI system (a new game) gets its own, wherever it lives.
UIArt& Art(World& w) {
  static std::unique_ptr<UIArt> art;
  UISystem& ui = w.System<UISystem>();
  if (!art || !art->BelongsTo(ui)) art = std::make_unique<UIArt>(ui);
  return *art;
}

GameObject* IconImage(World& w, UIArt& art, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                      Icon icon, const Vec4& color = Vec4(1)) {
  GameObject* o = MakeRect(w, name, parent, anchor, pos, Vec2(size));
  AddImage(o, art.IconTexture(icon), color);
  return o;
}

TopBar* BuildTopBar(World& w, UIArt& art, GameObject* safe) {
  GameObject* bar = MakeRect(w, "TopBar", safe, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 330});
  UIRect::Of(bar)->SetAnchors({0, 1}, {1, 1});
  UIRect::Of(bar)->SetSizeDelta({0, 330});
  TopBar* tb = bar->AddComponent<TopBar>();

  // Level pill in the middle.
  GameObject* level = MakeRect(w, "LevelBtn", bar, {0.5f, 1}, {0.5f, 1}, {0, -34}, {400, 112});
  AddImage(level, art.Panel({400, 112}, 56), Vec4(0.05f, 0.08f, 0.14f, 0.55f), true);
  tb->levelBtn = level->AddComponent<UIButton>();
  tb->levelBtn->transition = UIButton::Transition::none;
  tb->levelLabel = AddLabel(FillRect(w, "LevelLabel", level), "LEVEL 1", kFontBold, 64);

  // Key slots under it.
  GameObject* keys = MakeRect(w, "KeyIconContainer", bar, {0.5f, 1}, {0.5f, 1}, {0, -160}, {300, 90});
  tb->keyIconContainer = keys;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = MakeRect(w, "KeyIcon", keys, {0.5f, 0.5f}, {float(i - 1) * 92, 0}, {84, 84});
    KeyIcon* k = slot->AddComponent<KeyIcon>();
    k->offImg = FillRect(w, "Off", slot);
    AddImage(k->offImg, art.IconTexture(Icon::key), Vec4(0.1f, 0.12f, 0.2f, 0.45f));
    k->onImg = FillRect(w, "On", slot);
    AddImage(k->onImg, art.IconTexture(Icon::key), kWhite);
    k->SetOn(false);
    tb->keyIcons[size_t(i)] = k;
  }

  // Coin and gem pills at the right.
  const Counter coin = CounterPill(w, art, "Coin", bar, {1, 1}, {-150, -90}, {230, 84}, Icon::coin);
  UIRect::Of(coin.pill)->SetPivot({0.5f, 0.5f});
  tb->coinIcon = coin.icon;
  tb->coinLabel = coin.label;
  const Counter gem = CounterPill(w, art, "Diamond", bar, {1, 1}, {-150, -196}, {230, 84}, Icon::gem);
  UIRect::Of(gem.pill)->SetPivot({0.5f, 0.5f});
  tb->diamondIcon = gem.icon;
  tb->diamondLabel = gem.label;
  return tb;
}

// A round push button with an icon.
Button IconButton(World& w, UIArt& art, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos,
                  const Vec4& color, Icon icon) {
  Button b = PushButton(w, art, name, parent, anchor, pos, {132, 132}, color);
  // Round: the panel's radius is half its height.
  b.faceImage->SetTexture(art.Panel({132, 132}, 66));
  if (UIImage* base = b.root->FindChild("Base")->GetComponent<UIImage>()) base->SetTexture(art.Panel({132, 132}, 66));
  IconImage(w, art, "Icon", b.face, {0.5f, 0.5f}, {0, 0}, 96, icon);
  return b;
}

void BuildEdgeButtons(World& w, UIArt& art, GameObject* safe) {
  // The retry button slides from the left edge, the hint button from the right.
  GameObject* left = MakeRect(w, "LeftEdge", safe, {0, 1}, {0, 1}, {40, -34}, {140, 150});
  Button retry = IconButton(w, art, "RetryBtn", left, {0, 0.5f}, {0, 0}, kBlue, Icon::retry);
  UIRect::Of(retry.root)->SetPivot({0, 0.5f});
  auto* rb = retry.root->AddComponent<RetryButton>();
  rb->button = retry.button;

  GameObject* right = MakeRect(w, "RightEdge", safe, {1, 1}, {1, 1}, {-16, -300}, {140, 150});
  Button skip = IconButton(w, art, "SkipBtn", right, {1, 0.5f}, {0, 0}, kOrange, Icon::bulb);
  UIRect::Of(skip.root)->SetPivot({1, 0.5f});
  auto* sb = skip.root->AddComponent<SkipButton>();
  sb->button = skip.button;
  sb->finger = IconImage(w, art, "Finger", skip.root, {0, 0.5f}, {-40, -30}, 70, Icon::disc, Rgb(0xffffff, 0.85f));
}

void BuildCoverPage(World& w, GameObject* root) {
  GameObject* page = FillRect(w, "CoverPage", root);
  AddImage(page, 0, Vec4(1, 1, 1, 0), true);
  auto* cover = page->AddComponent<CoverPage>();
  cover->button = page->AddComponent<UIButton>();
  cover->button->transition = UIButton::Transition::none;
  GameObject* title = MakeRect(w, "Title", page, {0.5f, 0.74f}, {0, 0}, {1000, 420});
  UIText* t = AddLabel(title, "Rescue\nIsle", kFontTitle, 176, Rgb(0xfff4c2), 10);
  t->SetShadow({0, -14}, Rgb(kOutline, 0.45f));
  GameObject* tap = MakeRect(w, "TapToStart", page, {0.5f, 0.2f}, {0, 0}, {900, 120});
  cover->tapLabel = AddLabel(tap, "TAP TO START", kFontBold, 76, kWhite, 6);
}

void BuildCompletePage(World& w, UIArt& art, GameObject* root, const UISettings& settings) {
  GameObject* page = FillRect(w, "CompletePage", root);
  AddImage(page, 0, Vec4(0.02f, 0.05f, 0.12f, 0.35f), true);  // dims the island, catches taps
  auto* cp = page->AddComponent<CompletePage>();
  cp->buttonGap = settings.completeButtonGap;
  cp->flightUnit = settings.flyIconUnit;
  GameObject* title = MakeRect(w, "Title", page, {0.5f, 0.68f}, {0, 0}, {1040, 300});
  AddLabel(title, "LEVEL\nCOMPLETE!", kFontTitle, 118, Rgb(0xffe066), 9);

  // The level's coins, counting up into the top bar.
  GameObject* row = MakeRect(w, "Reward", page, {0.5f, 0.5f}, {0, 40}, {360, 120});
  AddImage(row, art.Panel({360, 120}, 60), Vec4(0.05f, 0.08f, 0.14f, 0.55f));
  IconImage(w, art, "Coin", row, {0, 0.5f}, {30, 0}, 140, Icon::coin);
  GameObject* value = MakeRect(w, "Value", row, {0.5f, 0.5f}, {40, 0}, {240, 120});
  cp->rewardLabel = AddLabel(value, "+0", kFontBold, 76);
  cp->rewardRow = row;

  Button next = PushButton(w, art, "NextLevelBtn", page, {0.5f, 0}, {0, 300}, {560, 180}, kGreen, "NEXT", 84);
  UIRect::Of(next.root)->SetPivot({0.5f, 0});
  cp->nextLevelBtn = next.button;
  Button treasure =
      PushButton(w, art, "TreasureBtn", page, {0.5f, 0}, {0, 300}, {620, 180}, kOrange, "TREASURE", 76);
  UIRect::Of(treasure.root)->SetPivot({0.5f, 0});
  UIRect::Of(treasure.label->Rect()->Object().Parent())->SetPivot({0.5f, 0.5f});
  for (int i = 0; i < 3; ++i)
    IconImage(w, art, "Key", treasure.face, {0.5f, 1}, {float(i - 1) * 70, 6}, 76, Icon::key);
  cp->treasureBtn = treasure.button;

  GameObject* wait = MakeRect(w, "WaitForUsUI", page, {0.5f, 0}, {0, 560}, {1000, 120});
  AddLabel(wait, "MORE LEVELS COMING SOON!", kFontBold, 56, kWhite, 5);

  // Flying coins live on the canvas root, over everything but the fader.
  const float spin = settings.flyIconRotateSpeed, unit = settings.flyIconUnit;
  cp->makeFlyIcon = [&w, &art, root, spin, unit]() -> FlyIcon* {
    GameObject* o = MakeRect(w, "FlyIcon", root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    o->SetActive(false);
    auto* f = o->AddComponent<FlyIcon>();
    f->rotateSpeed = spin;
    f->unit = unit;
    f->rotate = FillRect(w, "Rotate", o);
    f->coin = IconImage(w, art, "Coin", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::coin);
    f->gem = IconImage(w, art, "Gem", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::gem);
    return f;
  };
}

}  // namespace

void BuildGameUIScene(World& w, const UISettings& settings) {
  Canvas* canvas = CreateCanvas(w, kUICanvasName);
  w.KeepAcrossLoads(&canvas->Object());
  GameObject* root = &canvas->Object();
  // The game's one event system: every canvas's pointer input goes through it.
  UIEvents* events = root->AddComponent<UIEvents>();
  UIArt& art = Art(w);

  // Help signs and floating words over the island, under the HUD and the pages.
  CreateHelpMeUI(w, root);
  GameObject* safe = FillRect(w, "SafeArea", root);
  auto* sa = safe->AddComponent<SafeArea>();
  sa->rectTrans = UIRect::Of(safe);
  sa->canvasScaler = canvas;

  BuildTopBar(w, art, safe);
  BuildEdgeButtons(w, art, safe);

  GameObject* pick = FillRect(w, "Cracker", root);
  pick->AddComponent<Confetti>()->style = Confetti::Style::rain;
  BuildCompletePage(w, art, root, settings);
  GameObject* done = FillRect(w, "CompleteCracker", root);
  done->AddComponent<Confetti>()->style = Confetti::Style::sides;
  FillRect(w, "FailedPage", root)->AddComponent<FailedPage>();

  // The banner area along the bottom and its size reference.
  GameObject* mask = MakeRect(w, "BannerMask", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 0});
  UIRect::Of(mask)->SetAnchors({0, 0}, {1, 0});
  AddImage(mask, 0, Vec4(0.02f, 0.05f, 0.12f, 0.22f));
  MakeRect(w, "ImageBannerRef", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 160});

  BuildCoverPage(w, root);
  BuildSceneFader(w, root);
  auto* ui = root->AddComponent<UIManager>();
  ui->eventSystem = events;
  ui->settings = settings;
}

}  // namespace ri
