#pragma once
// A step of the close-out main window that may fail: a failure is recorded in Err() and the
// window goes on with its next step, as a missing table or screen leaves part of the window
// empty. A modal window that nothing answers is no such step: it reaches the caller.

#include "Platform/Runtime/Error.h"

namespace qor::stavelin::closeoutwindows {

template <class F>
bool Step(F&& Body) {
  try {
    Body();
    Err().Clear();
    return true;
  } catch (const Error& e) {
    if (e.Number() == err::NoModalDriver) throw;
    Err().Set(e);
    return false;
  }
}

}  // namespace qor::stavelin::closeoutwindows
