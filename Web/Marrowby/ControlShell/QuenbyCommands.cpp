// Quenby's toolbar commands that open its dialogs or hand data over: the client filter, the
// reload, the profile save, the go-to dialog, the export to a file and the About box. Each
// runs inside the toolbar's click frame (time-out checked, frmRW disabled).
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/App.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/ControlKit/AboutDialog.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/ControlShell/frmFilterClient.h"
#include "Web/Marrowby/ControlShell/frmGotoTech.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"

#ifndef MARROWBY_VERSION
#define MARROWBY_VERSION "1.0.0"
#endif

namespace qor::marrowby {
namespace {

constexpr const char* kExportFilter =
    "All Files (*.*)|*.*|CSV (Comma delimited) (*.csv)|*.csv|MS Excel Files (*.xls)|*.xls";

struct AboutLanguage {
  const char* code;
  const char* description;
  const char* rights;
};
constexpr AboutLanguage kAboutLanguages[] = {
    {"PO", "Turnos de técnicos, Rotas, Capacidades, Fábricas, Mercados",
     "Todos os direitos reservados. Uso sujeito à licença do produto."},
    {"SP", "Los cambios de técnicos, rutas, capacidadades, Fábricas, Mercados",
     "Todos los derechos reservados. Uso sujeto a la licencia del producto."},
    {"EN", "Technician Shifts, Routes, Capacity, Plants, Markets",
     "All rights reserved. Use is subject to the product's licence."}};

}  // namespace

void Quenby::OpenClientFilter() {
  if (!fFilterClient_) fFilterClient_ = std::make_unique<frmFilterClient>(*globals_);
  frmFilterClient& dialog = *fFilterClient_;
  ScopedConnection listening = dialog.GetConfig.Connect(
      [this](std::shared_ptr<QorWebData>& Profile, std::shared_ptr<frmFilterClient::UnitRows>& Units) {
        if (profiles_ && profiles_->Count() > 0) Profile = profiles_->Profile(Variant(int32_t{1}))->WebData();
        BuildBusinessUnitIndex();
        Units = std::make_shared<frmFilterClient::UnitRows>(businessUnits_);
      });
  if (globals_->SelectionMade()) dialog.SetServerConfigurations(selectionProfileRow_);
  dialog.SetBUIDList(selectionList_);
  dialog.SetController(controller_);
  dialog.SetTranslate(translator_);
  try {
    dialog.LoadDialog();
  } catch (const Error& e) {
    ShowErrorDialog(e.Number(), e.Description(), "Quenby.OpenClientFilter");
    return;
  }
  dialog.ShowModal(Parent());
  if (dialog.Loaded()) forms::Unload(dialog);
  if (dialog.Cancel()) return;
  ApplyClientFilter();
  globals_->ClientFilterApplied = true;
}

void Quenby::ApplyClientFilter() {
  SRQDetail1.CheckClientFiltering();
  if (controller_) SRQDetail1.SetBUID(Replace(controller_->BUIDListFilter(), ",", "|"));
  SRQDetail1.RefreshControl(true);
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void Quenby::ReloadCalendar() {
  if (controller_ && controller_->Enterprise().GetCommitTableCount() >= 1) {
    frmRW.SetEnabled(false);
    const int answer = ConfigGlobals::ShowKindMessage(
        Parent(), Phrase("msg-SaveOnExit", "Do you want to save changes to Marrowby?"), forms::App::Title(), "Save");
    frmRW.SetEnabled(true);
    if (answer == forms::vbYes) DoCommit();
  }
  reloading_ = true;
  ResetControl();
}

void Quenby::SaveProfiles() {
  CalParams record;
  record.ProfilesXML = profiles_ ? profiles_->XML() : std::string();
  record.UserID = loginID_;
  events_.Raise("PutProfiles", record);
}

void Quenby::GoToMember() {
  if (viewMemberKind_ != 0 && viewMemberKind_ != 1) return;
  if (!controller_) return;
  const bool units = viewMemberKind_ == 1;
  const std::shared_ptr<MemberSet>& set = units ? controller_->BusUnitTree() : controller_->UserTree();
  if (!set) return;
  if (!fGotoTech_) fGotoTech_ = std::make_unique<frmGotoTech>(modFormats::FormatIsoDate(context_->Now()));
  const std::string key = fGotoTech_->GotoTech(*set, viewMemberKind_, translator_.get(),
                                               units ? controller_->BUIDListFilter() : std::string(), Parent());
  if (fGotoTech_->Loaded()) forms::Unload(*fGotoTech_);
  if (key.empty()) return;
  // The member of the grid's own trees, the ones its rows show.
  const std::shared_ptr<QIMController>& grid = SRQDetail1.Controller();
  const std::shared_ptr<MemberSet>& shown = grid ? (units ? grid->BusUnitTree() : grid->UserTree()) : set;
  if (auto member = shown ? shown->item(key) : nullptr) SRQDetail1.SetSelectedUser(member);
}

void Quenby::ExportCalendar() {
  CommonDialog1.SetFileName("");
  CommonDialog1.SetDialogTitle("Export to File");
  CommonDialog1.SetFilter(kExportFilter);
  CommonDialog1.SetFilterIndex(2);
  CommonDialog1.ShowSave();
  const std::string path = CommonDialog1.FileName();
  if (path.empty()) return;
  // The file must be writable before the week is built; a new one made for the check goes
  // again when the export fails, so no empty file is left behind.
  const bool existed = std::filesystem::exists(path);
  try {
    TextFile::AppendLines(path, {});
  } catch (const Error& e) {
    forms::MsgBox(e.Description(), forms::vbOKOnly);
    return;
  }
  try {
    SRQDetail1.ExportFile(path);
  } catch (const Error& e) {
    if (!existed) std::remove(path.c_str());
    forms::MsgBox(e.Description(), forms::vbOKOnly);
    return;
  }
  // A grid without rows writes nothing: the file made for the check goes too.
  std::error_code ignored;
  if (!existed && std::filesystem::file_size(path, ignored) == 0) std::filesystem::remove(path, ignored);
}

void Quenby::ShowAboutBox() {
  const AboutLanguage* texts = &kAboutLanguages[2];
  for (const AboutLanguage& l : kAboutLanguages)
    if (language_ == l.code) texts = &l;
  kit::AboutDialog about("Marrowby", "About Marrowby", kit::AboutLayout{});
  about.SetOwner(this);
  kit::AboutTexts shown;
  shown.Title = "Marrowby";
  shown.Description = texts->description;
  shown.Comments = "Technician calendar of the field-service suite";
  shown.Copyright = texts->rights;
  shown.Version = MARROWBY_VERSION;
  shown.Caption = Phrase("About", "About") + " Marrowby";
  shown.VersionCaption = Phrase("Version", "Version");
  about.ShowAbout(shown, kit::AboutDialog::NameImage("Marrowby"), gfx::Picture());
}

}  // namespace qor::marrowby
