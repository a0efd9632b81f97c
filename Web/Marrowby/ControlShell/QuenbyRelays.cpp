// Quenby's relays of the grid's requests to the host, the lock, the session time-out and the
// commit.
#include <algorithm>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/App.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {

constexpr const char* kTranslationTable = "TranslationTable";

std::shared_ptr<QorWebTable> KeptPhrases(QorWebData& data) {
  return data.Exists(kTranslationTable) ? data.Table(Variant(kTranslationTable)) : nullptr;
}

// An empty time-out reads as zero minutes.
bool TimeOutPassed(const std::string& lastActivity, const std::string& timeOut, const kit::ControlContext& context) {
  return modFormats::IsSessionTimedOut(lastActivity, timeOut.empty() ? "0" : timeOut, context);
}

}  // namespace

// --- lock and time-out ------------------------------------------------------------------------

void Quenby::LockControl() {
  lastErrorNumber_ = 0;
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
  DisableAll();
}

void Quenby::DisableAll() {
  for (const auto& button : tbToolBar.Buttons()) TryStep([&] { button->SetEnabled(false); });
  TryStep([&] { DatePicker1.SetEnabled(false); });
}

void Quenby::EnableToolbar(bool Enable) {
  for (const auto& button : tbToolBar.Buttons())
    TryStep([&] { button->SetEnabled(Enable || button->Key() == "Reload"); });
  TryStep([&] { DatePicker1.SetEnabled(Enable); });
}

bool Quenby::CheckTimeOut() {
  timedOut_ = TimeOutPassed(lastActivity_, timeOut_, *context_);
  bool flag = timedOut_;
  std::string last = lastActivity_;
  if (timedOut_) {
    AskTimeOut(last, flag);
  } else if (modFormats::IsOverFiveMinutes(lastActivity_, *context_)) {
    AskTimeOut(last, flag);
    lastActivity_ = modFormats::TimeOutText(context_->Now());
  }
  return timedOut_;
}

void Quenby::GridTimeOut(std::string& LastCheck, std::string& TimeOutText, bool& Flag) {
  if (timedOut_) {
    Flag = true;
    return;
  }
  timedOut_ = TimeOutPassed(lastActivity_, timeOut_, *context_);
  Flag = timedOut_;
  LastCheck = lastActivity_;
  TimeOutText = timeOut_;
  if (timedOut_) {
    AskTimeOut(LastCheck, Flag);
  } else if (modFormats::IsOverFiveMinutes(lastActivity_, *context_)) {
    AskTimeOut(LastCheck, Flag);
    lastActivity_ = modFormats::TimeOutText(context_->Now());
  }
}

void Quenby::AskTimeOut(std::string& LastCheck, bool& Flag) {
  CalParams record;
  events_.Raise("GetTimeOut", record);
  if (record.ResultXML.empty()) return;
  auto table = std::make_shared<QorWebTable>();
  bool loaded = TryStep([&] { table->LoadXMLString(record.ResultXML); });
  Variant data = loaded ? Variant(std::static_pointer_cast<Object>(table)) : Variant(record.ResultXML);
  if (!loaded || CheckError(data, "TimeOut")) {
    timedOut_ = true;
    SessionTimedOut();
  } else {
    std::string minutes;
    TryStep([&] { minutes = table->Row(1)->Field(Variant("TimeOut")); });
    if (!minutes.empty()) {
      timedOut_ = false;
      LastCheck = lastActivity_;
    } else {
      timedOut_ = true;
      lastErrorNumber_ = 0;
      SessionTimedOut();
    }
  }
  Flag = timedOut_;
}

// The report goes through the answer check as any error answer would: a table built by the
// web-data library, so whatever the phrase holds stays one description.
void Quenby::SessionTimedOut() {
  const std::string message = Phrase("msg-Timeout", "Session TimedOut");
  auto table = std::make_shared<QorWebTable>();
  TryStep([&] {
    table->InitializeNew("Error", "ErrorNumber,ErrorDescription");
    auto row = table->AddRow();
    row->SetField(Variant("ErrorNumber"), "-1");
    row->SetField(Variant("ErrorDescription"), message);
  });
  Variant data(std::static_pointer_cast<Object>(table));
  CheckError(data, "SetSessionInfo");
  if (lastErrorNumber_ != 0) {
    lastErrorNumber_ = 0;
    timedOut_ = true;
    TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
    DisableAll();
  }
}

