#pragma once
// Values of the game's UI kept as data (data/UI.json): the flying icons'
// spin and scale, the gap kept below the complete page's buttons, the
// accent colour of each theme row (the retry button and the level pill), the
// failure page's lines and the treasure room's draws, timings and layout.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/data/JsonRead.h"

namespace ri {

// One killer kind ("wolf", "spear", "fall") and the failure line it gives.
struct FailureLineRow {
  std::string killer;
  std::string line;
  void Read(const JsonReader& r);
};

struct UISettings {
  float flyIconRotateSpeed = 360;  // degrees per second
  float flyIconUnit = 100;         // canvas units per flight unit
  float completeButtonGap = 160;   // canvas units above the banner area
  // The complete page's coin and gem rows count up from 0 after this delay
  // over this time (seconds), then fly into the top bar.
  float completeCountDelay = 0.3f;
  float completeCountTime = 0.8f;
  // "#rrggbb" per theme row; rows past the end use the list from its start.
  std::vector<std::string> themeAccents{"#3aa0ff", "#2bb673", "#ff8a3d", "#3ec7d6", "#ff5f6d", "#8a7cff"};
  // The skin shop: its swipe view (canvas units, per second), the display
  // models (degrees per second, texture sides in pixels) and the item colours.
  struct SkinShop {
    float swipeMinMagnitude = 60;
    float swipeSpeed = 10;
    float endDragThreshold = 12;
    float velocityThreshold = 900;
    float spinSpeed = 30;
    int viewSize = 512;
    int pictureSize = 256;
    std::string itemColor = "#ffffff";
    std::string itemSelectedColor = "#ffd23f";
    std::string itemLockColor = "#9ea3b8";
    std::string dotActive = "#ffffff";
    std::string dotInactive = "#ffffff59";
    void Read(const JsonReader& r);
  } skinShop;

  // The treasure room: what a chest holds, where the prize skin sits, the
  // room's timings (seconds) and its layout (canvas units).
  struct Treasure {
    // A chest holds coins with this chance (else gems), an amount drawn
    // uniformly from the list of its kind.
    float coinChance = 0.5f;
    std::vector<int> coinAmounts{10, 15, 20, 25, 30};
    std::vector<int> gemAmounts{3, 4, 5, 6, 7, 8, 9, 10};
    // The prize is found when this many chests are open; on every
    // `lateVisitEvery`-th visit (0: never) at a uniform count in
    // lateChestMin..lateChestMax instead.
    int prizeChest = 5;
    int lateVisitEvery = 4;
    int lateChestMin = 6;
    int lateChestMax = 8;
    // The chests appear one after another, then the keys; the reward button
    // follows the last key, the no-thanks button later (fading in); the idle
    // hint points at one chest.
    float chestShowInterval = 0.18f;
    float keysAfterChests = 0.1f;
    float keyShowInterval = 0.2f;
    float rewardDelay = 0.3f;
    float noThanksDelay = 2.0f;
    float noThanksFade = 0.3f;
    float idleHintAfter = 5.0f;
    int idleHintChest = 4;
    // A chest shows what it held this long after it opens; a prize skin's
    // unlock page follows the prize chest after prizePanelDelay.
    float prizeShowDelay = 0.6f;
    float prizePanelDelay = 1.2f;
    float lightSpeed = 60;  // degrees per second, the light behind the prize
    // The skin pictures in the prize preview and in a prize chest.
    float rescuerPreviewScale = 0.79611f;
    float heliPreviewScale = 1.0f;
    float rescuerChestScale = 0.7567822f;
    float heliChestScale = 0.8877428f;
    // The chest grid's cells, and the no-thanks button's height from the top
    // of the button area on a tall screen (width / height at most 0.7) and
    // on a wider one.
    float cellWidth = 290;
    float cellHeight = 220;
    float cellGap = 20;
    float noThanksYTall = -507;
    float noThanksYWide = -488;
    void Read(const JsonReader& r);
  } treasure;

  // The failure page's line by killer kind, and the line for a death of no
  // known kind; the line pops in over popTime and shrinks away over fadeTime.
  std::vector<FailureLineRow> failureLines;
  std::string failureFallback = "The rescue failed!";
  float failureLinePop = 0.3f;
  float failureLineFade = 0.4f;

  // The praise words over a reached sufferer, shown in turn (empty: the
  // level's own word).
  std::vector<std::string> praiseWords;
  // The "?" over a stuck team: seconds standing before it shows, seconds of its pop.
  float stallSignDelay = 1.0f;
  float stallSignPop = 0.3f;
  // The "!" over a predator that starts a chase: seconds up, seconds of its
  // pop in and of its shrink away.
  float noticeSignTime = 1.2f;
  float noticeSignPop = 0.25f;
  // The dots under the painting finger: seconds each lasts, canvas units apart.
  float fingerTrailLife = 0.35f;
  float fingerTrailSpacing = 18.0f;

  void Read(const JsonReader& r);
  // The accent of a theme row; a malformed colour reads as the first default.
  Vec4 Accent(int themeIndex) const;
  // Overwrites the present keys of `text`; a syntax error logs
  // "Wrong Format : UI" and keeps the defaults.
  void ReadText(std::string_view text);
};

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(std::string_view text, Vec4& out);

// Reads the file; a missing or unreadable one logs and gives the defaults.
UISettings LoadUISettings(const std::string& path);

}  // namespace ri
