#pragma once
// The local stand-in for the phone's activity:
// - product name and application identifier come from the settings;
// - an alert dialog is an in-game modal in the game's look (a dimmed screen,
//   a rounded white card with the title and the message, the cancel button
//   on the left and the confirm button on the right), on its own canvas
//   above every other, kept across scene loads; one dialog at a time, a
//   later one waits until the shown one is answered;
// - with `autoAnswer` (headless runs) a shown dialog answers itself after
//   `autoAnswerFrames` frames as `autoAnswerWith` says: "yes" (confirm),
//   "no" (cancel) or "open" (never);
// - opening a URL only writes it to the service log;
// - every call is a line of the service log (service "activity").
#include <cstdint>
#include <deque>
#include <string>

#include "platform/data/JsonRead.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ActivityService.h"

namespace ri {

class ServiceLog;
class World;

struct LocalActivitySettings {
  enum class Answer { yes, no, open };
  std::string productName = "Rescue Isle";
  std::string applicationId = "com.example.rescueisle";
  bool autoAnswer = false;
  Answer autoAnswerWith = Answer::no;
  int autoAnswerFrames = 60;

  // Overwrites the present keys ("autoAnswerWith": "yes" / "no" / "open";
  // another text logs "Wrong Format : " and keeps the answer); the frame
  // count is clamped to 0..3600.
  void Read(const JsonReader& r);
};

class LocalActivityService final : public ActivityService {
 public:
  LocalActivityService(World& world, LocalActivitySettings settings, ServiceLog* log);

  std::string ProductName() const override { return settings_.productName; }
  std::string ApplicationId() const override { return settings_.applicationId; }
  int ShowAlertDialog(AlertDialogRequest request) override;
  void OpenUrl(std::string_view url) override;
  void Pump() override;

  // ---- the dialog as the player sees it ----
  bool DialogShown() const { return shown_; }
  const AlertDialogRequest* ShownDialog() const { return shown_ ? &queue_.front().request : nullptr; }
  // The buttons: the press is delivered on the next Pump.
  void Press(int which);
  const std::string& LastOpenedUrl() const { return lastUrl_; }
  int DialogsShown() const { return dialogsShown_; }

  LocalActivitySettings& Settings() { return settings_; }

  // Names of the view objects, for tests and scripted clicks.
  static constexpr const char* kCanvasName = "NativeDialogs";

 private:
  struct Posted {
    int id;
    AlertDialogRequest request;
  };
  void Log(std::string_view event, const Json& fields = Json::object());
  void ShowFront();
  GameObject* EnsureView();
  void RefreshView();

  World& world_;
  LocalActivitySettings settings_;
  ServiceLog* log_;
  std::deque<Posted> queue_;  // front: the shown dialog once shown_
  bool shown_ = false;
  int64_t frame_ = 0;
  int64_t shownAt_ = 0;
  int pressed_ = 0;  // the press waiting for Pump, 0: none
  int nextId_ = 1;
  int dialogsShown_ = 0;
  std::string lastUrl_;

  ObjRef canvas_, dialog_, title_, message_, positive_, negative_;
};

}  // namespace ri
