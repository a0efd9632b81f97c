/*
 * Lets the user choose what a capacity report covers and opens the report window with that choice.
 * The owner supplies the units, controller and event handlers before loading; loading then fetches
 * the profile, fills the lists and restores the saved choices. The option handlers keep the
 * current grouping and report kind in the frame tags, which submitting reads back. Submitting
 * validates, saves to the profile row and shows the report modally. A shared pending flag links
 * changes in the lists and calendar to the next mouse release or button focus.
 */
#include "Web/Marrowby/CapacityPlanning/frmReport.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {

// Ties a pick list to its profile column, its master table and the message shown when nothing is
// chosen. MessageKey finds the translation, with Message as the fallback.
struct ListInfo {
  const char* Column;  // of the profile table
  const char* Table;   // the master table listed (none for the business units)
  const char* Id;
  const char* Message;
  const char* MessageKey;
};

// The order must match the indexes of lstTechs, because loading, validating and saving all use the
// same number for both. Entry 0 has no table, since CreateTblBUID fills that list itself.
constexpr ListInfo kLists[5] = {
    {"ReportBUID", "", "", "Please select Business Unit.", "frmReport-SelectBU"},
    {"QuotaArea", "QuotaArea", "quotaarea", "Please select Capacity Area.", "frmReport-SelectQA"},
    {"TimeSlot", "TimeSlot", "timeslot", "Please select Time Slot.", "frmReport-SelectTS"},
    {"QuotaGroup", "QuotaGroup", "quotagroup", "Please select Capacity Group.", "frmReport-SelectQG"},
    {"QuotaSource", "QuotaSource", "quotasource", "Please select Capacity Slot.", "frmReport-SelectQS"},
};

}  // namespace

frmReport::frmReport() : Form("frmReport", "frmReport") {
  for (int i = 0; i < 5; ++i) {
    lstTechs[static_cast<size_t>(i)].SetIndex(i);
    lstTechs[static_cast<size_t>(i)].SetMultiSelect(true);
    // Only marks the change. The next mouse release over an option, or focus on a button, acts on
    // it.
    lstTechs[static_cast<size_t>(i)].SelectionChanged.Connect([this] { mPendingClick = true; });
  }
  // Options are numbered from 1, while their arrays start at 0; the accessor functions subtract
  // the 1.
  for (int i = 1; i <= 2; ++i) {
    GroupByOption(i).SetIndex(i);
    GroupByOption(i).Click.Connect([this, i] { optGroupBy_Click(i); });
    ReportByOption(i).SetIndex(i);
    ReportByOption(i).Click.Connect([this, i] { optReportBy_Click(i); });
    // With a change pending, releasing the mouse over an option runs its action.
    GroupByOption(i).MouseUp.Connect([this, i](int, int, float, float) {
      if (!mPendingClick) return;
      mPendingClick = false;
      optGroupBy_Click(i);
    });
    ReportByOption(i).MouseUp.Connect([this, i](int, int, float, float) {
      if (!mPendingClick) return;
      mPendingClick = false;
      optReportBy_Click(i);
    });
  }
  MyCal.SelChange.Connect([this](Date, Date, bool&) { mPendingClick = true; });
  cmdSubmit.Click.Connect([this] { cmdSubmit_Click(); });
  cmdClose.Click.Connect([this] { cmdClose_Click(); });
  // The click handler clears the flag before anything else, so focus returning after a message box
  // does not submit a second time.
  cmdSubmit.GotFocus.Connect([this] {
    if (mPendingClick) cmdSubmit_Click();
  });
  cmdClose.GotFocus.Connect([this] {
    if (mPendingClick) cmdClose_Click();
  });
  Load.Connect([this] { Form_Load(); });
  Unload.Connect([this](int&) {
    mController = nullptr;
    mProfileData.reset();
    mProfileRow.reset();
    mBUDictionary.reset();
  });

  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  L::SetClientSizePx(*this, 790, 470);
  // The last two lists share one place, and optReportBy_Click shows just one of them.
  constexpr int kListPlaces[5][2] = {{8, 8}, {268, 8}, {8, 218}, {268, 218}, {268, 218}};  // slots over groups
  for (size_t i = 0; i < lstTechs.size(); ++i) L::PlacePx(lstTechs[i], kListPlaces[i][0], kListPlaces[i][1], 250, 200);
  L::PlacePx(MyCal, 530, 8, 250, 170);
  L::PlacePx(Frame1, 530, 190, 250, 60);
  L::PlacePx(GroupByOption(1), 10, 20, 115, 22);
  L::PlacePx(GroupByOption(2), 128, 20, 115, 22);
  L::PlacePx(Frame2, 530, 260, 250, 60);
  L::PlacePx(ReportByOption(1), 10, 20, 115, 22);
  L::PlacePx(ReportByOption(2), 128, 20, 115, 22);
  L::PlacePx(cmdSubmit, 610, 434, 80, 26);
  L::PlacePx(cmdClose, 700, 434, 80, 26);
}

