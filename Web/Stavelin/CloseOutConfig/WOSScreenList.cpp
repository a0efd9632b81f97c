/*
 * Finds and creates the close-out's screens. The lookups turn the caller's Variant into a position
 * or a code and answer null or false for a miss, while Add fills a new WOSScreen through
 * friendship, since the screen has no setters, and then files it under its upper-cased name.
 */
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

std::shared_ptr<WOSScreen> WOSScreenList::item(const Variant& Index) const {
  if (!Index.IsString()) {
    const int64_t at = closeout::PositionOf(Index);
    return screens_.Exists(at) ? screens_.Item(at) : nullptr;
  }
  const auto* found = screens_.Lookup(CStr(Index));
  return found ? *found : nullptr;
}

bool WOSScreenList::Exists(const Variant& Index) const {
  // Exists and item read digit texts differently: for "2" this tests position 2, while item looks
  // for a screen coded "2", so true here does not promise a screen there.
  if (closeout::NamesPosition(Index)) return screens_.Exists(closeout::PositionOf(Index));
  return screens_.Exists(CStr(Index));
}

std::shared_ptr<WOSScreen> WOSScreenList::Add(const std::string& Name, const std::string& Title, bool ReadOnly,
                                              std::shared_ptr<WOSFieldList> Fields,
                                              std::shared_ptr<WOSFieldList> InfoFields, int32_t Order,
                                              int32_t ScreenType, int32_t Category, bool UseOutlet,
                                              const std::string& KeyFieldText) {
  auto screen = std::make_shared<WOSScreen>();
  screen->name_ = Name;
  screen->title_ = Title;
  screen->readOnly_ = ReadOnly;
  screen->fields_ = std::move(Fields);
  screen->infoFields_ = std::move(InfoFields);
  screen->order_ = Order;
  screen->screenType_ = ScreenType;
  screen->category_ = Category;
  screen->useOutlet_ = UseOutlet;
  screen->keyFields_ = Split(KeyFieldText, ":");
  screens_.Add(screen, UCase(Name));
  return screen;
}

}  // namespace qor::stavelin
