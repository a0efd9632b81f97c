#pragma once
// Events of objects: handlers connected to an Event<Args...> member are called
// synchronously, in connection order, when the owner raises it. Arguments declared
// as references (Event<int&, bool&> for a Cancel flag) are the raiser's own
// variables, so what a handler writes is visible to the raiser after Raise returns.
//
//   Event<const std::string&, bool&> BeforeClose;
//   auto c = form.BeforeClose.Connect([](const std::string&, bool& cancel) { cancel = true; });
//   bool cancel = false;
//   BeforeClose.Raise("frmMain", cancel);   // cancel is now true
//
// A handler may connect or disconnect handlers (itself included) while the event is
// being raised: a handler disconnected during a raise is not called afterwards in
// that raise, one connected during a raise is called from the next raise on. A
// handler that throws ends the raise and the exception reaches the raiser, as an
// error in an in-process event handler reaches the code that raised the event.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qor {

namespace detail {

// One connected handler; the typed handler lives in the derived EventSlot.
struct EventSlotBase {
  uint64_t id = 0;
  bool connected = true;
  // Raises of the sole handler under way (they hold no shared reference: events are raised on
  // their owner's thread), and the slot's own reference while one is and the list let it go.
  uint32_t raising = 0;
  std::shared_ptr<EventSlotBase> kept;
  virtual ~EventSlotBase() = default;

  // The end of a raise of the sole handler: the last lets go of a slot kept through it.
  [[gnu::always_inline]] void EndRaise() {
    if (--raising == 0 && kept) LetKept();
  }
  [[gnu::noinline]] void LetKept() { std::shared_ptr<EventSlotBase> last = std::move(kept); }
};

// The connection list an Event owns; connection handles refer to it weakly.
struct EventCore {
  std::vector<std::shared_ptr<EventSlotBase>> slots;
  // Where the owning event keeps its handler when there is exactly one (most events), so
  // that raising it reads neither this block nor the list's; null once the event is gone.
  EventSlotBase** sole = nullptr;
  uint64_t nextId = 1;

  void Add(std::shared_ptr<EventSlotBase> slot) {
    slots.push_back(std::move(slot));
    Changed();
  }
  bool Disconnect(uint64_t id) {
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      if ((*it)->id != id) continue;
      Let(*it);
      slots.erase(it);
      Changed();
      return true;
    }
    return false;
  }
  void DisconnectAll() {
    for (auto& slot : slots) Let(slot);
    slots.clear();
    Changed();
  }

 private:
  // A slot leaving the list: a sole handler's raise under way keeps it until it returns.
  static void Let(const std::shared_ptr<EventSlotBase>& slot) {
    slot->connected = false;
    if (slot->raising > 0) slot->kept = slot;
  }
  void Changed() {
    if (sole) *sole = slots.size() == 1 ? slots.front().get() : nullptr;
  }
};

}  // namespace detail

// A handle to one connected handler. Copyable; outliving the event is harmless.
class Connection {
 public:
  Connection() = default;

  // Disconnects the handler; false when it was not connected (any more) or the event is gone.
  bool Disconnect() {
    auto core = core_.lock();
    bool done = core && core->Disconnect(id_);
    core_.reset();
    return done;
  }
  // True while the handler is connected to a live event.
  bool Connected() const {
    auto core = core_.lock();
    if (!core) return false;
    for (const auto& slot : core->slots)
      if (slot->id == id_) return true;
    return false;
  }
  // The connection's number, unique within its event (0 for an empty handle).
  uint64_t Id() const { return id_; }

 private:
  template <class...>
  friend class Event;
  Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}

  std::weak_ptr<detail::EventCore> core_;
  uint64_t id_ = 0;
};

// Disconnects its handler when it goes out of scope (listening to an object's events
// only while a dialog is open, for example). Movable, not copyable.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }

  // Disconnects now; false when nothing was connected.
  bool Disconnect() { return connection_.Disconnect(); }
  // Gives up ownership without disconnecting.
  Connection Release() { return std::exchange(connection_, {}); }

 private:
  Connection connection_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Events belong to one object; copying an object never copies who listens to it.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // Moving takes the connections along; the moved-from event has none.
  Event(Event&& other) noexcept : core_(std::move(other.core_)), sole_(std::exchange(other.sole_, nullptr)) {
    if (core_) core_->sole = &sole_;
  }
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      Release();
      core_ = std::move(other.core_);
      sole_ = std::exchange(other.sole_, nullptr);
      if (core_) core_->sole = &sole_;
    }
    return *this;
  }
  ~Event() { Release(); }

  // Connects a handler after those already connected; an empty handler is ignored
  // (answers an empty Connection).
  Connection Connect(Handler handler) {
    if (!handler) return {};
    if (!core_) {
      core_ = std::make_shared<detail::EventCore>();
      core_->sole = &sole_;
    }
    auto slot = std::make_shared<Slot>();
    slot->id = core_->nextId++;
    slot->fn = std::move(handler);
    core_->Add(slot);
    return Connection(core_, slot->id);
  }
  // Disconnects one handler; false when it is not connected to this event.
  bool Disconnect(const Connection& c) {
    auto core = c.core_.lock();
    return core && core == core_ && core_->Disconnect(c.id_);
  }
  // Disconnects every handler.
  void DisconnectAll() {
    if (core_) core_->DisconnectAll();
  }
  // Number of connected handlers.
  size_t Count() const { return core_ ? core_->slots.size() : 0; }
  bool Empty() const { return Count() == 0; }

  // Calls every connected handler in connection order with these arguments; an
  // exception from a handler ends the raise and propagates to the caller. The sole handler
  // of most events is called here; several take RaiseAll, kept out of the raiser's way.
  [[gnu::always_inline]] void Raise(Args... args) {
    if (sole_) {
      // One handler needs no copy of the list (one connected during the call is not called
      // in this raise anyway). Marked as raised, it is kept alive through the call by the
      // slot itself should it be disconnected or its event destroyed meanwhile.
      struct Raising {
        detail::EventSlotBase* slot;
        explicit Raising(detail::EventSlotBase* s) : slot(s) { ++slot->raising; }
        [[gnu::always_inline]] ~Raising() { slot->EndRaise(); }
      } raising(sole_);
      static_cast<Slot*>(raising.slot)->fn(static_cast<Args&>(args)...);
      return;
    }
    // An event nobody ever listened to has no list: raising it reads no memory of its own.
    if (core_) RaiseAll(args...);
  }

 private:
  struct Slot : detail::EventSlotBase {
    Handler fn;
  };

  // Raise of an event with no handler or several.
  [[gnu::noinline]] void RaiseAll(Args&... args) {
    const auto& slots = core_->slots;
    if (slots.empty()) return;
    // The list is copied so handlers may connect and disconnect freely; the shared
    // slots also keep the handler alive if it disconnects (or destroys) the event.
    auto snapshot = slots;
    for (const auto& base : snapshot) {
      if (!base->connected) continue;
      auto* slot = static_cast<Slot*>(base.get());
      slot->fn(args...);
    }
  }

  // Disconnects every handler and leaves the list, which connection handles may outlive.
  void Release() {
    DisconnectAll();
    if (core_) core_->sole = nullptr;
    core_.reset();
  }

  std::shared_ptr<detail::EventCore> core_;  // made by the first Connect
  detail::EventSlotBase* sole_ = nullptr;    // the handler when there is exactly one
};

}  // namespace qor
