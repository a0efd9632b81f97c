#pragma once
// The scripting runtime's Dictionary: key/item pairs kept in insertion order, keys
// compared exactly or (text keys) without regard to letter case.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/DictionaryRoom.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

// K is the key type: std::string (the usual case), a number, or a std::shared_ptr
// (keys by object identity); any type with std::hash and ==. The compare mode only
// affects std::string keys.
template <class K = std::string, class T = Variant>
class Dictionary {
  static constexpr bool kTextKeys = std::is_same_v<K, std::string>;
  using Index = std::conditional_t<kTextKeys, detail::TextKeyIndex, std::unordered_map<K, size_t>>;

 public:
  using Entry = std::pair<K, T>;

  Dictionary() = default;
  explicit Dictionary(CompareMethod mode) { SetCompareMode(mode); }

  // vbBinaryCompare (exact keys, the default) or vbTextCompare (letter case ignored).
  CompareMethod CompareMode() const noexcept { return mode_; }
  // Changes the compare mode; raises 5 once the dictionary holds a pair, or for a
  // mode other than the two.
  void SetCompareMode(CompareMethod mode) {
    if (live_ > 0 || (mode != vbBinaryCompare && mode != vbTextCompare)) Raise(err::InvalidProcedureCall);
    mode_ = mode;
    indexed_ = mode == vbTextCompare;
  }

  // Number of pairs.
  int32_t Count() const noexcept { return static_cast<int32_t>(live_); }

  // True when the key is present.
  bool Exists(const K& key) const { return Slot(key).has_value(); }

  // Adds a pair at the end; a key already present raises 457 and changes nothing.
  void Add(K key, T item) {
    if (Slot(key)) Raise(err::KeyAlreadyAssociated);
    Append(std::move(key), std::move(item));
  }

  // The item under key. A missing key is added with a default item (Empty for
  // Variant), as reading a missing key does on the platform.
  T& Item(const K& key) {
    if (auto at = Slot(key)) {
      Changed();
      lent_ = true;
      return slots_[*at]->second;
    }
    T& added = Append(key, T{});
    lent_ = true;
    return added;
  }
  // The item under key, or nullptr when the key is missing (nothing is added).
  const T* Find(const K& key) const {
    auto at = Slot(key);
    return at ? &slots_[*at]->second : nullptr;
  }

  // Sets the item under key, adding the pair at the end when the key is missing.
  void SetItem(const K& key, T item) {
    if (auto at = Slot(key)) {
      Changed();
      slots_[*at]->second = std::move(item);
      return;
    }
    Append(key, std::move(item));
  }

  // Renames a key in place (the pair keeps its position). A missing oldKey raises
  // 32811 "Element not found"; a newKey held by another pair raises 457.
  void SetKey(const K& oldKey, K newKey) {
    auto at = Slot(oldKey);
    if (!at) Raise(err::ElementNotFound);
    auto other = Slot(newKey);
    if (other && *other != *at) Raise(err::KeyAlreadyAssociated);
    Changed();
    if (indexed_) {
      index_.erase(index_.find(LookupOf(slots_[*at]->first)));
      index_.emplace(StoredOf(newKey), *at);
    }
    slots_[*at]->first = std::move(newKey);
  }

  // Removes the pair under key; a missing key raises 32811 "Element not found".
  void Remove(const K& key) {
    auto at = Slot(key);
    if (!at) Raise(err::ElementNotFound);
    Changed();
    if (indexed_) index_.erase(index_.find(LookupOf(slots_[*at]->first)));
    slots_[*at].reset();
    --live_;
    if (slots_.size() > 32 && live_ * 2 < slots_.size()) Compact();
  }

  // Makes room for Count pairs in all: adding pairs up to that many then allocates nothing
  // more for the order or the index. Changes nothing a reader sees.
  void Reserve(size_t Count) {
    slots_.reserve(Count);
    if (indexed_ || Count > kUnindexed) index_.reserve(Count);
  }
  // Reserve, with the pairs' array taken from Room when the dictionary has no array yet
  // (RoomFor(Count) bytes of it); the dictionary then holds Room while it lives.
  void Reserve(size_t Count, const std::shared_ptr<DictionaryRoom>& Room) {
    if (slots_.capacity() == 0 && Count > 0 && Room) {
      HeldPairs roomed{detail::RoomAllocator<Held>(Room)};
      roomed.reserve(Count);
      slots_.swap(roomed);  // the allocators too: the empty array's goes with roomed
    }
    Reserve(Count);
  }
  // The bytes of room Count pairs take, whole multiples of the largest alignment.
  static constexpr size_t RoomFor(size_t Count) noexcept {
    constexpr size_t align = alignof(std::max_align_t);
    return (Count * sizeof(Held) + align - 1) / align * align;
  }

