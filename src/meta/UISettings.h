#pragma once
// Values of the game's UI kept as data (data/UI.json): the flying icons'
// spin and scale, the gap kept below the complete page's buttons, the
// accent colour of each theme row (the retry button and the level pill) and
// the failure page's lines.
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
