#pragma once
// CodeList: the model's collections (business units, job types, job classes): members in
// insertion order, found by their code without regard to letter case; the collection owns
// them.

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Runtime/Collection.h"

namespace qor::pellory {

class RowFields;

template <class T>
class CodeList {
 public:
  // A new member read from a row (its Initialize), stored under its code (457 when the code
  // is present) and handed back.
  T& Add(const RowFields& row) {
    auto member = std::make_shared<T>();
    member->Initialize(row);
    return Store(std::move(member));
  }
  // The member of Code; nullptr when there is none (no failure).
  T* Item(std::string_view Code) const {
    const std::shared_ptr<T>* found = items_.Lookup(Code);
    return found ? found->get() : nullptr;
  }
  int32_t Count() const { return items_.Count(); }
  // Removes the member of Code; a code not present raises 5.
  void Remove(const std::string& Code) { items_.Remove(Code); }
  // The members in insertion order.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  T& Store(std::shared_ptr<T> member) {
    T& stored = *member;
    const std::string code = stored.Code();
    items_.Add(std::move(member), code);
    return stored;
  }

 private:
  Collection<std::shared_ptr<T>> items_;
};

}  // namespace qor::pellory
