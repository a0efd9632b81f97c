#pragma once
// The collections of the common controls (list items, column headers, sub-items, nodes,
// buttons, button menus, tabs, panels, list images): items at 1-based positions, each
// with an optional key compared in its exact letter case. A position outside the items
// raises 35600 "Index out of bounds", a key no item has 35601 "Element not found", a key
// given twice 35602 "Key is not unique in collection"; a failed call changes nothing.
// Items are shared: a reference a caller keeps stays good after the item is removed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor::forms {

template <class T>
class KeyedItems;

// The base of every item: its position and key, kept by its collection.
class KeyedItem {
 public:
  // The 1-based position in the collection; 0 once removed.
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }

 private:
  template <class T>
  friend class KeyedItems;
  int index_ = 0;
  std::string key_;
};

// Which item a call names: a 1-based position or a key.
class ItemRef {
 public:
  ItemRef(int position) : which_(position) {}
  ItemRef(const char* key) : which_(std::string(key)) {}
  ItemRef(std::string key) : which_(std::move(key)) {}
  bool IsKey() const { return std::holds_alternative<std::string>(which_); }
  int Position() const { return IsKey() ? 0 : std::get<int>(which_); }
  const std::string& Key() const { return std::get<std::string>(which_); }
  bool operator==(const ItemRef&) const = default;

 private:
  std::variant<int, std::string> which_;
};