frmReport::~frmReport() = default;

// CreateTblBUID splits on commas, so the separator has to be changed here first.
void frmReport::SetBUIDList(const std::string& List) { mBUIDList = Replace(List, "|", ","); }

std::string frmReport::Phrase(const std::string& Key, const std::string& Default) const {
  return mTranslate ? mTranslate->Phrase(Key, Default) : Default;
}

// Cuts the time of day from the serial date, so 45000.75 becomes 45000. The controller's clock is
// preferred over the local one when there is a controller.
Date frmReport::Today() const {
  const Date now = mController ? mController->Globals().Context().Now() : Clock::Now();
  return Date{static_cast<double>(static_cast<int64_t>(now.serial))};
}

// Both sides are cut to whole days before subtracting: 45003 seen from 45000 gives 3, and an
// earlier day gives a negative number.
int32_t frmReport::DaysFromToday(Date Day) const {
  return static_cast<int32_t>(static_cast<int64_t>(Day.serial) - static_cast<int64_t>(Today().serial));
}

// The order matters: GetConfig delivers the profile and the unit rows, the next step makes sure
// mProfileRow exists, and the later steps read from it.
void frmReport::Form_Load() {
  TryStep([&] { DisplayCalendar(); });
  TryStep([&] { SetCaptions(); });
  TryStep([&] { GetConfig.Raise(mProfileData, mBUDictionary); });
  TryStep([&] {
    if (!mProfileData) mProfileData = std::make_shared<QorWebData>();
    if (mProfileData->Exists(kProfileTable) && mProfileData->Table(Variant(kProfileTable))->Count() > 0) {
      mProfileRow = mProfileData->Table(Variant(kProfileTable))->Row(1);
      return;
    }
    // Reached when the table is missing or has no rows. An empty table is removed before the new
    // one of the same name goes in. The default date offsets of 0 make the range today only.
    auto table = std::make_shared<QorWebTable>();
    table->InitializeNew(kProfileTable, kProfileColumns);
    table->AddRow(Variant(kProfileDefaults));
    if (mProfileData->Exists(kProfileTable)) mProfileData->RemoveTable(Variant(kProfileTable));
    mProfileData->InsertTable(table);
    mProfileRow = table->Row(1);
  });
  TryStep([&] { CreateTblBUID(); });
  TryStep([&] { ApplyProfile(); });
  TryStep([&] {
    const int32_t groupBy = static_cast<int32_t>(Val(mProfileRow->Field(Variant("SelectGroupBy"))));
    const int32_t reportBy = static_cast<int32_t>(Val(mProfileRow->Field(Variant("SelectReportBy"))));
    // Other stored values are ignored, since the number becomes an array index. The handler is
    // called directly because it sets the tag that cmdSubmit_Click reads.
    if (groupBy == 1 || groupBy == 2) {
      GroupByOption(groupBy).SetValue(true);
      optGroupBy_Click(groupBy);
    }
    if (reportBy == 1 || reportBy == 2) {
      ReportByOption(reportBy).SetValue(true);
      optReportBy_Click(reportBy);
    }
  });
  TryStep([&] {
    const Date today = Today();
    // Stored dates are offsets from today: with today 15 March, -7 restores 8 March.
    const Date first = DateAdd("d", Val(mProfileRow->Field(Variant("StartDate"))), today);
    const Date last = DateAdd("d", Val(mProfileRow->Field(Variant("EndDate"))), today);
    MyCal.SetSelStart(Variant(modFormats::FormatIsoDate(first)));
    MyCal.SetSelEnd(Variant(modFormats::FormatIsoDate(last)));
  });
  // Restoring the lists and the calendar may have marked a change. Clearing the flag last keeps
  // the first focus on a button from submitting.
  mPendingClick = false;
}

