/*
 * Value is the single gate for reading: it raises until InitSession has stored a message, and the
 * numeric and list readers convert the text it returns. The message is shared, so what InitSession
 * removes or writes also changes the caller's object, and whoever holds the result of Export sees
 * the same values.
 */
#include "Framework/QorAppSession/QorAppSessionInfo.h"

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

namespace {

// "a||b" gives "a", "", "b", and "a|" gives "a", "". For the last piece bar is npos, and substr
// cuts the oversized length to the end of the text.
std::vector<std::string> SplitBars(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

}  // namespace

std::string QorAppSessionInfo::Value(const std::string& name) const {
  if (!message_) Raise(err::ObjectRequired);
  return message_->Values()->Value(name);
}

int32_t QorAppSessionInfo::UserUID() const {
  const std::string text = Value("UserUID");
  if (text.empty()) Raise(err::TypeMismatch);
  return CLng(Variant(text));
}

std::vector<std::string> QorAppSessionInfo::BUIDList() const { return SplitBars(Value("BUIDUnionList")); }

std::vector<std::string> QorAppSessionInfo::PrivilegeList() const { return SplitBars(Value("PrivilegeList")); }

std::shared_ptr<QorWebMessage> QorAppSessionInfo::Export() const { return message_; }

void QorAppSessionInfo::InitSession(std::shared_ptr<QorWebMessage> SessionMsg, const std::string& SessionID,
                                    const std::string& AppID, std::shared_ptr<QorAppProtClient> Client) {
  message_ = std::move(SessionMsg);
  // A null Client leaves the connection given earlier in place.
  if (Client) client_ = std::move(Client);
  if (!message_) Raise(err::ObjectRequired);
  // A password that came with the message is not kept: the record is handed to hosts.
  message_->Values()->RemoveValue("Password");
  // An empty argument keeps the id the message already carried.
  if (!SessionID.empty()) message_->Values()->SetValue("SessionID", SessionID);
  if (!AppID.empty()) message_->Values()->SetValue("AppID", AppID);
  initialized_ = true;
}

}  // namespace qor
