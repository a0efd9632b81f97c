#pragma once
// The process's connection handles: which socket object carries each, and the connections a
// listener accepted that no socket carries yet. Writing a handle to a socket takes the
// connection from wherever it is; a handle the table does not know is refused, so a socket
// never adopts a descriptor that is not one of ours.

#include <functional>
#include <memory>

#include "Platform/Net/Internal/Link.h"

namespace qor::net::detail {

namespace LinkTable {

// The socket carrying fd gives it up through release (silently: it becomes closed).
void Own(int fd, std::function<std::shared_ptr<Link>()> release);
void Disown(int fd);
// An accepted connection waiting to be taken.
void AddPending(std::shared_ptr<Link> link);
// Removes a waiting connection (closing it when nothing else holds it); false when it was taken.
bool DropPending(int fd);
// The connection of fd, taken from its socket or from the waiting ones; null when unknown.
std::shared_ptr<Link> Take(int fd);

}  // namespace LinkTable

}  // namespace qor::net::detail
