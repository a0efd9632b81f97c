#pragma once
// Completion: the completion handler of one asynchronous operation with its type erased, so
// that the HTTP and WebSocket code is compiled once for every kind of stream (AnyStream).
// Move-only, as the handlers it holds are; called at most once.

#include <boost/system/error_code.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace qor::live::detail {

class Completion {
 public:
  Completion() = default;
  template <class Handler, class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, Completion>>>
  explicit Completion(Handler&& handler)
      : held_(std::make_unique<Of<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

  // Calls the handler (once: the handler is gone after it, as its operation is).
  void operator()(const boost::system::error_code& ec, std::size_t bytes) {
    std::unique_ptr<Base> held = std::move(held_);
    held->Call(ec, bytes);
  }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual void Call(const boost::system::error_code& ec, std::size_t bytes) = 0;
  };
  template <class Handler>
  struct Of final : Base {
    explicit Of(Handler&& h) : handler(std::move(h)) {}
    explicit Of(const Handler& h) : handler(h) {}
    void Call(const boost::system::error_code& ec, std::size_t bytes) override { std::move(handler)(ec, bytes); }
    Handler handler;
  };
  std::unique_ptr<Base> held_;
};

}  // namespace qor::live::detail
