/*
 * Asks a two-button question on the current activity, whose handlers report the answer, while
 * OnFrame pumps that activity so presses can arrive.
 */
#include "services/ReviewManager.h"

#include <string>

#include "services/AlertDialog.h"

namespace ri {

void ReviewManager::ShowReivew(std::function<void(bool reviewed)> onClick) {
  ActivityService* activity = AlertDialog::CurrentActivity();
  if (!activity) return;
  AlertDialogParameters p;
  p.SetTitleAndMessage("Enjoying " + activity->ProductName() + " ?", kMessage);
  p.SetButtonsText(kYes, kNo);
  p.SetButtonsCall(
      [onClick](int, int) {
        // Looked up again at the press, as the activity may have changed since the dialog opened;
        // the answer is true even without one.
        if (ActivityService* a = AlertDialog::CurrentActivity()) a->OpenUrl(AppReviewLink + a->ApplicationId());
        if (onClick) onClick(true);
      },
      [onClick](int, int) {
        if (onClick) onClick(false);
      });
  AlertDialog::Show(p);
}

void ReviewManager::OnFrame() {
  if (ActivityService* a = AlertDialog::CurrentActivity()) a->Pump();
}

}  // namespace ri