void frmReport::DisplayCalendar() {
  MyCal.SetTitleBackColor(0xFF0000);
  MyCal.SetTitleForeColor(0xFFFFFF);
  MyCal.SetMonthBackColor(0x8000000F);
  MyCal.SetMultiSelect(true);
  MyCal.SetMaxSelCount(366);
  // In 2024 this allows 1 January 2018 to 31 December 2030.
  const int32_t year = Year(Today());
  MyCal.SetMinDate(Variant(DateSerial(year - 6, 1, 1)));
  MyCal.SetMaxDate(Variant(DateSerial(year + 6, 12, 31)));
}

void frmReport::SetCaptions() {
  SetCaption(Phrase("frmReport-Caption", "Capacity Report Selection"));
  for (size_t i = 0; i < lstTechs.size(); ++i) {
    if (mTranslate) TryStep([&] { lstTechs[i].SetButtons(*mTranslate); });
    lstTechs[i].SetCaption(Phrase("frmReport-lstTechs" + std::to_string(i), ""));
  }
  cmdClose.SetCaption(Phrase("Close", "Close"));
  cmdSubmit.SetCaption(Phrase("OK", "OK"));
  Frame1.SetCaption(Phrase("frmReport-GroupBy", "GroupBy"));
  Frame2.SetCaption(Phrase("frmReport-ReportBy", "ReportBy"));
  // The options borrow the captions of the lists they stand for, so the lists must be captioned
  // first.
  GroupByOption(1).SetCaption(lstTechs[0].Caption());
  GroupByOption(2).SetCaption(lstTechs[1].Caption());
  ReportByOption(1).SetCaption(lstTechs[3].Caption());
  ReportByOption(2).SetCaption(lstTechs[4].Caption());
}

// Builds a two-column table of the units found in the dictionary and loads it into the first list.
// Along the way it collects their codes with a leading bar each, ready to be used as a selection.
void frmReport::CreateTblBUID() {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("BUIDTable", "code,desc");
  mBUIDsFound.clear();
  for (const std::string& id : Split(mBUIDList, ",")) {
    const auto* row = mBUDictionary ? mBUDictionary->Find(id) : nullptr;
    if (!row || !*row) continue;  // a unit the master data lacks is left out
    const std::string uid = (*row)->Field(Variant("UID"));
    auto added = table->AddRow();
    added->SetField(Variant("code"), uid);
    added->SetField(Variant("desc"), (*row)->Field(Variant("BusinessUnitDesc")));
    mBUIDsFound += "|" + uid;
  }
  lstTechs[0].LoadList(*table, 1, 2);
  const bool filtered = mController && !mController->SelectedBUIDs.empty();
  // The saved choice is used only when the controller has selected units. Otherwise each unit
  // found is selected: A and B give 1|A|B.
  lstTechs[0].Setselected(filtered ? mProfileRow->Field(Variant("ReportBUID")) : "1" + mBUIDsFound);
}

void frmReport::ApplyProfile() {
  for (size_t i = 1; i < lstTechs.size(); ++i) {
    TryStep([&] {
      lstTechs[i].SetConfigID(kLists[i].Id);
      lstTechs[i].SetConfigTable(kLists[i].Table);
      if (mController) lstTechs[i].LoadList(*mController->Enterprise().Table(kLists[i].Table), 1, 2);
      // The fallback 0 is a value that ValidateSelection treats as no selection.
      const std::string selection = ConfigGlobals::GetFieldDefault(*mProfileRow, kLists[i].Column, "0");
      lstTechs[i].Setselected(selection);
    });
  }
}

void frmReport::optGroupBy_Click(int Index) {
  GroupByOption(Index).SetValue(true);
  Frame1.SetTag(std::to_string(Index));
}

// Switches between the two lists that share a place and records the report kind in the tag.
void frmReport::optReportBy_Click(int Index) {
  ReportByOption(Index).SetValue(true);
  lstTechs[3].SetVisible(Index == 1);
  lstTechs[4].SetVisible(Index == 2);
  Frame2.SetTag(std::to_string(Index));
}

