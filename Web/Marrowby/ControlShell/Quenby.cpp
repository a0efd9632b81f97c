#include "Web/Marrowby/ControlShell/Quenby.h"

#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarSelection/frmFilter.h"
#include "Web/Marrowby/ControlShell/frmFilterClient.h"
#include "Web/Marrowby/ControlShell/frmGotoTech.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
Quenby::Quenby(std::string name) : forms::UserControl(std::move(name), "Quenby") { Construct(); }

Quenby::Quenby(forms::Control& container, std::string name)
    : forms::UserControl(container, std::move(name), "Quenby") {
  Construct();
}

Quenby::~Quenby() { ReleaseData(); }

void Quenby::Construct() {
  SetScaleMode(gfx::vbTwips);
  masterData_ = std::make_shared<QorWebData>();
  profiles_ = std::make_shared<QorWebProfiles>();
  context_->SetMasterData(masterData_);
  frmRW.SetBorderStyle(0);
  // The title bar as designed: loaded from its stored design, to the right of the date picker.
  CalTitle1.Load(forms::PropertyBag());
  DatePicker1.Move(60, 0, 1800, 315);
  CalTitle1.Move(1920, 0, 7200);
  lblDisplay.SetCaption("");
  BuildToolbar();
  Relay();
  Resize();
}

// The grid's requests become the host's events; the toolbar's clicks its commands.
void Quenby::Relay() {
  SRQDetail1.GetMasterData.Connect(
      [this](std::string&, CalParams& r, std::shared_ptr<QorWebData>& d, std::string&) { GridGetMasterData(r, d); });
  SRQDetail1.PutMasterDataRequest.Connect(
      [this](CalParams& r, std::shared_ptr<QorWebData>& d) { GridPutMasterData(r, d); });
  SRQDetail1.PutPTOStatusChange.Connect([this](CalParams& r, std::shared_ptr<QorWebData>&) { GridPutPTOStatusChange(r); });
  SRQDetail1.TimeOut.Connect([this](std::string& last, std::string& minutes, bool& flag) { GridTimeOut(last, minutes, flag); });
  SRQDetail1.Status.Connect([this](std::string& text) { RaiseStatus(text); });
  SRQDetail1.AnswerCheck = [this](Variant& answer, const std::string& location) { return CheckError(answer, location); };
  CalTitle1.PeriodChanged.Connect([this] { PeriodChanged(); });
  DatePicker1.Change.Connect([this] { DateChosen(); });
  tbToolBar.ButtonClick.Connect([this](forms::Button& b) { ButtonClicked(b.Key()); });
  tbToolBar.ButtonMenuClick.Connect([this](forms::ButtonMenu& m) { MenuChosen(m.Key()); });
  Terminate.Connect([this] { ReleaseData(); });
  // The window's resize notification (the picture box's event, hidden by the public Resize).
  forms::UserControl::Resize.Connect([this] { Resize(); });
}

void Quenby::SetCaption(std::string Text) {
  caption_ = std::move(Text);
  PropertyChanged("Caption");
}

std::string Quenby::URIEscape(std::string& URI) const { return modFormats::EscapeUri(URI); }

void Quenby::SetCalendarSettings() { globals_->SetCalendarSettings(); }

frmFilter& Quenby::SelectionDialog() {
  if (!fFilter_) {
    fFilter_ = std::make_unique<frmFilter>(*globals_);
    fFilter_->GetMasterData.Connect([this](std::string&, std::string& tables, std::shared_ptr<QorWebData>& data) {
      CalParams record;
      record.TableNames = Variant(tables);
      record.FieldList = ConfigGlobals::BuildFieldListOf(tables);
      RequestMasterData("", record);
      SelectionMasterData(data);
    });
    fFilter_->GetConfig.Connect([this](std::shared_ptr<QorWebData>& data) {
      if (profiles_->Count() > 0) data = profiles_->Profile(Variant(int32_t{1}))->WebData();
    });
    fFilter_->DisplayCalendar.Connect([this](std::string& mode, int32_t& member, std::shared_ptr<QorWebRow>& row) {
      DisplayCalendar(mode, member, row);
    });
  }
  return *fFilter_;
}

void Quenby::RaiseStatus(const std::string& Text) { events_.TextOf("status").Raise(Text); }

std::string Quenby::Phrase(const std::string& Code, const std::string& Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : Default;
}

void Quenby::StatusText(const char* Code, const char* Default) { RaiseStatus(Phrase(Code, Default)); }

// --- the answer check ------------------------------------------------------------------------

