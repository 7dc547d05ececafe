#pragma once
// The one place where the level flow and the game's UI meet. Neither side
// includes the other: the flow (core/) and the level modules below it speak
// to the UI through LevelUi, the UI (meta/) speaks to the flow through
// LevelCommands, and both reach the other side through the registry:
//   G::levelUi.Get()  the UI's side, set by the UI manager while it lives;
//   G::Flow()         the flow's side: the live level flow (G.level).
// Either reads as none while its side is not built (a tool without a UI, the
// UI before the level scene); a caller then does nothing, as it would with no
// page to show.
//
// A new level event or UI command is one function here, its one
// implementation (UIManager or Level) and its callers; nothing else changes.
// Every call is made on the main loop, inside a frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/records/HintRoad.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/GameObject.h"

namespace ri {

// ---- from the UI to the flow (implemented by Level) ----
class LevelCommands {
 public:
  // What the UI reads of the level being played.
  struct Facts {
    bool hasCatalogue = false;        // a level catalogue is set up
    int levelIdx = 0;                 // the player's level index (0 without a catalogue)
    std::string levelName;            // the built level's own name ("Level3", a file's stem)
    int levelCount = 0;               // level indices before play restarts from level 1
    bool restartsFromLevel1 = false;  // the loop is complete: "next" starts level 1
    int tutorID = -1;                 // the level's tutorial, -1 none
    int retryCount = 0;               // losses and retries since the level started as new
  };
  virtual Facts LevelFacts() const = 0;
  // The level's winning road for the hint (none when its record has none).
  virtual const std::vector<HintStroke>& HintRoad() const = 0;
  // The completion page's way on: level money into game money, then the next
  // level as new.
  virtual void NextLevel() = 0;
  // One more attempt at the same level (not once it is won).
  virtual void RetryLevel() = 0;
  // A rewarded video has just been watched (the interstitial waits after it).
  virtual void RecordLastRewardADTime() = 0;
  // The team and the helicopter wear the record's chosen skins now.
  virtual void DressSkins() = 0;
  // Something was bought with this level's money: the catalogue stores the
  // level the win goes to as the one to resume at.
  virtual void PreSaveNextLevel() = 0;

 protected:
  ~LevelCommands() = default;
};

// ---- from the flow and the level modules to the UI (implemented by UIManager) ----
class LevelUi {
 public:
  // The HUD's counters.
  enum class Counter { coin, gem, key };

  // Every level start and retry.
  virtual void GameStart(bool startAsNew) = 0;
  // The player record's money changed: the HUD follows it.
  virtual void RefreshMoney() = 0;
  // The team has reached the sufferer: the pick-up confetti.
  virtual void OnReachSufferer() = 0;
  // The win break: offers a skin for sale after the won level when the
  // level and the player's skins allow it; true when the offer is shown.
  virtual bool OfferSale(int levelIdx) = 0;
  // The level is lost: the failure page says what happened while the dim
  // leads into the retry.
  virtual void OnLevelLost() = 0;
  // The win break is over: the completion page (and with it the banner).
  virtual void OnLevelComplete() = 0;
  // The cover page is still up (the opening waits for it to go).
  virtual bool IsCoverShown() const = 0;

  // ---- the HUD's counters (collectibles fly to them) ----
  // Pops a counter's icon as a collectible lands (keySlot: which key slot).
  virtual void PopCounter(Counter counter, int keySlot) = 0;
  // The world point disToCam along the main camera's ray through the
  // counter's icon; none while there is no top bar.
  virtual std::optional<Vec3> CounterWorldPos(Counter counter, int keySlot, float disToCam) const = 0;

  // ---- help signs over the island ----
  // The opening's help sign at a canvas point, its arrow by direction.
  virtual void ShowHelpSign(Vec2 canvasPos, float dirH, float dirV) = 0;
  // A floating praise word ("Excellent!") over a world point.
  virtual void ShowPraise(std::string_view word, const Vec3& worldPos) = 0;

 protected:
  ~LevelUi() = default;
};

// A weak handle on one side of the port: the component that implements it,
// and the side itself. Reads as none once that component is destroyed.
template <class Port>
class PortRef {
 public:
  void Set(Component* owner, Port* port) {
    owner_ = owner;
    port_ = port;
  }
  void Reset() {
    owner_.Reset();
    port_ = nullptr;
  }
  Port* Get() const { return owner_.Get() ? port_ : nullptr; }
  bool IsOwnedBy(Component* c) const { return owner_ == Ref<Component>(c); }

 private:
  Ref<Component> owner_;
  Port* port_ = nullptr;
};

}  // namespace ri