// A usable selection is a 1 followed by the codes, each after a bar. An empty text, one starting
// with 0, or a lone 1 holds no codes and brings up the message. Mid counts from 1, so starting at
// 3 drops the prefix: 1|A|B becomes A|B.
bool frmReport::ValidateSelection(int Index, std::string& Codes, std::string& Descs) {
  const kit::Picker& list = lstTechs[static_cast<size_t>(Index)];
  const std::string selection = list.selected();
  if (selection.empty() || selection[0] == '0' || selection == "1") {
    forms::MsgBox(Phrase(kLists[Index].MessageKey, kLists[Index].Message), forms::vbOKOnly);
    return false;
  }
  Codes = Mid(selection, 3);
  Descs = Mid(list.selectedDesc(), 3);
  return true;
}

void frmReport::cmdSubmit_Click() {
  mPendingClick = false;
  bool cancel = false;
  // The owner may set the flag to say that time is up; the dialog then closes without saving or
  // reporting.
  TimeOut.Raise(cancel);
  if (cancel) {
    forms::Unload(*this);
    return;
  }
  mGroupBy = static_cast<int32_t>(Val(Frame1.Tag()));
  mReportBy = static_cast<int32_t>(Val(Frame2.Tag()));
  std::string qaCodes, qaDescs, buCodes, buDescs, qgCodes, qgDescs, tsCodes, tsDescs;
  // Checking stops at the first list without a selection, so the user sees one message at a time.
  // Only the capacity list that fits the report kind is checked.
  if (!ValidateSelection(1, qaCodes, qaDescs) || !ValidateSelection(0, buCodes, buDescs)) return;
  if (mReportBy == 1 && !ValidateSelection(3, qgCodes, qgDescs)) return;
  if (mReportBy == 2 && !ValidateSelection(4, qgCodes, qgDescs)) return;
  if (!ValidateSelection(2, tsCodes, tsDescs)) return;
  // Runs after validation, so an incomplete choice is not saved, and after mGroupBy and mReportBy
  // are set, because it writes them.
  PutConfig();
  RebuildUserTree();
  const std::string start = modFormats::FormatIsoDate(MyCal.SelStart());
  // Both end days count: 1 to 7 March gives 7, and a single day gives 1. The calendar's limit of
  // 366 days fits the 16-bit type.
  const auto days = static_cast<int16_t>(static_cast<int64_t>(MyCal.SelEnd().serial) -
                                         static_cast<int64_t>(MyCal.SelStart().serial) + 1);
  mPendingClick = false;
  frmRptOut report;
  report.SetTranslate(mTranslate);
  // Must come before Show, because the report window reads these values while loading.
  report.SetParms(mController, Split(qaCodes, "|"), mGroupBy, mReportBy, mBUIDList, tsCodes, tsDescs, qaCodes, qaDescs,
                  buCodes, buDescs, qgCodes, qgDescs, start, days);
  report.Show(forms::vbModal, this);
  // The window is a local object, so it is unloaded here if it is still loaded when the modal call
  // returns.
  if (report.Loaded()) forms::Unload(report);
  mIsRefresh = true;
}

// Selections are stored with their prefix, so they can go straight back into Setselected. Dates
// are stored as offsets, so a saved 0 and 6 means today and the six days after it whenever the
// dialog is opened.
void frmReport::PutConfig() {
  for (size_t i = 0; i < lstTechs.size(); ++i)
    mProfileRow->SetField(Variant(kLists[i].Column), lstTechs[i].selected());
  mProfileRow->SetField(Variant("SelectGroupBy"), std::to_string(mGroupBy));
  mProfileRow->SetField(Variant("SelectReportBy"), std::to_string(mReportBy));
  mProfileRow->SetField(Variant("StartDate"), std::to_string(DaysFromToday(MyCal.SelStart())));
  mProfileRow->SetField(Variant("EndDate"), std::to_string(DaysFromToday(MyCal.SelEnd())));
}

void frmReport::RebuildUserTree() {
  if (mController) UserSearch::RebuildUserTree(*mController);
}

void frmReport::cmdClose_Click() {
  mPendingClick = false;
  // The event is raised for the owner's sake; its answer changes nothing, since the dialog closes
  // either way.
  bool cancel = false;
  TimeOut.Raise(cancel);
  forms::Unload(*this);
}

}  // namespace qor::marrowby
