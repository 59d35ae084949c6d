#pragma once
// The mission's object lists: ordered, visited in insertion order, and safe
// against changes while they are being walked. An element may remove itself
// (or any other element) from inside the walk, and elements appended during
// a walk are visited by that same walk.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace world_lists_detail {
// Lists that the end of a mission empties register here.
void RegisterMissionList(std::function<void()> clear);
}  // namespace world_lists_detail

// Empties every list registered as a mission list (projectiles, timed
// actions, effects...). The mission run calls it when a mission ends.
void ClearMissionLists();

template <class T>
class TObjectList {
 public:
  using Ptr = std::shared_ptr<T>;

  TObjectList() = default;
  // A list the end of a mission empties.
  explicit TObjectList(bool clearedAtMissionEnd) {
    if (clearedAtMissionEnd) world_lists_detail::RegisterMissionList([this] { Clear(); });
  }
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  T* Add(Ptr item) {
    if (!item) return nullptr;
    items_.push_back(std::move(item));
    ++live_;
    return items_.back().get();
  }

  // Removes `item`; false when it is not in the list. During a walk the slot
  // is only emptied, and the walk compacts the list when it ends.
  bool Remove(const T* item) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].get() != item || !item) continue;
      EraseAt(i);
      return true;
    }
    return false;
  }

  // Removes the first element for which pred(T&) holds; false when none does.
  template <class Pred>
  bool RemoveFirst(Pred&& pred) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i] || !pred(*items_[i])) continue;
      EraseAt(i);
      return true;
    }
    return false;
  }

  // Calls fn(T&) for every element in order. The visited element is kept
  // alive for the call even when fn removes it.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walking_;
    for (size_t i = 0; i < items_.size(); ++i) {
      Ptr item = items_[i];
      if (item) fn(*item);
    }
    if (--walking_ == 0) Compact();
  }

  // The first element for which pred(T&) holds, or null.
  template <class Pred>
  T* FindFirst(Pred&& pred) const {
    for (const Ptr& item : items_)
      if (item && pred(*item)) return item.get();
    return nullptr;
  }

  void Clear() {
    if (walking_) {
      for (Ptr& item : items_) item.reset();
    } else {
      items_.clear();
    }
    live_ = 0;
  }

  size_t Size() const { return live_; }
  bool Empty() const { return live_ == 0; }

  // The elements in order (a copy, so the caller may change the list).
  std::vector<Ptr> Items() const {
    std::vector<Ptr> out;
    out.reserve(live_);
    for (const Ptr& item : items_)
      if (item) out.push_back(item);
    return out;
  }

 private:
  void EraseAt(size_t i) {
    if (walking_)
      items_[i].reset();
    else
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    --live_;
  }

  void Compact() {
    std::erase_if(items_, [](const Ptr& item) { return !item; });
  }

  std::vector<Ptr> items_;
  size_t live_ = 0;
  int walking_ = 0;
};
