#pragma once
// TabMembers: a control array whose members lie on different tab pages of an editor: member
// i (1 to Count) is made inside the i-th container given and carries Index i,
// so every member shares one name and one handler as the members of a control array do.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"

namespace qor::marrowby {

template <class T, int Count = 5>
class TabMembers {
 public:
  static constexpr int kCount = Count;

  // One member in each container, Index 1 to Count in order.
  template <class Pages>
  TabMembers(Pages&& Containers, const std::string& Name) {
    for (int i = 1; i <= kCount; ++i) {
      members_[i - 1] = std::make_unique<T>(Containers(i), Name);
      members_[i - 1]->SetIndex(i);
    }
  }

  // Member i; outside 1 to Count raises 340 as a control array does.
  T& operator()(int i) const {
    if (i < 1 || i > kCount) Raise(err::ElementDoesNotExist, members_[0]->Name(),
                                   "Control array element '" + std::to_string(i) + "' doesn't exist");
    return *members_[i - 1];
  }

  // Hands event of every member to handler(Index, arguments...).
  template <class C, class... A, class H>
  void Connect(Event<A...> C::*event, H handler) {
    std::function<void(int, A...)> fn(std::move(handler));
    for (int i = 1; i <= kCount; ++i)
      ((*members_[i - 1]).*event).Connect([fn, i](A... args) { fn(i, static_cast<A&&>(args)...); });
  }

 private:
  std::array<std::unique_ptr<T>, kCount> members_;
};

}  // namespace qor::marrowby
