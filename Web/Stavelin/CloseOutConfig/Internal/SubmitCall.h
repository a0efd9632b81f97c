#pragma once
// One call of WOSValidate::ValidateBeforeSubmit: its inputs, its outcome so far and how a step
// that fails becomes a finding.

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"

namespace qor::stavelin {

namespace closeout {
// A number as the close-out data stores it ("." the decimal point, blanks around); anything
// else raises 13.
inline double PlainNumber(const std::string& Text) {
  double value = 0;
  if (!TryPlainDecimal(Trim(Text), value)) Raise(err::TypeMismatch, "WOSValidate");
  return value;
}
}  // namespace closeout

struct WOSValidate::Submit {
  const WOSActivityList& activities;
  const std::string& kind;
  const WOSCodeTexts& ruleFlds;
  bool result = false;
  std::shared_ptr<WOSActivity> failed{};
  std::string message{};
  bool answered = false;
  bool relief = false;  // the event-time relief of "ND" and "XO" close-outs
  std::shared_ptr<QorWebRow> order{};

  // The activity of the name; null when the configuration has none.
  std::shared_ptr<WOSActivity> Activity(const char* Name) const {
    return activities.Exists(Variant(Name)) ? activities.item(Variant(Name)) : nullptr;
  }
  void Finding(const std::shared_ptr<WOSActivity>& Activity, std::string Message) {
    result = true;
    failed = Activity;
    message = std::move(Message);
  }
  // The dispatcher answered No: the list is shown without a message.
  void Declined(const std::shared_ptr<WOSActivity>& Activity) {
    result = true;
    answered = true;
    failed = Activity;
  }
  // Runs a step; its failure is a finding with the failure's text, on the step's activity (the
  // first activity when the configuration lacks it).
  template <class F>
  void Run(const char* ActivityName, F&& Step) {
    try {
      Step();
    } catch (const Error& e) {
      Err().Set(e);
      auto activity = ActivityName ? Activity(ActivityName) : nullptr;
      if (!activity && activities.Exists(Variant(1))) activity = activities.item(Variant(1));
      Finding(activity, e.Description());
    }
  }
};

}  // namespace qor::stavelin
