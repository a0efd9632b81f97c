#include "Framework/QorXMLMessage/Internal/WatchedSetting.h"

#include <pthread.h>

#include <atomic>

#include "Platform/System/SystemError.h"

namespace qor::MsgFolders {

namespace {

// Counts forks: a child's registry drops the watches it inherited, so their events never ring
// and a kept value would stay for good. (A new settings folder needs no such count: the registry
// rings every watch then.)
std::atomic<uint64_t>& Forks() {
  static std::atomic<uint64_t> forks{0};
  static const bool registered = [] {
    pthread_atfork(nullptr, nullptr, [] { ++Forks(); });
    return true;
  }();
  (void)registered;
  return forks;
}

}  // namespace

WatchedSetting::~WatchedSetting() { Drop(); }

void WatchedSetting::Drop() {
  if (key_) sys::Registry::CloseKey(key_);
  key_ = 0;
  changed_.reset();
  kept_ = false;
}

bool WatchedSetting::Find(std::string& value) {
  if (!kept_ || forks_ != Forks().load()) return false;
  if (changed_->Wait(0)) return false;
  value = value_;
  return true;
}

void WatchedSetting::Watch(sys::HKey root, const std::string& path) {
  Drop();
  forks_ = Forks().load();
  if (sys::Registry::OpenKeyEx(root, path, sys::KEY_READ, &key_) != sys::ERROR_SUCCESS) {
    key_ = 0;
    return;
  }
  changed_ = sys::SyncEvent::Create(true, false);
  if (sys::Registry::NotifyChangeKeyValue(key_, false, sys::REG_NOTIFY_CHANGE_LAST_SET, changed_, true) !=
      sys::ERROR_SUCCESS) {
    Drop();
  }
}

void WatchedSetting::Keep(std::string value) {
  if (!changed_) return;
  value_ = std::move(value);
  kept_ = true;
}

}  // namespace qor::MsgFolders