namespace {

std::shared_ptr<QorWebTable> DocumentTable(const std::shared_ptr<QorWebData>& doc, const char* name) {
  if (!doc || !doc->Exists(name)) return nullptr;
  return doc->Table(Variant(name));
}

std::shared_ptr<QorWebTable> ProfileError(const std::shared_ptr<QorWebProfile>& profile) {
  return profile ? DocumentTable(profile->WebData(), "Error") : nullptr;
}

std::shared_ptr<QorWebTable> ProfilesError(const std::shared_ptr<QorWebProfiles>& profiles) {
  if (!profiles || profiles->Count() < 1) return nullptr;
  return ProfileError(profiles->Profile(Variant(int32_t{1})));
}

// The error table of an answer text, by the first document tag it holds.
std::shared_ptr<QorWebTable> TextError(const std::string& text) {
  std::shared_ptr<QorWebTable> found;
  if (text.find("<WebProfiles>") != std::string::npos) {
    TryStep([&] {
      auto profiles = std::make_shared<QorWebProfiles>();
      profiles->LoadXMLString(text);
      found = ProfilesError(profiles);
    });
    const size_t from = text.find("<WebData>");
    if (!found && from != std::string::npos) {
      const size_t to = text.find("</WebData>", from);
      if (to != std::string::npos) {
        TryStep([&] {
          auto doc = std::make_shared<QorWebData>();
          doc->LoadXMLString(text.substr(from, to + 10 - from));
          auto table = DocumentTable(doc, "Error");
          if (table && table->Name() == "Error") found = table;
        });
      }
    }
  } else if (text.find("<WebProfile>") != std::string::npos) {
    TryStep([&] {
      auto profile = std::make_shared<QorWebProfile>();
      profile->LoadXMLString(text);
      found = ProfileError(profile);
    });
  } else if (text.find("<WebData>") != std::string::npos) {
    TryStep([&] {
      auto doc = std::make_shared<QorWebData>();
      doc->LoadXMLString(text);
      found = DocumentTable(doc, "Error");
    });
  } else if (!text.empty()) {
    TryStep([&] {
      auto table = std::make_shared<QorWebTable>();
      table->LoadXMLString(text);
      if (table->Name() == "Error") found = table;
    });
  }
  return found;
}

}  // namespace

bool Quenby::CheckError(Variant& data, const std::string& Location) {
  std::shared_ptr<QorWebTable> table;
  TryStep([&] {
    if (data.IsString()) {
      table = TextError(data.AsString());
    } else if (data.IsObject()) {
      if (auto t = data.AsObjectOf<QorWebTable>()) {
        if (t->Name() == "Error") table = t;
      } else if (auto doc = data.AsObjectOf<QorWebData>()) {
        table = DocumentTable(doc, "MDMErrorResponse");
        if (!table) table = DocumentTable(doc, "Error");
      } else if (auto profiles = data.AsObjectOf<QorWebProfiles>()) {
        table = ProfilesError(profiles);
      } else if (auto profile = data.AsObjectOf<QorWebProfile>()) {
        table = ProfileError(profile);
      }
    }
  });
  const bool result = table ? ReportError(table, Location) : false;
  TryStep([] { EventLoop::Current().DoEvents(); });
  return result;
}

// Shows the report of an error table's first row: an "MDMErrorResponse" row always (number
// before the first comma, description after it; the answer stays usable: false), an "Error"
// row when its number is not 0 (kept in LastErrorNumber). True for an "Error" table.
bool Quenby::ReportError(const std::shared_ptr<QorWebTable>& Table, const std::string& Location) {
  bool result = true;
  int32_t number = 0;
  std::string description;
  bool show = false;
  TryStep([&] {
    auto row = Table->Row(1);
    if (LCase(Table->Name()) == "mdmerrorresponse") {
      result = false;
      const std::string raw = row->RawText();
      const size_t comma = raw.find(',');
      number = static_cast<int32_t>(Val(comma == std::string::npos ? std::string() : raw.substr(0, comma)));
      description = comma == std::string::npos ? raw : raw.substr(comma + 1);
      show = true;
    } else {
      const double value = Val(row->Field(Variant("ErrorNumber")));
      if (value != 0) {
        number = static_cast<int32_t>(value);
        description = row->Field(Variant("ErrorDescription"));
        lastErrorNumber_ = number;
        show = true;
      }
    }
  });
  if (show) ShowErrorDialog(number, description, Location);
  return result;
}

void Quenby::ShowErrorDialog(int32_t Number, const std::string& Description, const std::string& Location) {
  TryStep([] { forms::Screen::SetMousePointer(kDefaultPointer); });
  TryStep([&] {
    auto dialog = std::make_shared<kit::ErrorDialog>(kit::ErrorDialogTexts::Of("Marrowby", "  "), true);
    const kit::DialogCaptions captions{std::shared_ptr<const kit::Translate>(translator_)};
    dialog->ShowError(Number, Description, Location, &captions, this);
  });
}

void Quenby::ReportBadAnswer(const Error& Failure, const std::string& Location) {
  ShowErrorDialog(Failure.Number(), Failure.Description(), Location);
  lastErrorNumber_ = Failure.Number() != 0 ? Failure.Number() : -1;
}

}  // namespace qor::marrowby
