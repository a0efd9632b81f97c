#include "Platform/Net/Internal/LinkTable.h"

#include <mutex>
#include <unordered_map>

namespace qor::net::detail::LinkTable {

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<int, std::function<std::shared_ptr<Link>()>> owned;
  std::unordered_map<int, std::shared_ptr<Link>> pending;
};

Table& T() {
  static Table table;
  return table;
}

}  // namespace

void Own(int fd, std::function<std::shared_ptr<Link>()> release) {
  std::lock_guard lock(T().mutex);
  T().owned[fd] = std::move(release);
}

void Disown(int fd) {
  std::lock_guard lock(T().mutex);
  T().owned.erase(fd);
}

void AddPending(std::shared_ptr<Link> link) {
  std::lock_guard lock(T().mutex);
  const int fd = link->Fd();
  T().pending[fd] = std::move(link);
}

bool DropPending(int fd) {
  std::shared_ptr<Link> link;
  {
    std::lock_guard lock(T().mutex);
    auto it = T().pending.find(fd);
    if (it == T().pending.end()) return false;
    link = std::move(it->second);
    T().pending.erase(it);
  }
  return true;  // the link closes here, outside the lock
}

std::shared_ptr<Link> Take(int fd) {
  std::function<std::shared_ptr<Link>()> release;
  {
    std::lock_guard lock(T().mutex);
    if (auto it = T().pending.find(fd); it != T().pending.end()) {
      auto link = std::move(it->second);
      T().pending.erase(it);
      return link;
    }
    auto it = T().owned.find(fd);
    if (it == T().owned.end()) return nullptr;
    release = it->second;
  }
  // The owner disowns the handle as it lets go, so the lock is not held here.
  return release();
}

}  // namespace qor::net::detail::LinkTable
