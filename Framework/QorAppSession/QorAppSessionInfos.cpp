/*
 * Looks records up and adds them, choosing key or position by the argument's type.
 */
#include "Framework/QorAppSession/QorAppSessionInfos.h"

#include "Platform/Runtime/Conversions.h"

namespace qor {

QorAppSessionInfos::SessionRef QorAppSessionInfos::Session(const Variant& SessionIDIndex) const {
  // The text "2" is a key; the number 2 is a position.
  if (SessionIDIndex.IsString()) return items_.Item(SessionIDIndex.AsString());
  return items_.Item(CLng(SessionIDIndex));
}

QorAppSessionInfos::SessionRef QorAppSessionInfos::Add(SessionRef Session) {
  if (!Session) Raise(err::ObjectVariableNotSet);
  const std::string key = Session->SessionID();
  items_.Add(Session, key);
  return Session;
}

}  // namespace qor