// --- master data ------------------------------------------------------------------------------

void Quenby::RequestMasterData(const std::string& /*Unused*/, CalParams& Record) {
  const std::string tables = Record.TableNames.IsEmpty() ? std::string() : CStr(Record.TableNames);
  if (tables.empty()) return;
  Record.BUID = "#";
  Record.TableNames = Variant(tables);
  events_.Raise("GetMasterData", Record);
  if (Record.ResultXML.empty()) return;
  auto loaded = std::make_shared<QorWebData>();
  try {
    loaded->LoadXMLString(Record.ResultXML);
  } catch (const Error& e) {
    // The master data stays as it was; the unreadable answer is reported and locks.
    ReportBadAnswer(e, "GetMasterData");
    LockControl();
    return;
  }
  TryStep([&] {
    masterData_ = std::make_shared<QorWebData>();
    context_->SetMasterData(masterData_);
    Variant data(std::static_pointer_cast<Object>(loaded));
    if (!CheckError(data, "GetMasterData")) masterData_->LoadXMLString(Record.ResultXML);
  });
}

// Each table of a fresh answer gets its "_Copy" beside it; the copies themselves are never
// copied again.
void Quenby::CopyTables() {
  std::vector<std::shared_ptr<QorWebTable>> tables;
  for (const auto& table : masterData_->NewEnum())
    if (!table->Name().ends_with("_Copy") && table->Name() != kTranslationTable) tables.push_back(table);
  for (const auto& table : tables) {
    const std::string copyName = table->Name() + "_Copy";
    if (masterData_->Exists(copyName)) masterData_->RemoveTable(Variant(copyName));
    auto copy = table->Clone();
    copy->SetName(copyName);
    masterData_->InsertTable(copy);
  }
}

void Quenby::GridGetMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document) {
  StatusText("Status-GetMasterData", "Loading Data...");
  const std::shared_ptr<QorWebTable> phrases = KeptPhrases(*masterData_);
  const std::shared_ptr<QorWebData> before = masterData_;
  RequestMasterData("", Record);
  if (masterData_ != before) TryStep([&] { CopyTables(); });
  if (masterData_->Count() > 0) {
    if (!masterData_->Exists(kTranslationTable) && phrases) masterData_->InsertTable(phrases);
    Document = masterData_;
  } else {
    LockControl();
  }
}

void Quenby::GridPutMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document) {
  updateAccepted_ = false;
  const std::shared_ptr<QorWebTable> phrases = KeptPhrases(*masterData_);
  StatusText("Status-PutMasterData", "Updating Data...");
  events_.Raise("PutMasterData", Record);
  Variant answer(Record.ResultXML);
  if (CheckError(answer, "PutMasterData")) {
    if (lastErrorNumber_ != 0) LockControl();
    return;
  }
  if (Record.ResultXML.empty()) return;
  TryStep([&] {
    auto loaded = std::make_shared<QorWebData>();
    loaded->LoadXMLString(Record.ResultXML);
    const bool refused = loaded->Exists("MDMErrorResponse");
    Variant data(std::static_pointer_cast<Object>(loaded));
    masterData_ = std::make_shared<QorWebData>();
    context_->SetMasterData(masterData_);
    if (CheckError(data, "PutMasterData") && lastErrorNumber_ != 0) return LockControl();
    for (const auto& table : loaded->NewEnum())
      if (table->Name() != "MDMErrorResponse") masterData_->InsertTable(table);
    CopyTables();
    if (!masterData_->Exists(kTranslationTable) && phrases) masterData_->InsertTable(phrases);
    // A refused change set keeps the pending changes: the grid keeps its data.
    updateAccepted_ = !refused;
    if (updateAccepted_) Document = masterData_;
  });
}

void Quenby::GridPutPTOStatusChange(CalParams& Record) {
  StatusText("Status-PutMasterData", "Updating Data...");
  events_.Raise("PutPTOStatusChange", Record);
  StatusText("Status-Done", "Done");
}

