// QorAppSessServer: its sends on the message bus in batches, and what it answers while the
// bus is away (QorAppSessServer.h).

#include "Framework/QorAppSession/QorAppSessServer.h"

#include <map>
#include <utility>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/QorAppSessMessages.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Platform/Runtime/Error.h"

namespace qor {

namespace {

// Message qoraserrLoginNoLogin ("Did not receive a reply from the login server: %0%.") in the
// language of the client's locale, for a request the bus cannot carry now.
std::string BusAwayText(int32_t locale) {
  return modASMsg::SubstituteText(AppSessMessages::Text(SessionErrorMessageId(qoraserrLoginNoLogin),
                                                        sys::TableLanguageOf(static_cast<uint32_t>(locale))),
                                  {Variant("the message bus is not available")});
}

}  // namespace

// A message sent on the bus is published at once; the broker's confirmations are taken as
// they come by a timer of the loop (kConfirmPollMs), never waited for, so the requests of
// many clients are on the way to the broker together and a slow link holds up no turn of
// the loop. Only a confirmed message counts as sent (XMLBusSend); one the broker refused or
// did not confirm within the queue's bound is failed, so its asker is answered now. Where
// the queue commits as it takes a message (the file queue), it is told at once.
void QorAppSessServer::SendOnBusBatched(const std::shared_ptr<QorMessage>& msg, int32_t options,
                                        std::function<void(const std::string& why)> failed) {
  msg->SetMsgType(kMsgType);
  std::shared_ptr<queue::PendingSend> pending;
  try {
    queue::SendBatch::Joiner join(busBatch_);
    bus_->Send(*msg, options);
    pending = join.Sent();
  } catch (const Error& e) {
    busWatch_.Failed(e.Description());
    throw;
  }
  if (!pending) {
    // Not through the queue's batch (sent and confirmed on its own).
    Events.XMLBusSend.Raise(*msg);
    return;
  }
  batched_.push_back({msg, std::move(failed), pending});
  if (pending->state != queue::PendingSend::State::Waiting) return PollBusBatch();
  loop_.SetTimerEnabled(commitTimer_, true);
}

void QorAppSessServer::PollBusBatch() {
  busBatch_.Poll();
  std::vector<BatchedSend> settled = queue::TakeSettled(batched_);
  if (batched_.empty()) loop_.SetTimerEnabled(commitTimer_, false);
  for (BatchedSend& send : settled) {
    if (send.pending->state == queue::PendingSend::State::Sent) {
      Events.XMLBusSend.Raise(*send.msg);
      continue;
    }
    const std::string why = send.pending->why;
    busWatch_.Failed(why);
    Events.Error.Raise(err::DeviceIOError, why);
    try {
      send.failed(why);
    } catch (const Error& e) {
      Events.Error.Raise(e.Number(), e.Description());
    }
  }
}

void QorAppSessServer::CommitBusBatch() {
  busBatch_.Commit();
  PollBusBatch();
}

void QorAppSessServer::RefuseForBus(const ClientRef& client, const std::string& requestName, const std::string& version,
                                    int32_t locale) {
  static const std::map<std::string, std::pair<std::string, std::string>> kAnswers = {
      {"ASRegisterRequest", {"ASRegisterResponse", "ErrorNum"}},
      {"ASLoginRequest", {"ASLoginResponse", "ErrorNumber"}},
      {"ASValidateClientRequest", {"ASValidateClientResponse", "ErrorNumber"}},
      {"ASPasswordChangeRequest", {"ASPasswordChangeResponse", "ErrorNumber"}},
  };
  const auto it = kAnswers.find(requestName);
  if (it == kAnswers.end()) return;  // a kind the login server does not answer either
  ++refusedForBus_;
  QorWebMessage answer;
  answer.SetName(it->second.first);
  answer.SetVersion(version);
  answer.Values()->SetValue(it->second.second, std::to_string(qoraserrLoginNoLogin));
  answer.Values()->SetValue("ErrorDesc", BusAwayText(locale));
  // The connection stays: the client may ask again once the bus is back.
  client->Send(Variant(answer.XML()), "");
}

}  // namespace qor
