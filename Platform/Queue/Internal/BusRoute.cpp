#include "Platform/Queue/Internal/BusRoute.h"

#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Strings.h"

namespace qor::queue::BusRoute {
namespace {

// The first element child named name (any namespace); null when none.
dom::Node Child(const dom::Node& parent, const std::string& name) {
  for (dom::Node n = parent.FirstChild(); n; n = n.NextSibling()) {
    if (n.Type() == dom::NodeType::Element && n.LocalName() == name) return n;
  }
  return {};
}

std::string ChildText(const dom::Node& parent, const std::string& name) {
  dom::Node n = Child(parent, name);
  return n ? Trim(n.Text()) : std::string();
}

int32_t Number(const std::string& text) {
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 100000) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<SubsystemInfo> ReadSubsystemInfo(const std::string& body) {
  dom::Document doc = dom::Document::Parse(body);
  dom::Node root = doc.DocumentElement();
  if (!root) return std::nullopt;
  if (root.LocalName() != "SubsystemInfo") root = Child(root, "SubsystemInfo");
  if (!root) return std::nullopt;
  SubsystemInfo info;
  info.SessionID = ChildText(root, "SessionID");
  info.InfoState = Number(ChildText(root, "InfoState"));
  if (dom::Node msgs = Child(root, "Msgs")) {
    for (dom::Node entry = msgs.FirstChild(); entry; entry = entry.NextSibling()) {
      if (entry.Type() != dom::NodeType::Element) continue;
      Subscription s;
      s.MsgType = UCase(ChildText(entry, "MsgType"));
      s.SubType = UCase(ChildText(entry, "SubType"));
      s.DeliveryType = Number(ChildText(entry, "DeliveryType")) == 1 ? 1 : 0;
      if (!s.MsgType.empty()) info.Subscriptions.push_back(std::move(s));
    }
  }
  return info;
}

void SplitClass(const std::string& msgClass, std::string& type, std::string& subType) {
  size_t cut = msgClass.find('_');
  type = UCase(msgClass.substr(0, cut));
  subType = cut == std::string::npos ? std::string() : UCase(msgClass.substr(cut + 1));
}

bool Matches(const Subscription& subscription, const std::string& msgClass) {
  std::string type, subType;
  SplitClass(msgClass, type, subType);
  if (type != subscription.MsgType) return false;
  return subscription.SubType.empty() || subscription.SubType == subType;
}

std::string DirectSession(const std::string& msgClass) {
  if (msgClass.empty() || msgClass[0] != '&') return {};
  size_t cut = msgClass.find('_');
  return cut == std::string::npos ? std::string() : msgClass.substr(cut + 1);
}

}  // namespace qor::queue::BusRoute