// --- the selection and the commit ---------------------------------------------------------------

void Quenby::DoCommit(bool& bUnload) {
  if (controller_ && !timedOut_) {
    // The grid's InitControl replaces the controller; the committed store stays alive here.
    const std::shared_ptr<QIMController> committing = controller_;
    MasterDataController& store = committing->Enterprise();
    bool commit = true;
    if (store.GetCommitTableCount() >= 1 && bUnload) {
      frmRW.SetEnabled(false);
      const int answer = ConfigGlobals::ShowKindMessage(
          Parent(), Phrase("msg-SaveOnExit", "Do you want to save changes to Marrowby?"), forms::App::Title(), "Save");
      frmRW.SetEnabled(true);
      commit = answer == forms::vbYes;
    }
    std::shared_ptr<QorWebData> changes;
    if (commit) changes = store.UpdateMasterTable();
    if (changes) {
      TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
      auto record = std::make_shared<CalParams>();
      record->BUID = "#";
      record->Action = CStr(changes->Tag());
      record->TableNames = Variant(globals_->BuildMasterTableList());
      record->FieldList = globals_->BuildMasterFieldList();
      record->ResultXML = changes->XML();
      record->FilterBUID = filterBUID_;
      record->FilterRole = filterRole_;
      record->FilterKey1 = filterKey1_;
      record->FilterKey2 = filterKey2_;
      SRQDetail1.PutMasterData(record);
      updateAccepted_ = false;
      TryStep([&] {
        SRQDetail1.SetMember(memberKind_);
        SRQDetail1.SetmbUnloadMe(bUnload);
        std::string units = controller_->BUIDListFilter().empty() ? selectionList_ : controller_->BUIDListFilter();
        std::shared_ptr<QorWebData> profile;
        if (profiles_->Count() > 0) profile = profiles_->Profile(Variant(int32_t{1}))->WebData();
        std::shared_ptr<QorWebData> noPhrases;
        SRQDetail1.InitControl(capacitySearch_, controller_, timeOffController_, units, profile, 0, noPhrases, record);
      });
      if (updateAccepted_) {
        store.CommitAccepted();
        StatusText("Status-Done", "Done");
      } else {
        TryStep([&] {
          forms::MsgBox(Phrase("msg-CommitKept", "The changes were not saved. They are kept for the next commit."),
                 forms::vbOKOnly | forms::vbExclamation, forms::App::Title());
        });
      }
      TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
    }
  }
  if (bUnload) ReleaseData();
}

void Quenby::ReleaseData() {
  masterData_ = std::make_shared<QorWebData>();
  profiles_ = std::make_shared<QorWebProfiles>();
  if (globals_) globals_->SetCalendarFrame(nullptr);
}

// --- layout -------------------------------------------------------------------------------------

void Quenby::Resize() {
  TryStep([&] {
    const double w = ScaleWidth(), h = ScaleHeight();
    frmRW.Move(0, 0, w, h);
    tbToolBar.SetWidth(w);
    CalTitle1.SetTop(tbToolBar.Height());
    DatePicker1.SetTop(CalTitle1.Top());
    SRQDetail1.Move(0, CalTitle1.Top() + CalTitle1.Height(), w, SRQDetail1.Height());
    // The window name stands on the title bar's line, to its right.
    lblDisplay.Move(lblDisplay.Left(), CalTitle1.Top() + 60, lblDisplay.Width(), 255);
    if (CalTitle1.Width() < SRQDetail1.Width()) {
      lblDisplay.SetWidth(std::max(0.0, SRQDetail1.Width() - CalTitle1.Width() - 50));
      lblDisplay.SetLeft(CalTitle1.Left() + CalTitle1.Width() + 50);
    }
    if (SRQDetail1.Height() < 100) {
      SRQDetail1.SetHeight(100);
    } else {
      TryStep([&] { SRQDetail1.SetHeight(h - SRQDetail1.Top()); });
    }
  });
}

void Quenby::PrintCalendar() {
  try {
    SRQDetail1.PrintFile(lblDisplay, *this);
  } catch (const Error& e) {
    forms::MsgBox(e.Description(), forms::vbOKOnly);
  }
}

}  // namespace qor::marrowby
