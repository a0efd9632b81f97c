/*
 * Keeps the fields of a screen or business unit in one collection that serves lookups by position
 * and by name. The list shares the field objects it is given, so a change to one shows in every
 * list holding it.
 */
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

using closeout::NamesPosition;

const std::shared_ptr<WOSField>& WOSFieldList::item(const Variant& Index) const {
  if (!Index.IsString()) return fields_.Item(closeout::PositionOf(Index));
  return fields_.Item(CStr(Index));
}

bool WOSFieldList::Exists(const Variant& Index) const {
  if (NamesPosition(Index)) return fields_.Exists(closeout::PositionOf(Index));
  return fields_.Exists(CStr(Index));
}

std::shared_ptr<WOSField> WOSFieldList::NewField(const WOSField& Values) {
  auto field = std::make_shared<WOSField>(Values);
  AddField(field);
  return field;
}

void WOSFieldList::AddField(const std::shared_ptr<WOSField>& Field) { fields_.Add(Field, UCase(Field->Name())); }

// Overwrites the slot in place, so the field keeps its position and key.
void WOSFieldList::Replace(const std::shared_ptr<WOSField>& Field) {
  if (!fields_.Exists(Field->Name())) return;
  fields_.Item(Field->Name()) = Field;
}

}  // namespace qor::stavelin
