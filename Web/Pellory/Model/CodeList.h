#pragma once
// CodeList: the model's collections (business units, job types, job classes): members in
// insertion order, found by their code without regard to letter case; the collection owns
// them.
//
// A message holds some hundred thousand classes in lists of a few members each, so a short
// list is searched in order (the last member found tried first: rows come grouped by code)
// and only a long one keeps an index of its folded codes. A list of Inline members keeps them
// in one array of its own rather than one allocation each (a member then moves when the list
// grows: its address holds until the next Add); a walk hands out each member's address.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::pellory {

class RowFields;

template <class T, bool Inline = false>
class CodeList {
  using Slot = std::conditional_t<Inline, T, std::unique_ptr<T>>;

 public:
  // Walks the members in order, each as its address.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;
    Iterator() = default;
    explicit Iterator(typename std::vector<Slot>::const_iterator at) : at_(at) {}
    T* operator*() const { return Member(*at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    typename std::vector<Slot>::const_iterator at_;
  };

  // A new member read from a row (its Initialize), stored under its code (457 when the code
  // is present) and handed back.
  T& Add(const RowFields& row) {
    Slot member = NewSlot();
    Member(member)->Initialize(row);
    return Store(std::move(member));
  }
  // The member of Code, or a new one read from row (which holds Code) when there is none: one
  // search where Item then Add make two.
  T& FindOrAdd(std::string_view Code, const RowFields& row) {
    const int32_t at = IndexOf(Code);
    if (at >= 0) return *Member(items_[static_cast<size_t>(at)]);
    if constexpr (Inline) {
      // Read where it is kept, not made aside and moved in; one whose reading fails goes.
      Room();
      items_.emplace_back();
      struct Unless {
        std::vector<Slot>* items;
        ~Unless() {
          if (items) items->pop_back();
        }
      } drop{&items_};
      items_.back().Initialize(row);
      drop.items = nullptr;
      return Indexed();
    } else {
      Slot member = NewSlot();
      Member(member)->Initialize(row);
      return Keep(std::move(member));
    }
  }
  // The member of Code; nullptr when there is none (no failure).
  T* Item(std::string_view Code) const {
    const int32_t at = IndexOf(Code);
    return at < 0 ? nullptr : Member(items_[static_cast<size_t>(at)]);
  }
  // The 0-based place of Code's member; -1 when there is none.
  int32_t IndexOf(std::string_view Code) const {
    const size_t n = items_.size();
    if (n == 0) return -1;
    if (last_ < n && SameCode(Member(items_[last_])->Code(), Code)) return static_cast<int32_t>(last_);
    if (!index_) {
      for (size_t i = 0; i < n; ++i)
        if (SameCode(Member(items_[i])->Code(), Code)) return static_cast<int32_t>(last_ = i);
      return -1;
    }
    // The code as a member spells it is found without folding.
    if (const auto same = index_->spelt.find(Code); same != index_->spelt.end())
      return static_cast<int32_t>(last_ = same->second);
    const auto found = IsFolded(Code) ? index_->folded.find(Code) : index_->folded.find(FoldCase(Code));
    if (found == index_->folded.end()) return -1;
    return static_cast<int32_t>(last_ = found->second);
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Removes the member of Code; a code not present raises 5.
  void Remove(const std::string& Code) {
    const int32_t at = IndexOf(Code);
    if (at < 0) Raise(err::InvalidProcedureCall);
    items_.erase(items_.begin() + at);
    last_ = 0;
    if (index_) Reindex();
  }
  // The members in insertion order (members are not added or removed during a walk).
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 protected:
  // A new member, not yet in the list.
  static Slot NewSlot() {
    if constexpr (Inline) {
      return T();
    } else {
      return std::make_unique<T>();
    }
  }
  T& Store(Slot member) {
    if (IndexOf(Member(member)->Code()) >= 0) Raise(err::KeyAlreadyAssociated);
    return Keep(std::move(member));
  }

 private:
  static constexpr size_t kSearchedInOrder = 24;
  static constexpr size_t kFirstRoom = 8;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  static T* Member(const Slot& slot) {
    if constexpr (Inline) {
      return const_cast<T*>(&slot);
    } else {
      return slot.get();
    }
  }

  // Adds a member whose code no member holds.
  T& Keep(Slot member) {
    Room();
    items_.push_back(std::move(member));
    return Indexed();
  }

  void Room() {
    if (items_.capacity() == 0) items_.reserve(kFirstRoom);  // most lists stay this short
  }

  // Indexes the member added last and hands it back.
  T& Indexed() {
    T& stored = *Member(items_.back());
    if (index_) {
      index_->folded.emplace(FoldCase(stored.Code()), items_.size() - 1);
      index_->spelt.emplace(stored.Code(), items_.size() - 1);
    } else if (items_.size() > kSearchedInOrder) {
      Reindex();
    }
    return stored;
  }

  // TextEquals, with plain ASCII compared here.
  static bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x == y) continue;
      if ((x | y) >= 0x80) return TextEquals(a, b);
      if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
    }
    return true;
  }

  void Reindex() {
    index_.reset();
    if (items_.size() <= kSearchedInOrder) return;
    index_ = std::make_unique<Index>();
    index_->folded.reserve(items_.size() * 2);
    index_->spelt.reserve(items_.size() * 2);
    for (size_t i = 0; i < items_.size(); ++i) {
      index_->folded.emplace(FoldCase(Member(items_[i])->Code()), i);
      index_->spelt.emplace(Member(items_[i])->Code(), i);
    }
  }

  struct Index {
    // Folded code -> place.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> folded;
    // Each member's code as it spells it -> place.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> spelt;
  };

  std::vector<Slot> items_;
  // Only for a list longer than kSearchedInOrder (none otherwise).
  std::unique_ptr<Index> index_;
  mutable size_t last_ = 0;
};

}  // namespace qor::pellory
