/*
 * Translates dialog parameters into a request for the activity, returning 0 when there is no
 * activity.
 */
#include "services/AlertDialog.h"

namespace ri {

int AlertDialog::Show(const AlertDialogParameters& p) {
  if (!activity_) return 0;
  AlertDialogRequest r;
  r.title = p.Title;
  r.message = p.Message;
  r.positiveText = p.ButtonConfirmText;
  r.negativeText = p.ButtonCancelText;
  // The lambda keeps its own listener copy, as p may be gone when a button is pressed.
  r.onPositive = [l = p.ButtonConfirmListener](int dialog, int which) { l.OnClick(dialog, which); };
  r.onNegative = [l = p.ButtonCancelListener](int dialog, int which) { l.OnClick(dialog, which); };
  return activity_->ShowAlertDialog(std::move(r));
}

}  // namespace ri