template <class T>
class KeyedItems {
 public:
  using Ptr = std::shared_ptr<T>;
  virtual ~KeyedItems() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // The item at a position or under a key (35600, 35601).
  Ptr Item(const ItemRef& which) const { return items_[Slot(which)]; }
  Ptr operator()(const ItemRef& which) const { return Item(which); }
  // True when an item has the key (exact case) or the position is 1 to Count.
  bool Exists(const ItemRef& which) const {
    if (!which.IsKey()) return which.Position() >= 1 && which.Position() <= Count();
    return Find(which.Key()) >= 0;
  }
  // Removes one item (35600, 35601).
  void Remove(const ItemRef& which) {
    const size_t at = Slot(which);
    Ptr item = items_[at];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    if (!item->key_.empty() && byKey_) byKey_->erase(item->key_);
    item->index_ = 0;
    Renumber(at);
    Removed(*item);
  }
  // Removes every item.
  void Clear() {
    std::vector<Ptr> gone;
    gone.swap(items_);
    if (byKey_) byKey_->clear();
    // Items sorted or inserted out of turn lie scattered in memory: each is fetched a few
    // turns ahead of the walks that mark it and let it go.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < gone.size(); ++i) {
      if (i + kAhead < gone.size()) __builtin_prefetch(gone[i + kAhead].get());
      gone[i]->index_ = 0;
    }
    for (auto& item : gone) Removed(*item);
    for (size_t i = 0; i < gone.size(); ++i) {
      if (i + kAhead < gone.size()) __builtin_prefetch(gone[i + kAhead].get());
      gone[i].reset();
    }
  }

  // Changes a key (35602 when another item has it).
  void Rekey(T& item, const std::string& key) {
    const int at = key.empty() ? -1 : Find(key);
    if (at >= 0 && items_[static_cast<size_t>(at)].get() != &item) Raise(err::CtlKeyNotUnique);
    if (item.index_ > 0 && !item.key_.empty() && byKey_) byKey_->erase(item.key_);
    item.key_ = key;
    if (item.index_ > 0 && !key.empty()) Keys()[key] = &item;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<Ptr>& Items() const { return items_; }

 protected:
  // Puts item at a 1-based position (0: the end; outside 1..Count+1 raises 35600) under
  // key ("" for none; a key in use raises 35602) and answers it.
  Ptr Insert(int position, const std::string& key, Ptr item) {
    if (position < 0 || position > Count() + 1) Raise(err::CtlIndexOutOfBounds);
    if (!key.empty() && Find(key) >= 0) Raise(err::CtlKeyNotUnique);
    item->key_ = key;
    const size_t at = position == 0 ? items_.size() : static_cast<size_t>(position - 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    if (!key.empty()) Keys()[key] = item.get();
    Renumber(at);  // the items before it keep their numbers: an appended item costs no walk
    return item;
  }
  // Checks what Insert would refuse, for a caller that must check before building.
  void CheckInsert(int position, const std::string& key) const {
    if (position < 0 || position > Count() + 1) Raise(err::CtlIndexOutOfBounds);
    if (!key.empty() && Find(key) >= 0) Raise(err::CtlKeyNotUnique);
  }
  // Puts item at the end without a key (an appended item costs no walk and no copy).
  void Append(Ptr item) {
    item->key_.clear();
    item->index_ = Count() + 1;
    items_.push_back(std::move(item));
  }
  // Takes every item out (none is numbered again nor told: the caller does both).
  std::vector<Ptr> TakeAll() {
    std::vector<Ptr> all;
    all.swap(items_);
    if (byKey_) byKey_->clear();
    return all;
  }
  // Lets every item go, each passed to each first (none is numbered again nor told: each does
  // both); the collection keeps its room, so filling it again moves nothing.
  template <class Each>
  void ReleaseAll(Each each) {
    if (byKey_) byKey_->clear();
    for (const Ptr& item : items_) each(*item);
    items_.clear();
  }
  // Marks an item taken out as removed (Index 0).
  static void Unnumber(T& item) { item.index_ = 0; }
  // Makes room for n items without moving them again.
  void Reserve(size_t n) { items_.reserve(n); }
  // Puts the items in a new order (the same items).
  void Reorder(std::vector<Ptr> items) {
    items_ = std::move(items);
    Renumber();
  }
  // The same, the k-th item now the one that stood in slot places[k] (each slot once).
  void Reorder(const std::vector<uint32_t>& places) {
    // In place, cycle by cycle: slot k takes the item of slot places[k].
    std::vector<bool> placed(places.size());
    for (size_t start = 0; start < places.size(); ++start) {
      if (placed[start]) continue;
      Ptr first = std::move(items_[start]);
      size_t k = start;
      for (size_t from = places[k]; from != start; k = from, from = places[k]) {
        items_[k] = std::move(items_[from]);
        placed[k] = true;
      }
      items_[k] = std::move(first);
      placed[k] = true;
    }
    Renumber();
  }
  // Called after an item left the collection (Remove, Clear).
  virtual void Removed(T& /*item*/) {}
  size_t Slot(const ItemRef& which) const {
    if (which.IsKey()) {
      const int at = Find(which.Key());
      if (at < 0) Raise(err::CtlElementNotFound);
      return static_cast<size_t>(at);
    }
    if (which.Position() < 1 || which.Position() > Count()) Raise(err::CtlIndexOutOfBounds);
    return static_cast<size_t>(which.Position() - 1);
  }

 private:
  int Find(const std::string& key) const {
    if (key.empty()) return -1;
    if (!byKey_) return -1;
    const auto found = byKey_->find(key);
    return found == byKey_->end() ? -1 : found->second->index_ - 1;
  }
  // Numbers the items from slot `from` on.
  void Renumber(size_t from = 0) {
    // Items put in a new order lie scattered: each is fetched a few turns ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = from; i < items_.size(); ++i) {
      if (i + kAhead < items_.size()) __builtin_prefetch(items_[i + kAhead].get());
      items_[i]->index_ = static_cast<int>(i + 1);
    }
  }

  std::vector<Ptr> items_;
  // The items that have a key, by key: made with the first key (most collections have none).
  std::unordered_map<std::string, T*>& Keys() {
    if (!byKey_) byKey_ = std::make_unique<std::unordered_map<std::string, T*>>();
    return *byKey_;
  }
  std::unique_ptr<std::unordered_map<std::string, T*>> byKey_;
};

}  // namespace qor::forms
