// WOSValidate: the check before submit, its order and the first two families of checks
// (required fields on list screens; event times and durations).
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutConfig/Internal/SubmitCall.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

WOSValidate::WOSValidate(std::shared_ptr<const kit::ControlContext> Context) : context_(std::move(Context)) {}

void WOSValidate::Initialize(std::shared_ptr<const kit::Translate> Translator) { translator_ = std::move(Translator); }

// Before Initialize, or after it was given null, an empty translator takes the call, so callers
// need not test translator_ themselves.
std::string WOSValidate::Phrase(const std::string& Code, const std::string& Default,
                                const std::vector<Variant>& Values) const {
  static const kit::Translate kNoPhrases;
  return (translator_ ? *translator_ : kNoPhrases).Phrase(Code, Default, Values);
}

bool WOSValidate::AskYes(const std::string& Prompt) const {
  return forms::MsgBox(Prompt, forms::vbYesNo + forms::vbApplicationModal, Phrase("AGV-Confirm", "Confirm")) ==
         forms::vbYes;
}

bool WOSValidate::ValidateBeforeSubmit(IWOSMainWindow& /*Window*/, const WOSActivityList& Activities,
                                       std::shared_ptr<WOSActivity>& FailedActivity, std::string& Message,
                                       const std::string& Kind, const WOSCodeTexts& RuleFlds, bool& Answered) {
  // Works on copies of the caller's FailedActivity and Message, which finish writes back on each
  // way out. Answered is only raised to true, never reset, so the caller must pass it in as false.
  Submit call{Activities, Kind, RuleFlds};
  call.failed = FailedActivity;
  call.message = Message;
  const auto finish = [&] {
    FailedActivity = call.failed;
    Message = call.message;
    if (call.answered) Answered = true;
    return call.result;
  };

  // The work order is row 1 of "WO" of the first activity's close-out data.
  call.Run(nullptr, [&] {
    const auto& first = Activities.item(Variant(1));
    if (!first->data()) Raise(err::ObjectVariableNotSet, "WOSValidate.ValidateBeforeSubmit");
    const auto wo = first->data()->GetTable("WO");
    if (!wo) Raise(err::ObjectRequired, "WOSValidate.ValidateBeforeSubmit");
    call.order = wo->Row(1);
  });
  // RequiredFields and EventTimes read their values from call.order, so a work order that cannot
  // be read ends the whole check here.
  if (call.result) return finish();

  // Must come before EventTimes: it sets call.relief while walking the activities, and EventTimes
  // drops the wrap-up order check and the missing-duration checks on it.
  RequiredFields(call);
  if (call.result) return finish();
  call.Run("EventTimes", [&] { EventTimes(call); });
  call.Run("Survey", [&] { SurveyAnswers(call); });
  if (Kind == "CP" || Kind == "XO") call.Run("SignalMeasureList", [&] { SignalMeasures(call); });
  call.Run("JobTaskList", [&] { JobTasks(call); });
  // The remaining checks, which may ask questions or change equipment rows, are for "CP" alone.
  if (Kind != "CP") return finish();
  call.Run("TasksList", [&] { TasksToConfirm(call); });
  // These pass their own failing statements over; a question that cannot be asked still ends
  // in a finding.
  call.Run("EquipmentList", [&] { EquipmentToConfirm(call); });
  call.Run("EquipmentList", [&] { EquipmentToDelete(call); });
  call.Run("MaterialList", [&] { MaterialRanges(call); });
  return finish();
}

// Each value is read from the work-order row by the field's DBField, not from the screen's own
// table; the screen only supplies which fields to look at. Stops at the first finding, which names
// the field's label.
void WOSValidate::RequiredFields(Submit& Call) const {
  for (const auto& activity : Call.activities) {
    std::shared_ptr<WOSScreen> screen;
    TryStep([&] { screen = activity->ListScreen(); });
    if (!screen) continue;
    // The event-time list of "ND" and "XO" close-outs relieves it and every later activity.
    if (UCase(screen->Name()) == "NDXOEVENTTIMES") Call.relief = true;
    if (screen->Category() != 1 || screen->ReadOnly() || !screen->fields()) continue;
    for (const auto& field : *screen->fields()) {
      // Marked on the screen's field or listed among the configuration's rule fields; either is
      // enough.
      const bool required = field->Required() || Call.ruleFlds.Exists(field->Name());
      std::string value;
      const bool read = TryStep([&] { value = Call.order->Field(Variant(field->DBField())); });
      if (!required || (read && !value.empty())) continue;
      if (!read) break;  // this screen cannot be read: the next activity
      // Under relief a blank field is let through unless it is ActCPDateTime.
      if (Call.relief && field->Name() != "ActCPDateTime") continue;
      Call.Finding(activity, Phrase("WOS-Required", field->Label() + " Required", {Variant(field->Label())}));
      return;
    }
  }
}

