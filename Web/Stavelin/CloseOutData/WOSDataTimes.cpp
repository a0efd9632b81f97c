// WOSData: the event times of a close-out: the host's minute counts become date-times on the
// close-out's day, the times not reported are derived from the estimates and, when the business
// unit allows it, the actual times and durations on the screen are filled in beforehand.

#include <optional>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::SetField;

namespace {

using When = std::optional<Date>;

int32_t MinuteCount(const std::string& text) { return static_cast<int32_t>(closeout::WholeNumberOf(text)); }

bool NotReported(const std::string& text) { return text.empty() || text == "0"; }

// The base date plus a minute count as a time of day; nothing when the count is no time of day.
When At(const std::string& base, int32_t minutes) {
  When at;
  TryStep([&] { at = closeout::MinutesPast(base, minutes); });
  return at;
}

When Plus(const When& from, double minutes) {
  if (!from) return std::nullopt;
  When at;
  TryStep([&] { at = DateAdd("n", minutes, *from); });
  return at;
}

// A time that cannot be computed is written as the zero date-time.
std::string Text(const When& at) { return closeout::EventTimeText(at.value_or(Date{0})); }

bool PositiveNumber(const std::string& text) { return IsNumeric(Variant(text)) && Val(text) > 0; }

}  // namespace

void WOSData::calculateDateTime(const std::string& /*Kind: the computation is the same for all*/,
                                const IWOSFieldList& Fields, bool Prefill) {
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = WorkRow(); })) return;
  const std::string base = EffectiveScheduleDate(FieldOr(*row, "Scheduledate"));
  struct Actual {
    const char* column;
    std::string text;
    When value;
  };
  Actual actual[] = {{"ActENDateTime", {}, {}}, {"ActSTDateTime", {}, {}}, {"ActCPDateTime", {}, {}},
                     {"ActWUDateTime", {}, {}}};
  for (Actual& a : actual) a.text = FieldOr(*row, a.column);
  const std::string travel = FieldOr(*row, "EstTravelDuration");
  const When estStart = At(base, MinuteCount(FieldOr(*row, "EstSTDateTime")));
  const When estEnroute = Plus(estStart, -Val(travel));
  // Each reported time stands; one not reported follows the one before by its estimate.
  const std::string after[] = {"", travel, FieldOr(*row, "EstJobDuration"), FieldOr(*row, "EstWrapUpDuration")};
  When previous = estEnroute;
  for (size_t i = 0; i < std::size(actual); ++i) {
    Actual& a = actual[i];
    a.value = NotReported(a.text) ? (i == 0 ? estEnroute : Plus(previous, Val(after[i]))) : At(base, MinuteCount(a.text));
    previous = a.value;
  }

  TryStep([&] { SetField(*row, "EstSTDateTime", Text(estStart)); });
  for (const Actual& a : actual) {
    TryStep([&] {
      if (Fields.Exists(a.column) && Prefill) {
        SetField(*row, a.column, Text(a.value));
        AddChangedField(a.column);
      } else if (PositiveNumber(a.text)) {
        SetField(*row, a.column, Text(At(base, MinuteCount(a.text))));
      }
    });
  }
  constexpr const char* durations[][2] = {{"ActTravelDuration", "EstTravelDuration"},
                                          {"ActJobDuration", "EstJobDuration"},
                                          {"ActWrapUpDuration", "EstWrapUpDuration"}};
  for (const auto& d : durations) {
    TryStep([&] {
      const std::string estimate = FieldOr(*row, d[1]);
      if (!Fields.Exists(d[0]) || !Prefill || !row->Field(Variant(d[0])).empty()) return;
      if (!IsNumeric(Variant(estimate)) || Val(estimate) == 0) return;
      SetField(*row, d[0], estimate);
      AddChangedField(d[0]);
    });
  }
}

}  // namespace qor::stavelin
