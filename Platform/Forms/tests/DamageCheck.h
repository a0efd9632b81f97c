#pragma once
// Shared by the damage tests: a setter applied twice must damage what it changes the
// first time and nothing the second (unless its value changes again each time).

#include <gtest/gtest.h>

#include <functional>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::forms::test {

inline void ExpectDamageOnlyOnChange(EventLoop& loop, Control& window, const std::function<void()>& set,
                                     const std::function<gfx::Rect()>& damaged, bool changesAgain = false) {
  loop.DoEvents();
  window.TakeDamage();
  for (int round = 0; round < 2; ++round) {
    set();
    loop.DoEvents();
    const gfx::Rect damage = window.TakeDamage();
    const gfx::Rect want = round == 0 || changesAgain ? damaged() : gfx::Rect{};
    if (want.IsEmpty()) EXPECT_EQ(damage, gfx::Rect{}) << "round " << round;
    else EXPECT_EQ(damage.Union(want), damage) << "round " << round;
  }
}

}  // namespace qor::forms::test
