#pragma once
// The developer's level select: a scrolling grid of every level of the
// catalogue, each slot showing its number, its thumbnail (level files only)
// and a state bar (nothing, the tutorial id or the loop weight, as the mode
// button cycles), with buttons that reset or fill the player record. A
// slot's press plays that level as a new start. Opened by the HUD's level
// button when G.canShowUISelect is set, by the developer key, or at start
// (--level-select).
#include <map>
#include <string>
#include <vector>

#include "meta/UIPage.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIArt;
class UIButton;
class UIImage;
class UIRect;
class UIScrollView;
class UIText;
class World;
class LevelSelectUI;

class LevelSelectSlot : public Component {
 public:
  std::string_view TypeName() const override { return "LevelSelectSlot"; }

  LevelSelectUI* levelSelectUI = nullptr;
  UIButton* button = nullptr;
  UIText* label = nullptr;
  int idx = 0;  // the level's real index
  UIText* tutorIDLabel = nullptr;  // the state bar's text
  UIImage* img = nullptr;          // thumbnail
  UIImage* whiteImg = nullptr;     // overlay over the thumbnail
  UIImage* stateBar = nullptr;
  int tutorIdx = -1;
  int weight = 0;
  bool hasSameTutorIdx = false;
  bool isSameTutorIdxOverSpare = false;

  // The level `realIdx` with its thumbnail (0: none).
  void Set(int realIdx, UITextureId thumb);
  void RefreshStateBar();
};

class LevelSelectUI : public UIPage {
 public:
  enum class StateMode { no = 0, hint = 1, weight = 2 };
  static constexpr PageTraits kTraits = kLevelSelectPageTraits;

  std::string_view TypeName() const override { return "LevelSelectUI"; }
  PageTraits Traits() const override { return kTraits; }

  UIButton* bg = nullptr;
  GameObject* grid = nullptr;
  UIButton* clearBtn = nullptr;
  UIButton* addDCBtn = nullptr;
  UIButton* unlockAllBtn = nullptr;
  UIButton* skinBtn = nullptr;
  UIButton* treasureBtn = nullptr;
  UIButton* stateModeBtn = nullptr;
  UIText* stateModeLabel = nullptr;
  UIScrollView* scrollRect = nullptr;
  std::vector<LevelSelectSlot*> slots;
  StateMode currStateMode = StateMode::no;
  // Makes one slot in the grid (the slot template), with these pictures.
  LevelSelectSlot* (*slotTemplate)(World& w, LevelSelectUI& page) = nullptr;
  UIArt* art = nullptr;

  // "NO", "Hint", "Weight".
  static const char* ModeText(StateMode m);
  // A slot's bar for the mode: its text ("" none) and colour.
  struct Bar {
    std::string text;
    Vec4 color{0};
  };
  static Bar StateBarOf(StateMode mode, int tutorIdx, int weight, bool hasSameTutorIdx, bool isSameTutorIdxOverSpare);

  // The page opens on a fresh scan of the catalogue.
  void Show() override;
  // One slot per level of the catalogue, with its bar.
  void Refresh();

  // ---- the buttons ----
  void OnClear();
  void OnAddMoney();
  void OnUnlockAll();
  void OnSkin();
  void OnTreasure();
  void OnStateMode();
  void OnSlot(int realIdx);

  // Once its parts are set (the builder): wires the buttons, empties the
  // grid and takes the stored mode.
  void Setup();

 protected:
  void OnFirstFrame() override;

 private:
  void RefreshModeLabel();
  std::map<const void*, UITextureId> thumbIds_;  // thumbnails registered with the UI
};

// The page as a full-canvas child of the UI canvas object.
LevelSelectUI* BuildLevelSelectUI(World& w, UIArt& art, GameObject* canvasRoot);

}  // namespace ri
