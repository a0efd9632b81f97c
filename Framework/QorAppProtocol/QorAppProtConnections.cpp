#include "Framework/QorAppProtocol/QorAppProtConnections.h"

#include "Platform/Runtime/Conversions.h"

namespace qor {

QorAppProtConnections::ClientRef QorAppProtConnections::Item(const Variant& IndexID) const {
  if (IndexID.IsString()) return items_.Item(IndexID.AsString());
  return items_.Item(CLng(IndexID));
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
