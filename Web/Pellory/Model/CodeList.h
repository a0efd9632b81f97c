#pragma once
// CodeList: the model's collections (business units, job types, job classes): members in
// insertion order, found by their code without regard to letter case; the collection owns
// them.
//
// A message holds some hundred thousand classes in lists of a few members each, so a short
// list is searched in order (the last member found tried first: rows come grouped by code)
// and only a long one keeps an index of its folded codes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::pellory {

class RowFields;

template <class T>
class CodeList {
 public:
  // A new member read from a row (its Initialize), stored under its code (457 when the code
  // is present) and handed back.
  T& Add(const RowFields& row) {
    auto member = std::make_unique<T>();
    member->Initialize(row);
    return Store(std::move(member));
  }
  // The member of Code, or a new one read from row (which holds Code) when there is none: one
  // search where Item then Add make two.
  T& FindOrAdd(std::string_view Code, const RowFields& row) {
    const int32_t at = IndexOf(Code);
    if (at >= 0) return *items_[static_cast<size_t>(at)];
    auto member = std::make_unique<T>();
    member->Initialize(row);
    return Keep(std::move(member));
  }
  // The member of Code; nullptr when there is none (no failure).
  T* Item(std::string_view Code) const {
    const int32_t at = IndexOf(Code);
    return at < 0 ? nullptr : items_[static_cast<size_t>(at)].get();
  }
  // The 0-based place of Code's member; -1 when there is none.
  int32_t IndexOf(std::string_view Code) const {
    const size_t n = items_.size();
    if (n == 0) return -1;
    if (last_ < n && SameCode(items_[last_]->Code(), Code)) return static_cast<int32_t>(last_);
    if (index_.empty()) {
      for (size_t i = 0; i < n; ++i)
        if (SameCode(items_[i]->Code(), Code)) return static_cast<int32_t>(last_ = i);
      return -1;
    }
    // The code as a member spells it is found without folding.
    if (const auto same = spelt_.find(Code); same != spelt_.end()) return static_cast<int32_t>(last_ = same->second);
    const auto found = IsFolded(Code) ? index_.find(Code) : index_.find(FoldCase(Code));
    if (found == index_.end()) return -1;
    return static_cast<int32_t>(last_ = found->second);
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Removes the member of Code; a code not present raises 5.
  void Remove(const std::string& Code) {
    const int32_t at = IndexOf(Code);
    if (at < 0) Raise(err::InvalidProcedureCall);
    items_.erase(items_.begin() + at);
    last_ = 0;
    if (!index_.empty()) Reindex();
  }
  // The members in insertion order (members are not added or removed during a walk).
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  T& Store(std::unique_ptr<T> member) {
    if (IndexOf(member->Code()) >= 0) Raise(err::KeyAlreadyAssociated);
    return Keep(std::move(member));
  }

 private:
  static constexpr size_t kSearchedInOrder = 24;
  static constexpr size_t kFirstRoom = 8;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  // Adds a member whose code no member holds.
  T& Keep(std::unique_ptr<T> member) {
    T& stored = *member;
    if (items_.capacity() == 0) items_.reserve(kFirstRoom);  // most lists stay this short
    items_.push_back(std::move(member));
    if (!index_.empty()) {
      index_.emplace(FoldCase(stored.Code()), items_.size() - 1);
      spelt_.emplace(stored.Code(), items_.size() - 1);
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
    index_.clear();
    spelt_.clear();
    if (items_.size() <= kSearchedInOrder) return;
    index_.reserve(items_.size() * 2);
    spelt_.reserve(items_.size() * 2);
    for (size_t i = 0; i < items_.size(); ++i) {
      index_.emplace(FoldCase(items_[i]->Code()), i);
      spelt_.emplace(items_[i]->Code(), i);
    }
  }

  std::vector<std::unique_ptr<T>> items_;
  // Folded code -> place, for a list longer than kSearchedInOrder (empty otherwise).
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
  // Each member's code as it spells it -> place, beside index_.
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> spelt_;
  mutable size_t last_ = 0;
};

}  // namespace qor::pellory
