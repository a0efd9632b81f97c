#pragma once
// DefinitionTabs: how the definitions editor groups the calendar's display modes and which
// tabs each group shows: the tab's default caption, its phrase key and its key (the kind of
// definition the tab holds, which the change procedures read).

#include <cstdint>
#include <span>
#include <string_view>

#include "Web/Marrowby/MasterData/DisplayMode.h"

namespace qor::marrowby {

enum class DefinitionGroup { None, Shifts, Routing, QuotaArea, QuotaGroup, QuotaSource, Plant, Market };

struct DefinitionTab {
  std::string_view Caption;
  std::string_view PhraseKey;
  std::string_view Key;
};

namespace DefinitionTabs {

// The group of a mode; None for the modes the editor does not serve.
DefinitionGroup GroupOf(int32_t Mode);
// The quota areas, groups and sources.
inline bool IsQuota(DefinitionGroup Group) {
  return Group == DefinitionGroup::QuotaArea || Group == DefinitionGroup::QuotaGroup ||
         Group == DefinitionGroup::QuotaSource;
}
// The group's tabs in order (tab 1 first); none for None.
std::span<const DefinitionTab> TabsOf(DefinitionGroup Group);

}  // namespace DefinitionTabs

}  // namespace qor::marrowby
