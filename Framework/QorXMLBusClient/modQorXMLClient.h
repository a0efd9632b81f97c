#pragma once
// The routines the three bus clients share: machine settings, session identity, message-type
// qualification, message classes, sending with a yield every 11th send, polling with a
// time-out, and reading a queued message's text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor {
class QorMessage;
namespace queue {
class Queue;
}

namespace modQorXMLClient {

// The library's title: the application key of its settings.
inline constexpr const char* kTitle = "QorXMLBusClient";
// The library's version (major.minor.revision).
inline constexpr const char* kVersion = "1.0.0";
// The queue implementation used when the setting is missing.
inline constexpr const char* kDefaultQueueImp = "QorXMLQueueLib.QorFileImp";

// A machine setting of the library's key read as text; a missing value is created with
// defaultText. Registry errors reach the caller.
std::string SettingText(const std::string& name, const std::string& defaultText);
// The same read as a whole number by its leading numeric part (0 when it has none).
int32_t SettingNumber(const std::string& name, int32_t defaultValue);

// A new session identifier: 36 lower-case characters, no braces.
std::string CreateGUIDText();
// The machine's NetBIOS name.
std::string LocalComputerName();

// Upper case, with "@" and EnterpriseID appended unless empty, direct ("&...") or no type.
std::string QualifyMsgType(const std::string& MsgType, const std::string& EnterpriseID);
// The type before its first "@" (all of it when none).
std::string StripEnterprise(const std::string& MsgType);
// The queue class: the qualified type, "_" and the subtype (as it stands) when not empty.
std::string MsgClassName(const std::string& QualifiedType, const std::string& SubType);

// Sends Msg through queue with its type qualified (and put back afterwards), its delivery
// options set (NeedNotDeliver for an empty type) and its class; every 11th send on the thread
// yields once to the event loop.
void SendToQueue(QorMessage& Msg, queue::Queue& queue, int32_t options, const std::string& EnterpriseID);
// The sends counted on this thread since the last yield.
int32_t& SendCounter();

// Asks queue for a message: once when TimeOut <= 0, else until one comes or TimeOut ms
// passed, sleeping PollingInterval ms and letting events run between looks. On success Msg
// holds the message (a new object) and sender, when given, its sender.
bool PollNextMessage(std::shared_ptr<QorMessage>& Msg, queue::Queue& queue, int32_t TimeOut,
                     int32_t PollingInterval, std::string* sender = nullptr);
// The same with the message's text.
bool PollNextMessageText(std::string& MsgText, queue::Queue& queue, int32_t TimeOut, int32_t PollingInterval);

// The message a queued text holds, read with the message library (schemas only from its
// schema folder); the library's errors for text that is no valid message.
std::shared_ptr<QorMessage> ReadMessage(const std::string& text);

// Each class of a class-list argument: a text, or an array of texts or variants (from lower to
// upper bound); nothing for any other kind.
std::vector<std::string> ClassesOf(const Variant& Class);

// Sleeps ms (under the manual clock, moves it on and runs what falls due) and lets events run.
void SleepAndYield(int32_t ms);

}  // namespace modQorXMLClient
}  // namespace qor
