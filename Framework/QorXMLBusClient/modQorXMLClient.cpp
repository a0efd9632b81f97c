#include "Framework/QorXMLBusClient/modQorXMLClient.h"

#include <chrono>
#include <thread>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgFactory.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/ComputerName.h"
#include "Platform/System/Folders.h"

namespace qor::modQorXMLClient {

std::string SettingText(const std::string& name, const std::string& defaultText) {
  QorRegistry reg;
  reg.SetApplicationID(kTitle);
  return CStr(reg.GetSetting("", name, Variant(defaultText), krvString));
}

int32_t SettingNumber(const std::string& name, int32_t defaultValue) {
  double value = Val(SettingText(name, std::to_string(defaultValue)));
  if (value > 2147483647.0 || value < -2147483648.0) return defaultValue;
  return static_cast<int32_t>(value);
}

std::string CreateGUIDText() { return NewGuidText(); }

std::string LocalComputerName() { return sys::ComputerName(); }

std::string QualifyMsgType(const std::string& MsgType, const std::string& EnterpriseID) {
  if (MsgType.empty()) return {};
  if (MsgType[0] == '&' || EnterpriseID.empty()) return UCase(MsgType);
  return UCase(MsgType + "@" + EnterpriseID);
}

std::string StripEnterprise(const std::string& MsgType) { return MsgType.substr(0, MsgType.find('@')); }

std::string MsgClassName(const std::string& QualifiedType, const std::string& SubType) {
  return SubType.empty() ? QualifiedType : QualifiedType + "_" + SubType;
}

int32_t& SendCounter() {
  thread_local int32_t counter = 0;
  return counter;
}

void SendToQueue(QorMessage& Msg, queue::Queue& queue, int32_t options, const std::string& EnterpriseID) {
  std::string type = Msg.MsgType();
  std::string qualified = QualifyMsgType(type, EnterpriseID);
  Msg.SetMsgType(qualified);
  try {
    Msg.SetDeliveryOptions(qualified.empty() ? NeedNotDeliver : options);
    queue.Send(Msg.XML(), MsgClassName(qualified, Msg.SubType()));
  } catch (...) {
    Msg.SetMsgType(type);
    throw;
  }
  Msg.SetMsgType(type);
  if (++SendCounter() > 10) {
    SendCounter() = 0;
    EventLoop::Current().DoEvents();
  }
}

void SleepAndYield(int32_t ms) {
  EventLoop& loop = EventLoop::Current();
  if (Clock::IsManual()) {
    loop.AdvanceTime(ms > 0 ? ms : 0);
  } else if (ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  loop.DoEvents();
}

std::vector<std::string> ClassesOf(const Variant& Class) {
  std::vector<std::string> out;
  if (Class.IsArray()) {
    for (const Variant& item : Class.AsArray().Items()) out.push_back(CStr(item));
  } else if (Class.IsString()) {
    out.push_back(CStr(Class));
  }
  return out;
}

std::shared_ptr<QorMessage> ReadMessage(const std::string& text) {
  // One factory per thread, so a schema is compiled once and not at every message; made anew
  // when the settings folder (and with it the schema folder) moves.
  thread_local std::unique_ptr<QorMsgFactory> factory;
  thread_local uint64_t generation = 0;
  if (!factory || generation != sys::Folders::SettingsGeneration()) {
    factory = std::make_unique<QorMsgFactory>();
    generation = sys::Folders::SettingsGeneration();
  }
  return factory->GenerateMessageFromString(text);
}

namespace {

template <class Look>
bool Poll(Look look, int32_t TimeOut, int32_t PollingInterval) {
  if (TimeOut <= 0) return look();
  int64_t start = Clock::TickMs();
  while (true) {
    if (look()) return true;
    if (Clock::TickMs() - start >= TimeOut) return false;
    SleepAndYield(PollingInterval);
  }
}

}  // namespace

bool PollNextMessage(std::shared_ptr<QorMessage>& Msg, queue::Queue& queue, int32_t TimeOut,
                     int32_t PollingInterval, std::string* sender) {
  return Poll(
      [&] {
        std::string text, from, cls;
        if (!queue.GetNextMessageText(text, from, cls)) return false;
        Msg = ReadMessage(text);
        if (sender) *sender = from;
        return true;
      },
      TimeOut, PollingInterval);
}

bool PollNextMessageText(std::string& MsgText, queue::Queue& queue, int32_t TimeOut, int32_t PollingInterval) {
  return Poll(
      [&] {
        std::string from, cls;
        return queue.GetNextMessageText(MsgText, from, cls);
      },
      TimeOut, PollingInterval);
}

}  // namespace qor::modQorXMLClient
