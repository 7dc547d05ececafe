#pragma once
// A list of callbacks fired together (button clicks, value changes).
// Listeners may add or remove listeners, or clear the list, while it fires:
// removed ones are not called again, added ones first fire on the next Invoke.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ri {

template <class... A>
class UISignal {
 public:
  using Fn = std::function<void(A...)>;

  // Returns an id for Remove; an empty function is ignored (id 0).
  int Add(Fn fn) {
    if (!fn) return 0;
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.id = 0;
    Compact();
  }
  void Clear() {
    for (auto& l : listeners_) l.id = 0;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& l : listeners_) n += l.id != 0;
    return n;
  }

  void Invoke(A... args) {
    ++invoking_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i].id == 0) continue;
      Fn fn = listeners_[i].fn;  // a copy: the list may change under the call
      fn(args...);
    }
    --invoking_;
    Compact();
  }

 private:
  struct Listener {
    int id;
    Fn fn;
  };
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
  }
  std::vector<Listener> listeners_;
  int lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace ri
