// Quenby's answers to its title bar, its date picker and its dialogs: the week moves, the
// selection dialog's master data, and the confirmed selection that starts the grid.
#include <algorithm>
#include <cmath>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {

// A field of the selection's profile row, its column named in any letter case.
std::string RowField(QorWebRow& Row, const char* Column) {
  std::string value;
  TryStep([&] { value = Row.Field(Variant(Column)); });
  return value;
}

}  // namespace

void Quenby::PeriodChanged() {
  TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
  TryStep([] { EventLoop::Current().DoEvents(); });
  TryStep([&] { SRQDetail1.SetToday(CalTitle1.Today()); });
  TryStep([&] { DatePicker1.SetValue(Variant(CDate(Variant(CalTitle1.FirstDate())))); });
  TryStep([&] { SRQDetail1.CalHeaderText(CalTitle1.FirstDate(), CalTitle1.LastDate()); });
  TryStep([&] { SRQDetail1.RedrawControl(true); });
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
}

void Quenby::DateChosen() {
  TryStep([&] {
    CalTitle1.SetEnabled(true);
    SRQDetail1.SetEnabled(true);
    tbToolBar.SetEnabled(true);
  });
  Date picked{};
  if (!TryStep([&] { picked = CDate(DatePicker1.Value()); })) return;
  const Date sunday = modFormats::WeekStartDate(Date{std::floor(picked.serial)});
  if (ShortDateText(sunday) == CalTitle1.Today()) return;
  TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
  TryStep([] { EventLoop::Current().DoEvents(); });
  // The title bar's PeriodChanged moves the grid and the picker to the week.
  TryStep([&] { CalTitle1.SetToday(ShortDateText(sunday)); });
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
}

void Quenby::SelectionMasterData(std::shared_ptr<QorWebData>& Data) {
  BuildBusinessUnitIndex();
  Data = masterData_;
}

void Quenby::BuildBusinessUnitIndex() {
  businessUnits_.RemoveAll();
  auto table = masterData_->Table(Variant("BusinessUnit"));
  for (const auto& row : table->NewEnum()) {
    const std::string uid = row->Field(Variant("UID"));
    if (!businessUnits_.Exists(uid)) businessUnits_.Add(uid, row);
  }
}

void Quenby::ExpandSelection() {
  std::vector<std::string> units;
  auto add = [&](const std::string& uid) {
    if (!uid.empty() && std::find(units.begin(), units.end(), uid) == units.end()) units.push_back(uid);
  };
  for (const std::string& uid : Split(selectionList_, "|")) {
    const std::shared_ptr<QorWebRow>* row = businessUnits_.Find(uid);
    if (!row) continue;
    add(uid);
    for (const std::string& code : Split((*row)->Field(Variant("AuthorizationList")), "|")) add(code);
  }
  selectionList_ = Join(units, "|");
}

void Quenby::DisplayCalendar(const std::string& Mode, int32_t Member, const std::shared_ptr<QorWebRow>& ConfigRow) {
  int32_t failure = 0;
  auto step = [&](auto&& f) {
    if (!TryStep(f)) failure = Err().Number;
  };
  step([&] { controller_.reset(); });
  step([&] {
    filterWhat_ = static_cast<DisplayMode>(CLng(Variant(Mode)));
    memberKind_ = Member;
  });
  step([&] { SetCalendarSettings(); });
  step([&] {
    // A "ScheduledDate" that is not a number shows the current week.
    const std::string offset = ConfigRow ? RowField(*ConfigRow, "ScheduledDate") : std::string();
    const double days = IsNumeric(Variant(offset)) ? std::trunc(Val(offset)) : 0;
    const Date day{std::floor(context_->Now().serial) + days};
    CalTitle1.SetToday(ShortDateText(modFormats::WeekStartDate(day)));
  });
  step([&] {
    SRQDetail1.SetFilterWhat(filterWhat_);
    SRQDetail1.SetMember(memberKind_);
    SRQDetail1.SetToday(CalTitle1.FirstDate());
  });
  selectionProfileRow_ = ConfigRow;
  auto record = std::make_shared<CalParams>();
  step([&] {
    const std::string units = ConfigRow ? RowField(*ConfigRow, "BUID") : std::string();
    if (units.empty() || units[0] == '0' || units.size() == 1) {
      selectionList_ = buidUnionList_;
      return;
    }
    if (units[0] == '1') selectionList_ = units.substr(2);
    ExpandSelection();
    record->FilterBUID = "1|" + selectionList_;
  });
  step([&] {
    if (ConfigRow) {
      record->FilterRole = RowField(*ConfigRow, "Role");
      record->FilterKey1 = RowField(*ConfigRow, "Key1");
      record->FilterKey2 = RowField(*ConfigRow, "Key2");
    }
    filterBUID_ = record->FilterBUID;
    filterRole_ = record->FilterRole;
    filterKey1_ = record->FilterKey1;
    filterKey2_ = record->FilterKey2;
  });
  step([&] {
    std::shared_ptr<QorWebData> profile;
    if (profiles_->Count() > 0) profile = profiles_->Profile(Variant(int32_t{1}))->WebData();
    std::shared_ptr<QorWebData> phrases = masterData_;
    SRQDetail1.InitControl(capacitySearch_, controller_, timeOffController_, selectionList_, profile, 1, phrases,
                           record);
  });
  step([&] { SRQDetail1.Resize(); });
  if (failure != 0) {
    lastErrorNumber_ = failure;
    context_->Trace().Write("Quenby.DisplayCalendar: error " + std::to_string(failure));
  } else {
    TryStep([&] { Resize(); });
  }
}

}  // namespace qor::marrowby
