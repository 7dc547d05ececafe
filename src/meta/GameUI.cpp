#include "meta/GameUI.h"

#include <algorithm>
#include <memory>

#include "actors/HelpMeUI.h"
#include "actors/ShowPiece.h"
#include "core/G.h"
#include "meta/CompletePage.h"
#include "meta/Confetti.h"
#include "meta/FingerTrail.h"
#include "meta/CoverPage.h"
#include "meta/FailedPage.h"
#include "meta/NoticeSigns.h"
#include "meta/StallSign.h"
#include "meta/FlyIcon.h"
#include "meta/KeyIcon.h"
#include "meta/LevelSelectUI.h"
#include "meta/RetryButton.h"
#include "meta/SafeArea.h"
#include "meta/SkinButton.h"
#include "meta/SkinPage.h"
#include "meta/UnlockPage.h"
#include "meta/SkipButton.h"
#include "meta/TopBar.h"
#include "meta/TutorUI.h"
#include "meta/TreasurePage.h"
#include "meta/UIArt.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/UISystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "services/SceneSwiftUI.h"

namespace ri {

namespace {

using namespace uikit;
using Icon = UIArt::Icon;

// The pictures are drawn once per run and kept with the UI system; a new
// UI system (a new game) gets its own, wherever it lives.
UIArt& Art(World& w) {
  static std::unique_ptr<UIArt> art;
  UISystem& ui = w.System<UISystem>();
  if (!art || !art->BelongsTo(ui)) art = std::make_unique<UIArt>(ui);
  return *art;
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

  // Key slots under it, on a pill of their own like the counters', so the
  // empty (dim) slots read over dark seas and pale ice alike.
  GameObject* keys = MakeRect(w, "KeyIconContainer", bar, {0.5f, 1}, {0.5f, 1}, {0, -160}, {300, 90});
  AddImage(keys, art.Panel({300, 90}, 45), Vec4(0.05f, 0.08f, 0.14f, 0.55f));
  tb->keyIconContainer = keys;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = MakeRect(w, "KeyIcon", keys, {0.5f, 0.5f}, {float(i - 1) * 92, 0}, {84, 84});
    KeyIcon* k = slot->AddComponent<KeyIcon>();
    k->offImg = FillRect(w, "Off", slot);
    AddImage(k->offImg, art.IconTexture(Icon::key), Vec4(1.0f, 1.0f, 1.0f, 0.4f));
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
  // The base under the face takes the same round picture, or its corners would stick out around
  // the disc. PushButton's root must have a child named Base, as the lookup is used directly; only
  // a missing UIImage is passed over.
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
  sb->finger = IconImage(w, art, "Finger", skip.root, {0, 0.5f}, {-48, -24}, 96, Icon::finger);
}

Vec4 Hex(const std::string& text, const Vec4& fallback) {
  Vec4 c = fallback;
  return ParseHexColor(text, c) ? c : fallback;
}

// The skin shop's button at the left edge, above the banner.
void BuildSkinButton(World& w, UIArt& art, GameObject* root) {
  GameObject* edge = MakeRect(w, "SkinBtnEdge", root, {0, 0}, {0, 0}, {-180, 300}, {190, 170});
  auto* sb = edge->AddComponent<SkinButton>();
  // Slid out (x -180) the whole button lies left of the screen.
  Button b = PushButton(w, art, "SkinBtn", edge, {0, 0.5f}, {24, 0}, {150, 150}, kBlue);
  UIRect::Of(b.root)->SetPivot({0, 0.5f});
  b.faceImage->SetTexture(art.Panel({150, 150}, 40));
  // A little rescuer helmet: a disc with a visor.
  IconImage(w, art, "Helmet", b.face, {0.5f, 0.5f}, {0, 6}, 92, Icon::disc, Rgb(0xffd23f));
  GameObject* visor = MakeRect(w, "Visor", b.face, {0.5f, 0.5f}, {0, -4}, {84, 22});
  AddImage(visor, art.Panel({84, 22}, 11), Rgb(0x1d2433));
  sb->button = b.button;
  sb->warning = IconImage(w, art, "Warning", b.root, {1, 1}, {-14, -14}, 50, Icon::disc, Rgb(0xff3b47));
  AddLabel(FillRect(w, "Mark", sb->warning), "!", kFontBold, 40, kWhite, 0);
  sb->warning->SetActive(false);
}

}  // namespace

void BuildGameUIScene(World& w, const UISettings& settings) {
  Canvas* canvas = CreateCanvas(w, G::UICanvasName);
  w.KeepAcrossLoads(&canvas->Object());
  GameObject* root = &canvas->Object();
  // The game's one event system: every canvas's pointer input goes through it.
  UIEvents* events = root->AddComponent<UIEvents>();
  UIArt& art = Art(w);

  // Help signs and floating words over the island, under the HUD and the pages.
  HelpMeUI* help = CreateHelpMeUI(w, root);
  BuildStallSign(w, &help->Object(), settings.stallSignDelay, settings.stallSignPop);
  BuildNoticeSigns(w, &help->Object(), settings.noticeSignTime, settings.noticeSignPop);
  BuildFingerTrail(w, art, &help->Object(), settings.fingerTrailLife, settings.fingerTrailSpacing);
  // Confetti over the island but under the HUD and every page, so it never
  // covers a counter, a title or a button.
  GameObject* pick = FillRect(w, "Cracker", root);
  pick->AddComponent<Confetti>()->style = Confetti::Style::rain;
  GameObject* done = FillRect(w, "CompleteCracker", root);
  done->AddComponent<Confetti>()->style = Confetti::Style::sides;
  // The tutorial's finger over the island, under the HUD and the pages.
  BuildTutorUI(w, art, root);
  const RenderSystem& rs = w.System<RenderSystem>();
  const float aspect = float(rs.ScreenWidth()) / float(std::max(1, rs.ScreenHeight()));
  // The treasure room under the HUD: the top bar's counters it fills stay in view.
  BuildTreasurePage(w, art, root, root, settings, aspect);
  GameObject* safe = FillRect(w, "SafeArea", root);
  auto* sa = safe->AddComponent<SafeArea>();
  sa->rectTrans = UIRect::Of(safe);
  sa->canvasScaler = canvas;

  BuildTopBar(w, art, safe);
  BuildEdgeButtons(w, art, safe);

  BuildCompletePage(w, art, root, settings);
  // The skin shop over the complete page, the unlock page over both.
  const UISettings::SkinShop& shop = settings.skinShop;
  ShowPiece* piece = G::showPiece.Get();
  // The display models need the actors' templates (absent in UI-only tools).
  if (!piece && G::prefab) piece = BuildShowPiece(w, G::prefab, ShowPieceSettings{shop.spinSpeed, shop.viewSize, shop.pictureSize});
  BuildSkinButton(w, art, root);
  SkinShopLook look;
  look.itemColor = Hex(shop.itemColor, look.itemColor);
  look.itemSelectedColor = Hex(shop.itemSelectedColor, look.itemSelectedColor);
  look.itemLockColor = Hex(shop.itemLockColor, look.itemLockColor);
  look.dotActive = Hex(shop.dotActive, look.dotActive);
  look.dotInactive = Hex(shop.dotInactive, look.dotInactive);
  look.swipeMinMagnitude = shop.swipeMinMagnitude;
  look.swipeSpeed = shop.swipeSpeed;
  look.endDragThreshold = shop.endDragThreshold;
  look.velocityThreshold = shop.velocityThreshold;
  BuildSkinPage(w, art, root, look, aspect, piece);
  BuildUnlockPage(w, art, root, aspect, piece);

  // The banner area along the bottom and its size reference.
  GameObject* mask = MakeRect(w, "BannerMask", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 0});
  UIRect::Of(mask)->SetAnchors({0, 0}, {1, 0});
  AddImage(mask, 0, Vec4(0.02f, 0.05f, 0.12f, 0.22f));
  MakeRect(w, "ImageBannerRef", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 160});

  BuildCoverPage(w, root);
  // The developer's level select over everything the player sees.
  BuildLevelSelectUI(w, art, root);
  BuildSceneFader(w, root);
  // The failure line reads over the dim.
  BuildFailedPage(w, root, settings);
  auto* ui = root->AddComponent<UIManager>();
  ui->eventSystem = events;
  ui->settings = settings;
}

}  // namespace ri
