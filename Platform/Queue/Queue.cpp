#include "Platform/Queue/Queue.h"

#include "Platform/Queue/Internal/AmqpQueueImp.h"
#include "Platform/Queue/Internal/ImpOptions.h"
#include "Platform/Queue/Internal/QueueImp.h"
#include "Platform/Queue/Internal/SqliteQueueImp.h"
#include "Platform/Queue/QueueErrors.h"
#include "Platform/Queue/SendBatch.h"
#include "Platform/Runtime/Strings.h"

namespace qor::queue {

Queue::Queue() = default;

Queue::~Queue() {
  try {
    Close();
  } catch (const Error&) {
    // Releasing a queue whose store or broker is gone leaves nothing to undo.
  }
}

void Queue::SetImplementation(const std::string& text) {
  implementation_ = text;
  if (imp_) Open();
}

void Queue::SetQueueName(const std::string& name) {
  queueName_ = name;
  Open();
}

void Queue::SetSubQueueID(const std::string& id) {
  subQueueId_ = id;
  // Another sub-queue is read from its start.
  position_.Clear();
  if (imp_) imp_->Open(queueName_, subQueueId_);
}

void Queue::Open() {
  ImpOptions options = ImpOptions::Parse(implementation_.empty() ? kFileImp : implementation_);
  std::unique_ptr<QueueImp> imp;
  if (TextEquals(options.Name, kFileImp)) {
    imp = std::make_unique<SqliteQueueImp>(options);
  } else if (TextEquals(options.Name, kAmqpImp)) {
    imp = std::make_unique<AmqpQueueImp>(options);
  } else {
    Raise(queue::kUnknownKind, options.Name);
  }
  imp->Open(queueName_, subQueueId_);
  if (imp_) imp_->Close();
  imp_ = std::move(imp);
  position_.Clear();
}

QueueImp& Queue::Imp() {
  if (!imp_) Raise(err::ObjectVariableNotSet, kQueueSource);
  return *imp_;
}

void Queue::Send(const std::string& text, const std::string& msgClass) {
  SendBatch* batch = SendBatch::TakeJoining();
  if (batch) return Imp().SendInBatch(text, msgClass, *batch);
  Imp().Send(text, msgClass);
}

bool Queue::GetNextMessageText(std::string& text, std::string& sender, std::string& msgClass) {
  std::optional<QueueMessage> msg = Imp().Next(applied_, nullptr);
  if (!msg) return false;
  text = std::move(msg->Body);
  sender = std::move(msg->Sender);
  msgClass = std::move(msg->MsgClass);
  return true;
}

void Queue::DisposeLastMessage(bool Remove) { Imp().Dispose(Remove); }

int32_t Queue::MessageCount(int32_t selector) { return Imp().Count(selector); }

void Queue::StartReceive(int32_t) {
  Imp();
  if (timer_) return;
  position_.Clear();
  loop_ = &EventLoop::Current();
  timer_ = loop_->CreateTimer(kReceiveIntervalMs, [this] { ReceivePass(); }, true);
}

void Queue::StopReceive(bool stopReceiving) {
  if (timer_ && loop_) loop_->DestroyTimer(timer_);
  timer_ = 0;
  position_.Clear();
  if (!stopReceiving && imp_) imp_->Dispose(false);
}

void Queue::ReceivePass() {
  int32_t delivered = 0;
  try {
    while (imp_ && timer_ && (receiveLimit_ <= 0 || delivered < receiveLimit_)) {
      const bool anyClass = applied_.empty();
      std::optional<QueueMessage> msg = imp_->Next(applied_, &position_);
      if (!msg) break;
      ++delivered;
      bool remove = false;
      ReceivedMsg.Raise(*msg, remove);
      if (!imp_) break;
      // A removal that fails raises before the message is passed: it is offered again.
      imp_->Dispose(remove);
      position_.Pass(msg->Id, msg->MsgClass, anyClass);
    }
  } catch (Error& e) {
    ErrorEvent.Raise(e);
  }
}

void Queue::ClearAllMessages() { Imp().Clear(); }

void Queue::Flush() { Imp().Flush(); }

void Queue::Close() {
  StopReceive(true);
  if (!imp_) return;
  std::unique_ptr<QueueImp> imp = std::move(imp_);
  imp->Close();
}

}  // namespace qor::queue
