#pragma once
// A registry setting's value kept between readings: it stays good until the registry reports
// a change of the values of its key (or the key's deletion), by this process at once or by
// another at the next look, which costs one check of the store's version instead of a walk
// down the key path and a value read. A new settings folder (the registry then reports a change
// to every watch) or a fork drops it.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/System/Registry.h"

namespace qor::MsgFolders {

class WatchedSetting {
 public:
  WatchedSetting() = default;
  ~WatchedSetting();
  WatchedSetting(const WatchedSetting&) = delete;
  WatchedSetting& operator=(const WatchedSetting&) = delete;

  // True with the value kept by Keep while nothing changed since the watch began.
  bool Find(std::string& value);
  // Begins watching root\path before its setting is read (a change after this shows); an
  // existing watch goes. The key must be there: without it nothing is watched or kept.
  void Watch(sys::HKey root, const std::string& path);
  // Keeps the value read after Watch (nothing when no watch began).
  void Keep(std::string value);

 private:
  void Drop();

  sys::HKey key_ = 0;
  std::shared_ptr<sys::SyncEvent> changed_;
  std::string value_;
  bool kept_ = false;
  uint64_t forks_ = 0;
};

}  // namespace qor::MsgFolders
