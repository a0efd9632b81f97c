#pragma once
// FSR::AskEach, the walk over a route's entities, for every source of FSR that walks the route
// (a template member: each source instantiates it with its own question).

#include "Web/Stavelin/Model/FSR.h"

namespace qor::stavelin {

template <class Ask>
void FSR::AskEach(Ask&& ask) {
  IRouteEntity* e = first_.get();
  RouteEntityRef held;
  if (e && !AnswersQuietly(*e)) held = first_;
  while (e) {
    if (!ask(e)) return;
    IRouteEntity* next = e->RouteNextPeek();
    if (held || (next && !AnswersQuietly(*next))) {
      // The next is held before the one asked goes; held no longer once it answers quietly and
      // the route holds it.
      held = e->routeNext_.lock();
      next = held.get();
      if (next && next->holder_ == &owned_ && AnswersQuietly(*next)) held.reset();
    }
    e = next;
  }
}

}  // namespace qor::stavelin
