#pragma once
// What a native alert dialog shows: a title, a message, a confirm and a
// cancel button with their texts and press listeners. Texts are empty by
// default; a button whose listener has no handler still closes the dialog.
#include <string>
#include <string_view>

#include "services/DialogOnClickListener.h"

namespace ri {

class AlertDialogParameters {
 public:
  std::string Title;
  std::string Message;
  std::string ButtonConfirmText;
  std::string ButtonCancelText;
  DialogOnClickListener ButtonConfirmListener;
  DialogOnClickListener ButtonCancelListener;

  void SetTitle(std::string_view t) { Title = t; }
  void SetMessage(std::string_view m) { Message = m; }
  void SetButtonConfirmText(std::string_view t) { ButtonConfirmText = t; }
  void SetButtonCancelText(std::string_view t) { ButtonCancelText = t; }
  void SetButtonConfirmListener(DialogOnClickListener l) { ButtonConfirmListener = std::move(l); }
  void SetButtonCancelListener(DialogOnClickListener l) { ButtonCancelListener = std::move(l); }

  void SetTitleAndMessage(std::string_view title, std::string_view message) {
    SetTitle(title);
    SetMessage(message);
  }
  void SetButtonsText(std::string_view confirm, std::string_view cancel) {
    SetButtonConfirmText(confirm);
    SetButtonCancelText(cancel);
  }
  // Stores the two press handlers in the two listeners.
  void SetButtonsCall(DialogOnClickListener::Call confirm, DialogOnClickListener::Call cancel) {
    ButtonConfirmListener.SetCall(std::move(confirm));
    ButtonCancelListener.SetCall(std::move(cancel));
  }
};

}  // namespace ri
