// Quenby's start: the session, the phrases, the profiles, the calendar selection and the
// toolbar shaped by the session's privileges.
#include <array>
#include <string_view>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/PickerFormat.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarSelection/frmFilter.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {


// The session's codes upper-cased, each once.
std::vector<std::string> SessionCodes(const std::string& list) {
  std::vector<std::string> codes;
  for (const std::string& code : Split(list, "|")) {
    std::string upper = UCase(code);
    if (std::find(codes.begin(), codes.end(), upper) == codes.end()) codes.push_back(std::move(upper));
  }
  return codes;
}

}  // namespace

void Quenby::ResetControl() {
  TryStep([&] { SRQDetail1.SetToday(CalTitle1.FirstDate()); });
  TryStep([] { EventLoop::Current().DoEvents(); });
  TryStep([&] {
    CalParams session;
    events_.Raise("GetSessionInfo", session);
    SetSessionInfo(session.ResultXML);
  });
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
  TryStep([&] { LoadTranslation(); });
  if (lastErrorNumber_ != 0) return LockControl();
  TryStep([&] { LoadProfiles(); });
  if (lastErrorNumber_ != 0) return LockControl();
  globals_->SetSelectionMade(true);
  frmFilter& dialog = SelectionDialog();
  TryStep([&] { RaiseStatus(""); });
  TryStep([&] { SetCalendarSettings(); });
  TryStep([&] {
    CalTitle1.SetTranslate(translator_);
    CalTitle1.ResetControl();
  });
  const bool handed = TryStep([&] {
    dialog.SetBUIDList(buidUnionList_);
    dialog.SetPrivilegeList(privilegeList_);
    dialog.SetUID(userUIDText_);
    dialog.SetBUIDPermissionList(buidPermissionList_);
    dialog.SetMasterData(masterData_);
  });
  if (!handed) {
    context_->Trace().Write("Quenby.ResetControl: the selection dialog refused its data: " + Err().Description);
    return LockControl();
  }
  if (!dialog.Visible()) {
    frmRW.SetEnabled(false);
    TryStep([&] { dialog.ShowModal(this); });
    frmRW.SetEnabled(true);
    if (lastErrorNumber_ != 0) {
      lastErrorNumber_ = 0;
      return;
    }
    if (dialog.mCancel) {
      if (!reloading_) EnableToolbar(false);
      reloading_ = false;
      std::string cancel = "True";
      events_.TextOf("UnloadControl").Raise(cancel);
      TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
      return;
    }
    filterWhat_ = static_cast<DisplayMode>(dialog.FilterWhat());
    memberKind_ = dialog.Member();
  }
  TryStep([&] {
    DatePicker1.SetMinDate(Variant(CDate(globals_->CalendarMinDate())));
    DatePicker1.SetMaxDate(Variant(CDate(globals_->CalendarMaxDate())));
    DatePicker1.SetValue(Variant(CDate(CalTitle1.FirstDate())));
    DatePicker1.SetFormat(3);
    DatePicker1.SetCustomFormat(Trim(kit::PickerFormat(globals_->CalendarDateFormat())));
  });
  StatusText("Status-Privileges", "Checking Privileges...");
  TryStep([&] { ApplySessionPrivileges(); });
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
  TryStep([&] { TranslateToolbar(); });
  viewMemberKind_ = memberKind_;
  TryStep([&] { RefreshWindowName(); });
  TryStep([&] { ApplyViewAttributes(); });
  started_ = true;
  StatusText("Status-Done", "Done");
}

// The session columns in order; a missing one ends the reading there.
void Quenby::SetSessionInfo(const std::string& Answer) {
  if (Answer.empty()) return;
  auto table = std::make_shared<QorWebTable>();
  try {
    table->LoadXMLString(Answer);
  } catch (const Error& e) {
    // An answer that is not web data: reported, and the start locks after the phrases.
    ReportBadAnswer(e, "SetSessionInfo");
    return;
  }
  Variant data(std::static_pointer_cast<Object>(table));
  if (CheckError(data, "SetSessionInfo")) return;
  try {
    auto row = table->Row(1);
    auto field = [&](const char* column) { return row->Field(Variant(column)); };
    loginID_ = field("LoginID");
    userUIDText_ = field("UserUID");
    userUID_ = static_cast<int32_t>(Val(userUIDText_));
    enterpriseID_ = field("EnterpriseID");
    operatorID_ = field("OperatorID");
    tz_ = field("TZ");
    dst_ = field("DST");
    domainName_ = field("DomainName");
    buidUnionList_ = buidPermissionList_ = field("BUIDUnionList");
    language_ = field("Language");
    globals_->SetSessionLanguage(language_);
    buidListNames_ = field("BUIDListNames");
    privilegeList_ = field("PrivilegeList");
    timeOut_ = field("TimeOut");
  } catch (const Error& e) {
    // A missing column ends the reading: the columns before it are kept.
    context_->SetLoginID(loginID_);
    ReportBadAnswer(e, "SetSessionInfo");
    return;
  }
  context_->SetLoginID(loginID_);
  context_->SetOperatorID(operatorID_);
  context_->SetPrivilegeList(privilegeList_);
  lastActivity_ = modFormats::TimeOutText(context_->Now());
  timedOut_ = false;
}

