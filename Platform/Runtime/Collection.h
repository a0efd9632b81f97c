#pragma once
// The platform's keyed Collection: items in order at 1-based positions, each with an
// optional text key that is compared without regard to letter case.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor {

namespace detail {

// Hash of text keys that also looks up by string_view (no temporary string).
struct TextKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using TextKeyIndex = std::unordered_map<std::string, size_t, TextKeyHash, std::equal_to<>>;

// A key in its folded form; copies only when the text has letters to fold. A key of ASCII
// characters (the usual key: codes, dates, ids) is read and folded here, A to Z as a to z,
// as FoldCase folds them; a key with any other byte is folded by FoldCase.
class FoldedKey {
 public:
  explicit FoldedKey(std::string_view key) : view_(key) {
    const size_t size = key.size();
    size_t i = 0;
    for (; i < size; ++i) {
      const auto b = static_cast<unsigned char>(key[i]);
      if (b >= 0x80) {
        FoldAll();
        return;
      }
      if (static_cast<unsigned>(b - 'A') < 26u) break;
    }
    if (i == size) return;  // nothing to fold
    owned_.assign(key);
    for (; i < size; ++i) {
      const auto b = static_cast<unsigned char>(owned_[i]);
      if (b >= 0x80) {
        FoldAll();
        return;
      }
      if (static_cast<unsigned>(b - 'A') < 26u) owned_[i] = static_cast<char>(b + ('a' - 'A'));
    }
    view_ = owned_;
  }
  FoldedKey(const FoldedKey&) = delete;
  FoldedKey& operator=(const FoldedKey&) = delete;
  std::string_view view() const noexcept { return view_; }
  std::string str() const { return std::string(view_); }

 private:
  // The key of a character beyond ASCII, from the text as given.
  void FoldAll() {
    if (IsFolded(view_)) {
      owned_.clear();
      return;
    }
    owned_ = FoldCase(view_);
    view_ = owned_;
  }

  std::string owned_;
  std::string_view view_;
};

// Iterator over a shared, unchanging copy of a container's records, yielding each record as
// Project makes of it (the record itself by default); the container may change (even lose
// the records) while the walk goes on.
template <class E, class Project = std::identity>
class SnapshotIterator {
 public:
  using value_type = std::remove_cvref_t<std::invoke_result_t<Project, const E&>>;
  using difference_type = std::ptrdiff_t;
  using reference = const value_type&;

  SnapshotIterator() = default;
  explicit SnapshotIterator(std::shared_ptr<const std::vector<E>> items) : items_(std::move(items)) {}

  reference operator*() const { return Project{}((*items_)[i_]); }
  const value_type* operator->() const { return &**this; }
  SnapshotIterator& operator++() { ++i_; return *this; }
  void operator++(int) { ++i_; }
  bool operator==(std::default_sentinel_t) const noexcept { return !items_ || i_ >= items_->size(); }

 private:
  std::shared_ptr<const std::vector<E>> items_;
  size_t i_ = 0;
};

// The projection onto one member of a record.
template <auto Member>
struct MemberOf {
  template <class E>
  const auto& operator()(const E& e) const { return e.*Member; }
};


}  // namespace detail

template <class T>
class Collection {
 public:
  // Which item is meant (or where an item goes): a 1-based position or a key. Holds a
  // view of the key text, so it lives only as long as the argument it was made from.
  class Index {
   public:
    template <std::integral I>
    Index(I position) : position_(static_cast<int64_t>(position)) {}
    Index(std::string_view key) : key_(key), isKey_(true) {}
    Index(const char* key) : key_(key), isKey_(true) {}
    Index(const std::string& key) : key_(key), isKey_(true) {}

    bool IsKey() const noexcept { return isKey_; }
    int64_t Position() const noexcept { return position_; }
    std::string_view Key() const noexcept { return key_; }

   private:
    int64_t position_ = 0;
    std::string_view key_;
    bool isKey_ = false;
  };

  Collection() = default;
  // A copy holds the same items (objects are shared, as references are) and is
  // independent of the original from then on.
  Collection(const Collection& other)
      : entries_(other.entries_ ? std::make_shared<std::vector<Entry>>(*other.entries_) : nullptr),
        index_(other.index_) {
    Relink();
  }
  Collection& operator=(const Collection& other) {
    if (this != &other) *this = Collection(other);
    return *this;
  }
  Collection(Collection&&) = default;
  Collection& operator=(Collection&&) = default;

  // Number of items.
  int32_t Count() const noexcept { return entries_ ? static_cast<int32_t>(entries_->size()) : 0; }

  // Makes room for n items in all, so adding up to n items allocates no more; changes no
  // item. Out of memory raises std::bad_alloc.
  void Reserve(size_t n) { Entries().reserve(n); }

