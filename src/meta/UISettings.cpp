/*
 * Turns JSON text into the UI's tuning values and repairs those outside their ranges.
 * LoadUISettings starts from a struct holding the in-class defaults and passes the file's text to
 * ReadText, which parses it and gives the root object to UISettings::Read. A failed file read or
 * parse therefore returns the defaults untouched. Each range check comes after the reads, because
 * it judges the values that ended up in the fields. Colours stay as strings; Accent parses a theme
 * row's colour when asked.
 */
#include "meta/UISettings.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace ri {

bool ParseHexColor(std::string_view text, Vec4& out) {
  // The length test comes first, so text[0] is not touched on an empty string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1, so the six-digit form comes out opaque.
  float c[4] = {0, 0, 0, 1};
  // Each pass takes the two digits at 1 + i. Seven characters give i = 0, 2, 4 (red, green, blue);
  // nine add i = 6 for alpha.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned v = 0;
    const char* first = text.data() + 1 + i;
    const auto [end, ec] = std::from_chars(first, first + 2, v, 16);
    // from_chars stops at the first non-hex character without an error, so "1g" would pass as 1.
    // Checking `end` makes both digits count.
    if (ec != std::errc() || end != first + 2) return false;
    c[i / 2] = float(v) / 255.0f;
  }
  // `out` is written only once every pair has parsed; Accent relies on this to keep its fallback
  // colour.
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

void FailureLineRow::Read(const JsonReader& r) {
  r.Read("killer", killer);
  r.Read("line", line);
}

void UISettings::Read(const JsonReader& r) {
  r.Read("flyIconRotateSpeed", flyIconRotateSpeed);
  r.Read("flyIconUnit", flyIconUnit);
  r.Read("completeButtonGap", completeButtonGap);
  r.Read("completeCountDelay", completeCountDelay);
  r.Read("completeCountTime", completeCountTime);
  r.Read("themeAccents", themeAccents);
  r.Read("skinShop", skinShop);
  r.Read("failureLines", failureLines);
  r.Read("failureFallback", failureFallback);
  r.Read("failureLinePop", failureLinePop);
  r.Read("failureLineFade", failureLineFade);
  r.Read("stallSignDelay", stallSignDelay);
  r.Read("stallSignPop", stallSignPop);
  r.Read("noticeSignTime", noticeSignTime);
  r.Read("noticeSignPop", noticeSignPop);
  r.Read("fingerTrailLife", fingerTrailLife);
  r.Read("fingerTrailSpacing", fingerTrailSpacing);
  r.Read("praiseWords", praiseWords);
  r.Read("treasure", treasure);
  // The negated comparison rejects NaN along with zero and negatives.
  if (!(flyIconUnit > 0)) {
    log::ErrorF("Wrong Type : UI.flyIconUnit must be positive, got {}; using 100", flyIconUnit);
    flyIconUnit = 100;
  }
  // Bad entries are reported but stay in the list, so the other rows keep their indices; Accent
  // gives the fallback for them.
  for (size_t i = 0; i < themeAccents.size(); ++i) {
    Vec4 c;
    if (!ParseHexColor(themeAccents[i], c)) log::ErrorF("Wrong Type : UI.themeAccents[{}] expects \"#rrggbb\", got \"{}\"", i, themeAccents[i]);
  }
}

void UISettings::SkinShop::Read(const JsonReader& r) {
  r.Read("swipeMinMagnitude", swipeMinMagnitude);
  r.Read("swipeSpeed", swipeSpeed);
  r.Read("endDragThreshold", endDragThreshold);
  r.Read("velocityThreshold", velocityThreshold);
  r.Read("spinSpeed", spinSpeed);
  r.Read("viewSize", viewSize);
  r.Read("pictureSize", pictureSize);
  r.Read("itemColor", itemColor);
  r.Read("itemSelectedColor", itemSelectedColor);
  r.Read("itemLockColor", itemLockColor);
  r.Read("dotActive", dotActive);
  r.Read("dotInactive", dotInactive);
  // A size out of range goes back to the default and is not clamped: 4096 becomes 512, not 2048.
  if (viewSize < 16 || viewSize > 2048) viewSize = 512;
  if (pictureSize < 16 || pictureSize > 1024) pictureSize = 256;
}