  // Removes every pair (the compare mode stays).
  void RemoveAll() {
    Changed();
    slots_.clear();
    index_.clear();
    indexed_ = mode_ == vbTextCompare;
    live_ = 0;
  }

  // The keys, and the items, in insertion order (copies).
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(live_);
    for (const auto& s : slots_) if (s) keys.push_back(s->first);
    return keys;
  }
  std::vector<T> Items() const {
    std::vector<T> items;
    items.reserve(live_);
    for (const auto& s : slots_) if (s) items.push_back(s->second);
    return items;
  }

  // Walks the pairs (key, item) as they were when the walk began; adding or removing
  // pairs during the walk does not change what it visits.
  detail::SnapshotIterator<Entry> begin() const { return detail::SnapshotIterator<Entry>(Snapshot()); }
  std::default_sentinel_t end() const noexcept { return {}; }

 private:
  // The form of a key the index is searched with.
  decltype(auto) LookupOf(const K& key) const {
    if constexpr (kTextKeys) {
      return mode_ == vbTextCompare ? FoldCase(key) : key;
    } else {
      return (key);
    }
  }
  K StoredOf(const K& key) const { return LookupOf(key); }

  std::optional<size_t> Slot(const K& key) const {
    if (!indexed_) {
      for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->first == key) return i;
      return std::nullopt;
    }
    if constexpr (kTextKeys) {
      if (mode_ == vbTextCompare) {
        detail::FoldedKey k(key);
        auto it = index_.find(k.view());
        if (it == index_.end()) return std::nullopt;
        return it->second;
      }
    }
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    return it->second;
  }

  T& Append(K key, T item) {
    Changed();
    if (indexed_) index_.emplace(StoredOf(key), slots_.size());
    slots_.emplace_back(Entry{std::move(key), std::move(item)});
    ++live_;
    if (!indexed_ && slots_.size() > kUnindexed) {
      for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) index_.emplace(StoredOf(slots_[i]->first), i);
      indexed_ = true;
    }
    return slots_.back()->second;
  }

  // Drops the holes that removals left, so a long-lived dictionary stays compact.
  void Compact() {
    HeldPairs kept(slots_.get_allocator());
    kept.reserve(live_);
    for (auto& s : slots_) if (s) kept.push_back(std::move(s));
    slots_ = std::move(kept);
    if (indexed_)
      for (size_t i = 0; i < slots_.size(); ++i) index_.find(LookupOf(slots_[i]->first))->second = i;
  }


  // Ends a lending from Item: the references it handed out are not written any more.
  void Changed() noexcept {
    snapshot_.reset();
    lent_ = false;
  }

  // The pairs a walk reads: shared by the walks begun since the last change, but while a
  // reference from Item may still be written, a copy of its own for each walk.
  std::shared_ptr<const std::vector<Entry>> Snapshot() const {
    if (lent_) snapshot_.reset();
    if (!snapshot_) {
      auto entries = std::make_shared<std::vector<Entry>>();
      entries->reserve(live_);
      for (const auto& s : slots_) if (s) entries->push_back(*s);
      snapshot_ = std::move(entries);
    }
    return snapshot_;
  }

  // Up to this many slots a dictionary of exact keys has no index: its keys are compared
  // in turn, so the many small dictionaries of a report (a few codes or units each) cost no
  // hash nodes. The index is built when the slots grow past it, and kept.
  static constexpr size_t kUnindexed = 8;

  using Held = std::optional<Entry>;
  using HeldPairs = std::vector<Held, detail::RoomAllocator<Held>>;

  CompareMethod mode_ = vbBinaryCompare;
  HeldPairs slots_;       // insertion order; removed pairs leave holes
  Index index_;           // lookup form of each key -> slot, once indexed_
  bool indexed_ = false;  // always with vbTextCompare
  size_t live_ = 0;
  // The pairs as of the last change, shared by the walks begun since.
  mutable std::shared_ptr<const std::vector<Entry>> snapshot_;
  // True while a reference from Item may still be written (from Item to the next change).
  bool lent_ = false;
};

}  // namespace qor
