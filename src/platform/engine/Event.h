// A multicast event: add appends a listener, remove takes out the most recently added equal
// listener, raise calls every listener once in order on a snapshot, so a listener that
// removes itself (or another) during the call does not disturb that raising.
#pragma once
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // A listener is identified by an owner pointer and a tag (the operation), which is what makes
  // two listeners "equal" for removal.
  void Add(const void* owner, int tag, Fn fn) {
    auto next = std::make_shared<List>(*list_);
    next->push_back({owner, tag, std::move(fn)});
    list_ = std::move(next);
  }
  void Add(const void* owner, Fn fn) { Add(owner, 0, std::move(fn)); }

  // Removes the most recently added listener with this owner and tag; false if none.
  bool Remove(const void* owner, int tag = 0) {
    auto next = std::make_shared<List>(*list_);
    for (auto it = next->rbegin(); it != next->rend(); ++it) {
      if (it->owner == owner && it->tag == tag) {
        next->erase(std::next(it).base());
        list_ = std::move(next);
        return true;
      }
    }
    return false;
  }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    for (const auto& l : *snapshot) l.fn(args...);
  }

  bool HasListeners() const { return !list_->empty(); }
  size_t Count() const { return list_->size(); }
  void Clear() { list_ = std::make_shared<List>(); }

 private:
  struct Listener {
    const void* owner;
    int tag;
    Fn fn;
  };
  using List = std::vector<Listener>;
  std::shared_ptr<const List> list_ = std::make_shared<List>();
};