void Quenby::LoadTranslation() {
  CalParams record;
  record.ApplicationID = "RW";
  record.LanguageID = language_;
  events_.Raise("GetTranslationTable", record);
  TryStep([&] {
    Variant answer(record.ResultXML);
    if (record.ResultXML.empty() || CheckError(answer, "GetLanguage")) return;
    auto table = std::make_shared<QorWebTable>();
    table->LoadXMLString(record.ResultXML);
    if (masterData_->Exists("TranslationTable")) masterData_->RemoveTable(Variant("TranslationTable"));
    masterData_->InsertTable(table);
  });
  // Without a phrase table the translator answers every phrase with its default text.
  translator_ = std::make_shared<kit::Translate>();
  if (masterData_->Exists("TranslationTable")) TryStep([&] { translator_->Initialize(*masterData_); });
  context_->SetTranslator(translator_);
}

void Quenby::LoadProfiles() {
  if (profiles_->Count() == 0) {
    CalParams record;
    record.ProfileName = "Default";
    StatusText("Status-Profiles", "Loading Profiles...");
    events_.Raise("GetProfiles", record);
    Variant answer(record.ResultXML);
    if (!record.ResultXML.empty() && !CheckError(answer, "GetConfig")) {
      TryStep([&] {
        profiles_->LoadXMLString(record.ResultXML);
        lastErrorNumber_ = 0;
      });
    }
  }
  if (profiles_->Count() == 0) profiles_->AddProfile("Default");
}

bool Quenby::SelectionHolds(std::string_view Code) const {
  const auto& set = globals_->PrivilegeSet();
  return set && set->Exists(std::string(Code));
}

void Quenby::ApplySessionPrivileges() {
  EnableToolbar(true);
  const std::vector<std::string> codes = SessionCodes(privilegeList_);
  auto holds = [&](std::string_view code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
  if (!holds("SC") && !SelectionHolds("SCV")) RemoveButton("ViewDetails");
  if (!holds("PTOV")) RemoveButton("PTO");
  ApplyToolbarPrivileges(holds("SS"), holds("SQ"), holds("SR"), holds("SP"), holds("SM"), holds("PTOP"));
}

void Quenby::ApplyToolbarPrivileges(bool Shifts, bool Quota, bool Routing, bool Plant, bool Market, bool Policy) {
  if (!Quota && !SelectionHolds("SQV")) {
    RemoveButton("Report");
    for (const char* item : {"vBUQA", "vBUQG", "vBUQS"}) SetMenu("MemberBU", item, false);
  }
  if (!Routing && !SelectionHolds("SRV")) {
    SetMenu("MemberBU", "vBURout", false);
    SetMenu("MemberUser", "vUserRout", false);
    SetMenu("ViewAttributes", "AttRout", false);
    SetMenu("ViewAttributes", "AttSkill", false);
  }
  if (!Plant && !SelectionHolds("SPV")) {
    SetMenu("MemberBU", "vBUPlant", false);
    SetMenu("MemberUser", "vUserPlant", false);
    SetButton("ViewAttributes", false);
  }
  if (!Market && !SelectionHolds("SMV")) {
    SetMenu("MemberBU", "vBUMarket", false);
    SetMenu("MemberUser", "vUserMarket", false);
    SetButton("ViewAttributes", false);
  }
  if (!Shifts && !SelectionHolds("SSV")) {
    SetMenu("MemberBU", "vBUSched", false);
    SetMenu("MemberUser", "vUserSched", false);
    SetMenu("ViewAttributes", "AttSched", false);
    SetMenu("ViewAttributes", "AttProf", false);
  }
  if (!Policy) SetMenu("PTO", "PTOPolicy", false);
}

}  // namespace qor::marrowby
