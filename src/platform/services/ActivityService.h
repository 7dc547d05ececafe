#pragma once
// The phone's activity as the game uses it: the application's product name
// and identifier, a native alert dialog with a confirm and a cancel button,
// and opening a URL (the store page).
//
// The dialog is built on the activity's own UI side: ShowAlertDialog posts
// it and it appears on the next Pump. Button presses are handed back only
// from Pump, on the main loop, so a press handler may do anything the game
// does in a frame.
#include <functional>
#include <string>
#include <string_view>

namespace ri {

// A press on a dialog button: the dialog's number and the button's
// (kButtonPositive or kButtonNegative).
using DialogClick = std::function<void(int dialog, int which)>;

struct AlertDialogRequest {
  std::string title;
  std::string message;
  std::string positiveText;
  std::string negativeText;
  DialogClick onPositive;
  DialogClick onNegative;
};

class ActivityService {
 public:
  static constexpr int kButtonPositive = -1;
  static constexpr int kButtonNegative = -2;

  virtual ~ActivityService() = default;
  virtual std::string ProductName() const = 0;
  virtual std::string ApplicationId() const = 0;
  // Returns the new dialog's number (1, 2, ...).
  virtual int ShowAlertDialog(AlertDialogRequest request) = 0;
  virtual void OpenUrl(std::string_view url) = 0;
  // Once per frame on the main loop: shows posted dialogs, delivers presses.
  virtual void Pump() = 0;
};

}  // namespace ri
