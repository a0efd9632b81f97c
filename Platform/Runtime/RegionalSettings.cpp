#include "Platform/Runtime/RegionalSettings.h"

#include <atomic>

namespace qor {

namespace {
RegionalSettings& Profile() {
  static RegionalSettings profile;
  return profile;
}
}  // namespace

const RegionalSettings& RegionalSettings::Current() { return Profile(); }
namespace {
std::atomic<unsigned long> generation{0};
}  // namespace

void RegionalSettings::SetCurrent(const RegionalSettings& settings) {
  Profile() = settings;
  generation.fetch_add(1, std::memory_order_relaxed);
}

unsigned long RegionalSettings::Generation() { return generation.load(std::memory_order_relaxed); }

}  // namespace qor