namespace {

using closeout::PlainNumber;

// Positive when To is the later: 10:00 to 10:15 gives 900.
int64_t Seconds(const std::string& From, const std::string& To) {
  return DateDiff("s", CDate(Variant(From)), CDate(Variant(To)));
}

}  // namespace

// Checks the order first, enroute to start to complete to wrap-up, and the durations only when the
// order held, so at most one message results. Blank times are left out of the comparisons.
void WOSValidate::EventTimes(Submit& Call) const {
  const auto value = [&](const char* column) { return Call.order->Field(Variant(column)); };
  const std::string en = value("ActENDateTime"), st = value("ActSTDateTime"), cp = value("ActCPDateTime");
  const std::string wu = value("ActWUDateTime");
  std::string message;
  const auto invalid = [&](const char* labelKey, const char* label, const std::string& text) {
    message = Phrase("WOS-Invalid", text, {Variant(Phrase(labelKey, label))});
  };

  if (en > st && !st.empty()) {
    invalid("WOS-ActENDateTime", "Enroute Date Time", "Invalid Enroute Date Time");
  } else {
    // Holds the latest filled-in time so far, so a blank one in between does not break the chain:
    // enroute 9:00, no start and complete 8:30 still fails the complete check.
    Date reference{0};
    if (!en.empty()) reference = CDate(Variant(en));
    if (!st.empty() && CDate(Variant(st)) < reference) {
      invalid("WOS-ActSTTime", "Start Date Time", "Invalid Start Date Time");
    } else {
      if (!st.empty()) reference = CDate(Variant(st));
      if (!cp.empty() && CDate(Variant(cp)) < reference) {
        // The phrase's label follows the kind, while the default text is built from the kind
        // itself, such as "Invalid CP Date Time".
        const std::string key = Call.kind == "CP"   ? "WOS-ActCPDateTime"
                                : Call.kind == "ND" ? "WOS-NDDateTime"
                                                    : "WOS-XODateTime";
        message = Phrase("WOS-Invalid", "Invalid " + Call.kind + " Date Time", {Variant(Phrase(key, "Complete Date Time"))});
      } else {
        if (!cp.empty()) reference = CDate(Variant(cp));
        if (!Call.relief && !wu.empty() && CDate(Variant(wu)) < reference)
          invalid("WOS-ActWUDateTime", "Wrapup Date Time", "Invalid Wrapup Date Time");
      }
    }
  }

  if (message.empty()) {
    // Durations are in minutes and the gaps in seconds: travel 15 between 10:00 and 10:15 is 900
    // against 900 and passes, 16 gives 960 and fails.
    const std::string travel = value("ActTravelDuration"), job = value("ActJobDuration");
    const std::string wrapup = value("ActWrapupDuration");
    if (travel.empty() && !Call.relief) {
      message = Phrase("WOS-Error3", "Enter Travel Duration");
    } else if (job.empty() && !Call.relief) {
      message = Phrase("WOS-Error4", "Enter Job Duration");
    } else if (!en.empty() && !st.empty() && !travel.empty() && PlainNumber(travel) * 60 > Seconds(en, st)) {
      message = Phrase("WOS-Error14", "Invalid Travel Duration");
    } else if (!st.empty() && !cp.empty() && !job.empty() && [&] {
                 // The job may exceed the measured time by up to 30 seconds.
                 const double seconds = RoundHalfEven(PlainNumber(job) * 60);
                 const auto measured = static_cast<double>(Seconds(st, cp));
                 // With 900 measured seconds, a job of 15.5 minutes is 930 and passes, since 930 -
                 // 30 is not above 900; 15.6 is 936 and fails.
                 return seconds > measured && seconds - 30 > measured;
               }()) {
      message = Phrase("WOS-Error15", "Invalid Job Duration");
    } else if (!cp.empty() && !wu.empty() && !wrapup.empty() && PlainNumber(wrapup) * 60 > Seconds(cp, wu)) {
      message = Phrase("WOS-Error16", "Invalid Wrap-Up Duration");
    }
  }
  // The times belong to the work order, so the activity is looked up only here, to tell which list
  // the finding points at.
  if (!message.empty()) Call.Finding(Call.Activity("EventTimes"), message);
}

}  // namespace qor::stavelin