  // Adds item at the end, or just before / just after the item named by before or
  // after (a position or a key). A key already present (in any letter case) raises
  // 457; a before/after that names no item, or both given, raises 5. On failure the
  // collection is unchanged.
  void Add(T item, std::optional<std::string_view> key = std::nullopt,
           std::optional<Index> before = std::nullopt, std::optional<Index> after = std::nullopt) {
    if (before && after) Raise(err::InvalidProcedureCall);
    size_t at = static_cast<size_t>(Count());
    if (before) at = Resolve(*before, true);
    if (after) at = Resolve(*after, true) + 1;
    std::string folded;
    if (key) {
      detail::FoldedKey k(*key);
      if (index_.find(k.view()) != index_.end()) Raise(err::KeyAlreadyAssociated);
      folded = k.str();
    }
    std::vector<Entry>& entries = Entries();
    auto placed = entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(item), nullptr});
    if (key) placed->keyed = &*index_.emplace(std::move(folded), at).first;
    Renumber(at + 1);
  }

  // Adds item at the end under key unless an item holds the key (in any letter case), in one
  // search of the keys; answers whether it was added (when not, nothing changed).
  bool TryAdd(T item, std::string_view key) {
    detail::FoldedKey k(key);
    const auto [slot, added] = index_.try_emplace(k.str(), static_cast<size_t>(Count()));
    if (!added) return false;
    try {
      Entries().push_back(Entry{std::move(item), &*slot});
    } catch (...) {
      index_.erase(slot);
      throw;
    }
    return true;
  }

  // The item under a key (any letter case), or null when no item holds it; good until the
  // next change. Lends nothing.
  const T* Lookup(std::string_view key) const {
    const auto at = Find(key);
    return at ? &(*entries_)[*at].item : nullptr;
  }

  // The item at a 1-based position or under a key; a missing key raises 5, a position outside the items 9.
  // The reference is good until the next Add, Remove, Clear or Reserve; a walk begun meanwhile
  // does not see writes through it. Reading through a const collection lends nothing.
  T& Item(const Index& index) {
    const size_t at = Resolve(index);
    std::vector<Entry>& entries = Entries();
    lent_ = true;
    return entries[at].item;
  }
  const T& Item(const Index& index) const {
    const size_t at = Resolve(index);  // raises before an empty collection's missing store is touched
    return (*entries_)[at].item;
  }

  // True when the key is present (any letter case), or the position is 1 to Count.
  bool Exists(const Index& index) const {
    if (index.IsKey()) return Find(index.Key()).has_value();
    return index.Position() >= 1 && index.Position() <= Count();
  }

  // Removes the item at a position or under a key; a missing key raises 5, a missing position 9, and
  // changes nothing.
  void Remove(const Index& index) {
    const size_t at = Resolve(index);
    std::vector<Entry>& entries = Entries();
    if (entries[at].keyed) index_.erase(index_.find(std::string_view(entries[at].keyed->first)));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(at);
  }

  // Puts the items in a new order: order names every 0-based position once, the position of
  // the item to stand first first. Keys stay with their items. Any other list raises 5 and
  // changes nothing.
  void Reorder(const std::vector<size_t>& order) {
    const size_t n = static_cast<size_t>(Count());
    if (order.size() != n) Raise(err::InvalidProcedureCall);
    std::vector<bool> named(n, false);
    for (size_t from : order) {
      if (from >= n || named[from]) Raise(err::InvalidProcedureCall);
      named[from] = true;
    }
    std::vector<Entry>& entries = Entries();
    std::vector<Entry> placed;
    placed.reserve(n);
    for (size_t from : order) placed.push_back(std::move(entries[from]));
    entries.swap(placed);
    Renumber(0);
  }

  // Removes every item.
  void Clear() {
    Entries().clear();
    index_.clear();
  }

  // Walks the items as they were when the walk began; adding or removing items
  // during the walk does not change what it visits.
  auto begin() const { return detail::SnapshotIterator<Entry, detail::MemberOf<&Entry::item>>(Snapshot()); }
  std::default_sentinel_t end() const noexcept { return {}; }

 private:
  struct Entry {
    T item;
    // The key's index entry (folded key and slot; stable across rehashing), or null when
    // unkeyed.
    detail::TextKeyIndex::value_type* keyed;
  };

  std::optional<size_t> Find(std::string_view key) const {
    detail::FoldedKey k(key);
    auto it = index_.find(k.view());
    if (it == index_.end()) return std::nullopt;
    return it->second;
  }

  // 0-based slot of an existing item; a missing key raises 5, a position outside the
  // items raises 9 when reading or removing (the platform's rule) and 5 as the
  // before/after argument of Add.
  size_t Resolve(const Index& index, bool forAdd = false) const {
    if (index.IsKey()) {
      if (auto at = Find(index.Key())) return *at;
      Raise(err::InvalidProcedureCall);
    }
    if (index.Position() < 1 || index.Position() > Count()) {
      if (forAdd) Raise(err::InvalidProcedureCall);
      Raise(err::SubscriptOutOfRange);
    }
    return static_cast<size_t>(index.Position() - 1);
  }

  // Keeps the key index in step after items from slot `from` on moved.
  void Renumber(size_t from) {
    std::vector<Entry>& entries = *entries_;
    for (size_t i = from; i < entries.size(); ++i) {
      if (entries[i].keyed) entries[i].keyed->second = i;
    }
  }

  // Points each keyed entry at its own index entry (after copying both from a collection
  // that is still there).
  void Relink() {
    if (!entries_) return;
    for (auto& e : *entries_) {
      if (e.keyed) e.keyed = &*index_.find(std::string_view(e.keyed->first));
    }
  }

  // The entries for changing: made when missing, copied first while a walk shares them.
  // Ends a lending (Item lends again at once). While lent, no walk shares the entries, so
  // the call from Item copies nothing and the references handed out before stay good.
  std::vector<Entry>& Entries() {
    lent_ = false;
    if (!entries_) entries_ = std::make_shared<std::vector<Entry>>();
    else if (entries_.use_count() > 1) entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    return *entries_;
  }

  // What a walk reads: the entries themselves, shared until the next change copies them;
  // while a reference from Item may still be written, a copy of its own (that reference
  // may write at any time, so no copy serves two walks).
  std::shared_ptr<const std::vector<Entry>> Snapshot() const {
    if (!lent_ || !entries_) return entries_;
    return std::make_shared<const std::vector<Entry>>(*entries_);
  }

  // The entries, shared with the walks begun since the last change (null when none yet).
  std::shared_ptr<std::vector<Entry>> entries_;
  detail::TextKeyIndex index_;
  // True while a reference from Item may still be written (from Item to the next change).
  bool lent_ = false;
};

}  // namespace qor
