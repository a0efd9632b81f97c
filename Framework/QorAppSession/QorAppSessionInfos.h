#pragma once
// QorAppSessionInfos: session records keyed by their SessionID (without regard to letter
// case), in the order they were added.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppSessionInfos : public Object {
 public:
  using SessionRef = std::shared_ptr<QorAppSessionInfo>;
  std::string TypeName() const override { return "QorAppSessionInfos"; }

  // The record under a key (a text) or at a position from 1 (a number); none raises 5 or 9.
  SessionRef Session(const Variant& SessionIDIndex) const;
  bool Exists(const std::string& SessionID) const { return items_.Exists(SessionID); }
  int32_t Count() const { return items_.Count(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // For the library: adds the record under its SessionID and returns it; a key already
  // present raises 457 and changes nothing.
  SessionRef Add(SessionRef Session);
  // For the library: removes the record under the key; a missing key raises 5.
  void Remove(const std::string& SessionID) { items_.Remove(SessionID); }

 private:
  Collection<SessionRef> items_;
};

}  // namespace qor
