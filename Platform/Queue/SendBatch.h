#pragma once
// SendBatch: sends whose broker confirmations are waited for together. A Send on its own
// returns once the broker confirmed its message, so a sender of many messages over a slow
// link waits one round trip for each. A sender that has several to send in one turn of its
// loop lets each Send join a batch instead: the message is published at once and the Send
// returns; Commit then waits (bounded) for every confirmation together, one round trip for
// the lot, and tells for each message whether the broker took it. Only a message Commit
// reports sent is known to be on the broker; one it reports failed may be there too (at least
// once, never lost unreported).
//
//   SendBatch batch;
//   { SendBatch::Joiner join(batch); queue.Send(text, cls); }   // as many as the turn has
//   for (const SendBatch::Outcome& o : batch.Commit()) ...        // in the order they joined
//
// A sender whose loop must not wait at all follows each message through its Joiner and calls
// Poll on a timer instead of Commit: nothing waits, and a message is settled when the broker
// answered it (or failed once it waited past the bound).
//
// A Joiner makes only the next Queue::Send of its thread join (not a send that code run
// during it makes, such as a timer's while the loop's events are let run). An implementation
// that commits on Send (the file queue) settles the message at once.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor::queue {

// One message of a batch as the implementation that published it settles it.
struct PendingSend {
  enum class State { Waiting, Sent, Failed };
  State state = State::Waiting;
  std::string why;  // when Failed
  // Waits (bounded) until the broker settled every message its connection published and
  // has not settled yet, raising when the connection failed (each of those then Failed with
  // the reason). Empty once the message is settled or its connection is gone.
  std::function<void()> settle;
  // The same without waiting: settles what the broker has answered so far, and fails
  // everything the connection holds once it waited past its bound.
  std::function<void()> poll;
  const void* owner = nullptr;  // the connection's holder (one poll settles all of its)
  void Settle(bool sent, std::string reason = {}) {
    state = sent ? State::Sent : State::Failed;
    why = std::move(reason);
    settle = nullptr;
    poll = nullptr;
  }
};

class SendBatch {
 public:
  struct Outcome {
    bool Sent = false;
    std::string Why;  // why not, when not sent
  };

  // While it lives, the next Queue::Send of this thread joins the batch.
  class Joiner {
   public:
    explicit Joiner(SendBatch& batch);
    ~Joiner();
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;
    // Whether a send joined, and its message (to follow without Commit, through Poll).
    bool Joined() const { return sent_ != nullptr; }
    const std::shared_ptr<PendingSend>& Sent() const { return sent_; }

   private:
    friend class SendBatch;
    SendBatch& batch_;
    Joiner* previous_;
    std::shared_ptr<PendingSend> sent_;
  };

  SendBatch() = default;
  // A batch left uncommitted is settled here all the same, so nothing is left waiting on a
  // connection; its outcomes are the owner's to have read.
  ~SendBatch();
  SendBatch(const SendBatch&) = delete;
  SendBatch& operator=(const SendBatch&) = delete;

  // Messages joined since the last Commit, and those of them still waiting for the broker.
  size_t Size() const { return sends_.size(); }
  size_t Waiting() const;
  // Waits for every joined message's confirmation and returns their outcomes in the order
  // they joined; the batch is empty afterwards. Each wait is bounded by the implementation's.
  std::vector<Outcome> Commit();
  // Settles, without waiting, what the broker has confirmed or refused so far, and fails
  // what waited past the implementation's bound; then lets go of every settled message (a
  // caller that follows its messages through their Joiner reads their state there).
  void Poll();

  // For the queue and its implementations: the batch the next Send of this thread joins (and
  // no more after it), and a message that joined.
  static SendBatch* TakeJoining();
  void Add(std::shared_ptr<PendingSend> send);

 private:
  std::vector<std::shared_ptr<PendingSend>> sends_;
  Joiner* taker_ = nullptr;  // whose Send is joining now
};

// Of the items a sender follows through their Joiner (each with its `pending`), takes out
// those the broker settled, in their order, and leaves those still waiting.
template <class Item>
std::vector<Item> TakeSettled(std::vector<Item>& items) {
  std::vector<Item> settled, waiting;
  for (Item& item : items)
    (item.pending->state == PendingSend::State::Waiting ? waiting : settled).push_back(std::move(item));
  items.swap(waiting);
  return settled;
}

}  // namespace qor::queue
