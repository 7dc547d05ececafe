#pragma once
// The press handler of one native dialog button: the activity calls OnClick
// with the dialog and the pressed button's number (on the main loop), and
// the listener forwards them to its handler when one is set.
#include <functional>

namespace ri {

class DialogOnClickListener {
 public:
  using Call = std::function<void(int dialog, int which)>;

  void SetCall(Call call) { _onClickDelegate = std::move(call); }
  bool HasCall() const { return bool(_onClickDelegate); }
  void OnClick(int dialog, int which) const {
    if (_onClickDelegate) _onClickDelegate(dialog, which);
  }

 private:
  Call _onClickDelegate;
};

}  // namespace ri
