#pragma once
// How the queues route bus traffic among their readers, the same on every implementation:
// - a SubsystemInfo sent to "SubInfoQueue" records (InfoState 0 or 1) or drops (2) the
//   subscriptions of its session;
// - a message sent to "SubMsgQueue" with a class goes to the sessions subscribed to it: a
//   direct class ("&" computer "_" session) to that session, "SSM-Subsystem" to every session,
//   any other class to every Notification subscriber and to one Workflow subscriber;
// - a message without a class (heartbeats) stays in "SubMsgQueue" for the status monitor, and
//   so does one nobody subscribes to (never lost).
// A class is its type, "_" and its subtype; both are compared without letter case, and a
// subscription without a subtype takes every subtype of its type.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::queue::BusRoute {

inline constexpr const char* kMsgQueue = "SubMsgQueue";
inline constexpr const char* kInfoQueue = "SubInfoQueue";
inline constexpr const char* kSubsystemQueue = "SubsystemQueue";
inline constexpr const char* kMonitorClass = "SSM-Subsystem";

struct Subscription {
  std::string MsgType;   // upper case
  std::string SubType;   // upper case, "" for every subtype
  int32_t DeliveryType = 0;  // 0 Notification, 1 Workflow
};

struct SubsystemInfo {
  std::string SessionID;
  int32_t InfoState = 0;
  std::vector<Subscription> Subscriptions;
};

// The SubsystemInfo a message text holds (inside its envelope or bare); nullopt for any other
// text, including text that is not XML.
std::optional<SubsystemInfo> ReadSubsystemInfo(const std::string& body);

// A class cut at its first "_" into type and subtype, both upper-cased.
void SplitClass(const std::string& msgClass, std::string& type, std::string& subType);

// True when the subscription takes messages of msgClass.
bool Matches(const Subscription& subscription, const std::string& msgClass);

// The session a direct class addresses (its text after the first "_"); "" when msgClass is
// not direct.
std::string DirectSession(const std::string& msgClass);

}  // namespace qor::queue::BusRoute
