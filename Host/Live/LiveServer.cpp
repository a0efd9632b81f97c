/*
 * Runs a ServerCore on a thread of its own and passes the public calls on to it. The constructor
 * starts the core, then the thread; the destructor asks for a stop, waits a bounded time, forces
 * it if needed and joins. Text and binary sends both go through Send, which turns the bytes into
 * shared frames and queues them in one call.
 */
#include "Host/Live/LiveServer.h"

#include <future>
#include <thread>

#include "Host/Live/Internal/ServerCore.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::live {

namespace {

// How long the destructor waits for the pages to answer their sockets' close.
constexpr auto kCloseGrace = std::chrono::seconds(1);

std::shared_ptr<const std::string> Shared(std::string bytes) {
  return std::make_shared<const std::string>(std::move(bytes));
}

}  // namespace

struct LiveServer::Impl {
  std::shared_ptr<detail::ServerCore> core;
  std::promise<void> ended;
  std::future<void> done;
  std::thread thread;
};

LiveServer::LiveServer(Options options, Handler& handler) : impl_(std::make_unique<Impl>()) {
  impl_->core = std::make_shared<detail::ServerCore>(std::move(options), handler, EventLoop::Current());
  // An error raised here leaves before the thread exists, so there is nothing to join.
  impl_->core->Start();
  impl_->done = impl_->ended.get_future();
  // The thread borrows the core and the promise from impl_, which holds because the destructor
  // joins before impl_ is released.
  impl_->thread = std::thread([core = impl_->core.get(), &ended = impl_->ended] {
    core->Run();
    ended.set_value();
  });
}

LiveServer::~LiveServer() {
  impl_->core->Stop();
  // If Run has not returned within the grace, StopNow follows; the join below then waits for Run
  // without a limit.
  if (impl_->done.wait_for(kCloseGrace) != std::future_status::ready) impl_->core->StopNow();
  impl_->thread.join();
}

uint16_t LiveServer::Port() const { return impl_->core->Port(); }

const std::string& LiveServer::Token() const { return impl_->core->Token(); }

std::string LiveServer::Url() const { return impl_->core->Url(); }

void LiveServer::SendText(int connection, std::string text) { Send({{connection, std::move(text), false}}); }

void LiveServer::SendBinary(int connection, std::string bytes) { Send({{connection, std::move(bytes), true}}); }

void LiveServer::Send(std::vector<Outgoing> frames) {
  std::vector<std::pair<int, detail::Frame>> queued;
  queued.reserve(frames.size());
  for (Outgoing& f : frames) queued.emplace_back(f.Connection, detail::Frame{Shared(std::move(f.Bytes)), f.Binary});
  impl_->core->Send(std::move(queued));
}

void LiveServer::Close(int connection, const std::string& reason) { impl_->core->Close(connection, reason); }

int LiveServer::Connections() const { return impl_->core->Connections(); }

}  // namespace qor::live