void UISettings::Treasure::Read(const JsonReader& r) {
  // A fresh object supplies the defaults, since the reads below may overwrite this one's fields.
  const Treasure defaults;
  r.Read("coinChance", coinChance);
  r.Read("coinAmounts", coinAmounts);
  r.Read("gemAmounts", gemAmounts);
  r.Read("prizeChest", prizeChest);
  r.Read("lateVisitEvery", lateVisitEvery);
  r.Read("lateChestMin", lateChestMin);
  r.Read("lateChestMax", lateChestMax);
  r.Read("chestShowInterval", chestShowInterval);
  r.Read("keysAfterChests", keysAfterChests);
  r.Read("keyShowInterval", keyShowInterval);
  r.Read("rewardDelay", rewardDelay);
  r.Read("noThanksDelay", noThanksDelay);
  r.Read("noThanksFade", noThanksFade);
  r.Read("idleHintAfter", idleHintAfter);
  r.Read("idleHintChest", idleHintChest);
  r.Read("prizeShowDelay", prizeShowDelay);
  r.Read("prizePanelDelay", prizePanelDelay);
  r.Read("lightSpeed", lightSpeed);
  r.Read("rescuerPreviewScale", rescuerPreviewScale);
  r.Read("heliPreviewScale", heliPreviewScale);
  r.Read("rescuerChestScale", rescuerChestScale);
  r.Read("heliChestScale", heliChestScale);
  r.Read("cellWidth", cellWidth);
  r.Read("cellHeight", cellHeight);
  r.Read("cellGap", cellGap);
  r.Read("noThanksYTall", noThanksYTall);
  r.Read("noThanksYWide", noThanksYWide);
  // Amounts a chest can hold: positive, at least one of each kind.
  for (auto* list : {&coinAmounts, &gemAmounts}) {
    const char* name = list == &coinAmounts ? "coinAmounts" : "gemAmounts";
    // Drops only the bad amounts and keeps the order of the rest: {10, 0, -5, 20} becomes {10,
    // 20}.
    std::erase_if(*list, [&](int n) {
      if (n > 0) return false;
      log::ErrorF("Wrong Type : UI.treasure.{} holds {}; amounts must be positive", name, n);
      return true;
    });
    // Catches both a list given empty and one whose entries were all dropped above, so a draw has
    // something to pick from.
    if (list->empty()) {
      log::ErrorF("Wrong Type : UI.treasure.{} is empty; using the defaults", name);
      *list = list == &coinAmounts ? defaults.coinAmounts : defaults.gemAmounts;
    }
  }
  if (!(coinChance >= 0 && coinChance <= 1)) {
    log::ErrorF("Wrong Type : UI.treasure.coinChance must be within 0..1, got {}; using 0.5", coinChance);
    coinChance = defaults.coinChance;
  }
  // Chest counts: nine chests, so 0..8.
  constexpr int kLastChest = 8;
  prizeChest = std::clamp(prizeChest, 0, kLastChest);
  // The minimum must be settled before the maximum, because it is the lower bound of the next
  // clamp. A minimum of 7 with a maximum of 3 gives 7..7.
  lateChestMin = std::clamp(lateChestMin, 0, kLastChest);
  lateChestMax = std::clamp(lateChestMax, lateChestMin, kLastChest);
  idleHintChest = std::clamp(idleHintChest, 0, kLastChest);
  // Negative values become 0, which means no late visits.
  lateVisitEvery = std::max(0, lateVisitEvery);
  // Negative or NaN times become 0, so the step happens without a wait. This is done without a log
  // line.
  for (float* t : {&chestShowInterval, &keysAfterChests, &keyShowInterval, &rewardDelay, &noThanksDelay,
                   &noThanksFade, &idleHintAfter, &prizeShowDelay, &prizePanelDelay})
    if (!(*t >= 0)) *t = 0;
  if (!(cellWidth > 0)) cellWidth = defaults.cellWidth;
  if (!(cellHeight > 0)) cellHeight = defaults.cellHeight;
  if (!(cellGap >= 0)) cellGap = 0;
}

Vec4 UISettings::Accent(int themeIndex) const {
  Vec4 c(58 / 255.0f, 160 / 255.0f, 1, 1);  // the first default, #3aa0ff
  if (themeAccents.empty()) return c;
  const size_t n = themeAccents.size();
  // Negative rows use entry 0 and large ones wrap: with six colours, row 8 uses entry 2. The empty
  // check above keeps the modulo from dividing by zero.
  const size_t i = size_t(themeIndex < 0 ? 0 : themeIndex) % n;
  // The result can be ignored: on failure `c` still holds the fallback.
  ParseHexColor(themeAccents[i], c);
  return c;
}

void UISettings::ReadText(std::string_view text) {
  Json j;
  std::string err;
  // `err` stays empty when the text is valid JSON but not an object, hence the substitute message
  // below.
  if (!ParseJson(text, j, &err) || !j.is_object()) {
    log::ErrorF("Wrong Format : UI {}", err.empty() ? "(not an object)" : err);
    return;
  }
  Read(JsonReader(j, "UI"));
}

UISettings LoadUISettings(const std::string& path) {
  UISettings s;
  std::string text, err;
  if (!ReadFileText(path, text, &err)) {
    log::ErrorF("Cannot read UI settings {}: {}; defaults used", path, err);
    return s;
  }
  s.ReadText(text);
  return s;
}

}  // namespace ri
