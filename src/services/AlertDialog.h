#pragma once
// Shows a native alert dialog on the current activity: the title, the
// message, the confirm button as the positive button and the cancel button
// as the negative one, each with its listener. Presses come back on the
// main loop (the activity is pumped once per frame). Without a current
// activity nothing shows and no listener is ever called.
#include "platform/services/ActivityService.h"
#include "services/AlertDialogParameters.h"

namespace ri {

class AlertDialog {
 public:
  // The activity dialogs go to (outlives its use; null: none).
  static void SetCurrentActivity(ActivityService* activity) { activity_ = activity; }
  static ActivityService* CurrentActivity() { return activity_; }

  // The dialog's number, 0 when nothing was shown.
  static int Show(const AlertDialogParameters& parameters);

 private:
  static inline ActivityService* activity_ = nullptr;
};

}  // namespace ri
