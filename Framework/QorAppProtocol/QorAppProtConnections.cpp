#include "Framework/QorAppProtocol/QorAppProtConnections.h"

#include "Platform/Runtime/Conversions.h"

namespace qor {

QorAppProtConnections::ClientRef QorAppProtConnections::Item(const Variant& IndexID) const {
  // Looked up first: the collection's own reading of an empty store is not to be relied on.
  if (IndexID.IsString()) {
    if (!items_.Exists(IndexID.AsString())) Raise(err::InvalidProcedureCall, "QorAppProtConnections");
    return items_.Item(IndexID.AsString());
  }
  const int32_t position = CLng(IndexID);
  if (!items_.Exists(position)) Raise(err::SubscriptOutOfRange, "QorAppProtConnections");
  return items_.Item(position);
}

void QorAppProtConnections::Add(const ClientRef& client) {
  const std::string key = client->ID();
  if (items_.Exists(key)) items_.Remove(key);
  items_.Add(client, key);
}

void QorAppProtConnections::Remove(const std::string& key) {
  if (items_.Exists(key)) items_.Remove(key);
}

}  // namespace qor
