#pragma once
// The connections a managed server holds, in the order they came, each under its ID text.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtConnections : public Object {
 public:
  using ClientRef = std::shared_ptr<QorAppProtClient>;
  std::string TypeName() const override { return "QorAppProtConnections"; }

  // The connection under the key IndexID (a text) or at the position IndexID (a number, from
  // 1); none raises 5 (key) or 9 (position).
  ClientRef Item(const Variant& IndexID) const;
  int32_t Count() const { return items_.Count(); }
  // True when a connection is held under the key ID.
  bool Exists(const std::string& ID) const { return items_.Exists(ID); }
  // The connections in insertion order, as they were when the walk began.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // For the library: replaces an entry under the client's key, or appends it.
  void Add(const ClientRef& client);
  // For the library: removes the entry under key, if there is one.
  void Remove(const std::string& key);

 private:
  Collection<ClientRef> items_;
};

}  // namespace qor
