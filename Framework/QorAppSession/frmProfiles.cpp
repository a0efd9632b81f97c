#include "Framework/QorAppSession/frmProfiles.h"

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/frmNewProfile.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/Folders.h"
#include "Platform/System/WriteFileNoFollow.h"

namespace qor {

using sessdlg::Px;

namespace {

// A desktop entry's string value: "\" written "\\" (its other escapes are for characters a
// value here never holds).
std::string EntryValue(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

bool HasControlCharacters(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

frmProfiles::frmProfiles() : Form("frmProfiles", "frmProfiles") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption(modASMsg::MessageText(700));
  lblIntro.SetCaption(modASMsg::MessageText(701));
  cmdChoose.SetCaption(modASMsg::MessageText(702));
  cmdNew.SetCaption(modASMsg::MessageText(703));
  cmdCopy.SetCaption(modASMsg::MessageText(704));
  cmdRename.SetCaption(modASMsg::MessageText(705));
  cmdRemove.SetCaption(modASMsg::MessageText(706));
  cmdShortcut.SetCaption(modASMsg::MessageText(707));
  cmdCancel.SetCaption(modASMsg::MessageText(708));
  cmdChoose.SetDefault(true);
  cmdCancel.SetCancel(true);
  lvProfiles.SetView(forms::lvwReport);
  lvProfiles.SetHideColumnHeaders(true);
  lvProfiles.SetFullRowSelect(true);
  lvProfiles.SetHideSelection(false);
  lvProfiles.ColumnHeaders().Add(0, "Profile", modASMsg::MessageText(700));
  int tab = 0;
  lvProfiles.SetTabIndex(tab++);
  for (forms::CommandButton* b : {&cmdChoose, &cmdNew, &cmdCopy, &cmdRename, &cmdRemove, &cmdShortcut, &cmdCancel})
    b->SetTabIndex(tab++);
  cmdChoose.Click.Connect([this] { cmdChoose_Click(); });
  cmdNew.Click.Connect([this] { cmdNew_Click(); });
  cmdCopy.Click.Connect([this] { cmdCopy_Click(); });
  cmdRename.Click.Connect([this] { cmdRename_Click(); });
  cmdRemove.Click.Connect([this] { cmdRemove_Click(); });
  cmdShortcut.Click.Connect([this] {
    if (lvProfiles.SelectedItem()) CreateShortCut(SelectedText());
  });
  cmdCancel.Click.Connect([this] { Hide(); });
  lvProfiles.ItemClick.Connect([this](forms::ListItem&) { UpdateButtons(); });
  Timer1.SetInterval(200);
  Timer1.Tick.Connect([this] { UpdateButtons(); });
  // The close box only hides the chooser while GetProfile waits (it counts as Cancel).
  Unload.Connect([this](int& cancel) { sessdlg::HideUnlessForGood(*this, unloading_, cancel); });
  Picture1.SetPicture(sessdlg::ProfilesPicture());
  Picture1.SetBorderStyle(0);
  Picture1.Move(Px(12), Px(10), Px(32), Px(32));
  lblIntro.Move(Px(52), Px(18), Px(232), Px(16));
  lvProfiles.Move(Px(12), Px(48), Px(170), Px(240));
  int top = 48;
  for (forms::CommandButton* b : {&cmdChoose, &cmdNew, &cmdCopy, &cmdRename, &cmdRemove, &cmdShortcut}) {
    b->Move(Px(192), Px(top), Px(120), Px(23));
    top += 31;
  }
  cmdCancel.Move(Px(192), Px(265), Px(120), Px(23));
  SetClientSize(Px(324), Px(300));
  sessdlg::UseDialogFont(*this);
}

std::string frmProfiles::ProfileFromCommand(const std::string& CommandStr) {
  const size_t p = UCase(CommandStr).find("/PROFILE ");
  if (p == std::string::npos) return {};
  const size_t open = CommandStr.find('"', p + 8);
  if (open == std::string::npos) return {};
  const size_t close = CommandStr.find('"', open + 1);
  if (close == std::string::npos) return {};
  return CommandStr.substr(open + 1, close - open - 1);
}

std::string frmProfiles::DesktopExec(const std::string& program, const std::vector<std::string>& args) {
  auto quote = [](const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
      q += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return q + "\"";
  };
  std::string line = quote(program);
  for (const std::string& a : args) line += " " + quote(a);
  return EntryValue(line);
}

std::string frmProfiles::SelectedText() const {
  const auto item = lvProfiles.SelectedItem();
  return item ? item->Text() : std::string();
}

bool frmProfiles::ProfileExists(const std::string& name) const {
  for (int32_t i = 1; i <= working_->Count(); ++i)
    if (UCase(working_->Profile(Variant(i))->ProfileID()) == UCase(name)) return true;
  return false;
}

void frmProfiles::FillProfileList() {
  auto& items = lvProfiles.ListItems();
  items.Clear();
  for (int32_t i = 1; i <= working_->Count(); ++i) {
    const std::string id = working_->Profile(Variant(i))->ProfileID();
    // Names that differ only in letter case are distinct keys; an exact duplicate (from a
    // list the server sent) is still shown, without a key.
    const std::string key = items.Exists("P" + id) ? std::string() : "P" + id;
    items.Add(0, key, id)->SetToolTipText(id);
  }
  if (items.Count() > 0) {
    const std::string key = current_ ? "P" + current_->ProfileID() : std::string();
    lvProfiles.SetSelectedItem(!key.empty() && items.Exists(key) ? items.Item(key) : items.Item(1));
  }
  lvProfiles.AutoSizeColumn(1);
}

void frmProfiles::SelectProfile(const std::string& name) {
  auto& items = lvProfiles.ListItems();
  if (name.empty()) {
    if (items.Count() > 0) lvProfiles.SetSelectedItem(items.Item(1));
  } else if (items.Exists("P" + name)) {
    lvProfiles.SetSelectedItem(items.Item("P" + name));
    current_ = working_->Profile(Variant(name));
  }
  UpdateButtons();
}

void frmProfiles::UpdateButtons() {
  const bool selected = lvProfiles.SelectedItem() != nullptr;
  const bool isCurrent = selected && current_ && SelectedText() == current_->ProfileID();
  cmdChoose.SetEnabled(selected);
  cmdCopy.SetEnabled(selected);
  cmdShortcut.SetEnabled(selected && !appName_.empty() && !appPath_.empty() && !appFile_.empty());
  cmdRename.SetEnabled(selected && !isCurrent);
  cmdRemove.SetEnabled(selected && !isCurrent);
}

void frmProfiles::Refilled() {
  changed_ = true;
  FillProfileList();
  SelectProfile(current_ ? current_->ProfileID() : std::string());
}

void frmProfiles::cmdChoose_Click() {
  if (!lvProfiles.SelectedItem() || !working_->Exists(SelectedText())) return;
  current_ = working_->Profile(Variant(SelectedText()));
  ok_ = true;
  Hide();
}

void frmProfiles::cmdNew_Click() {
  std::string name;
  // An empty name (OK pressed before the timer disabled it) makes no profile.
  if (!frmNewProfile::GetNewProfile(name, Icon()) || name.empty()) return;
  if (ProfileExists(name)) return modASMsg::ShowWarning(750, {Variant(name)});
  current_ = working_->AddProfile(name);
  Refilled();
}

void frmProfiles::cmdCopy_Click() {
  if (!lvProfiles.SelectedItem() || !working_->Exists(SelectedText())) return;
  const std::string source = SelectedText();
  std::string name = GetCopyName(source);
  if (!frmNewProfile::GetNewProfile(name, Icon()) || name.empty()) return;
  if (ProfileExists(name)) return modASMsg::ShowWarning(750, {Variant(name)});
  auto copy = std::make_shared<QorWebProfile>();
  copy->LoadXMLString(working_->Profile(Variant(source))->XML());
  copy->SetProfileID(name);
  current_ = working_->InsertProfile(copy);
  Refilled();
}

void frmProfiles::cmdRename_Click() {
  if (!lvProfiles.SelectedItem() || !working_->Exists(SelectedText())) return;
  const std::string old = SelectedText();
  if (current_ && current_->ProfileID() == old) return;  // the current profile keeps its name
  std::string name = old;
  if (!frmNewProfile::RenameProfile(name, Icon()) || name.empty() || name == old) return;
  if (ProfileExists(name)) return modASMsg::ShowWarning(750, {Variant(name)});
  current_ = working_->Profile(Variant(old));
  current_->SetProfileID(name);
  Refilled();
}

void frmProfiles::cmdRemove_Click() {
  if (!lvProfiles.SelectedItem() || !working_->Exists(SelectedText())) return;
  const std::string name = SelectedText();
  if (current_ && current_->ProfileID() == name) return;  // the current profile stays
  if (!modASMsg::AskYesNoTitled(712, 711, {Variant(name)})) return;
  working_->RemoveProfile(Variant(name));
  Refilled();
}

std::string frmProfiles::GetCopyName(const std::string& OrigName) const {
  const std::string prefix = "Copy of ";
  return GetUniqueName(OrigName.compare(0, prefix.size(), prefix) == 0 ? OrigName : prefix + OrigName);
}

std::string frmProfiles::GetUniqueName(const std::string& NewName) const {
  std::string name = NewName;
  for (int i = 1; ProfileExists(name); ) {
    if (i > 1) name.resize(name.size() - std::to_string(i).size());
    ++i;
    name += std::to_string(i);
  }
  return name;
}

void frmProfiles::CreateShortCut(const std::string& ProfileName) {
  try {
    std::string desktop;
    sys::Folders::SHGetFolderPath(sys::CSIDL_DESKTOPDIRECTORY, desktop);
    dlgShortcut.SetFlags(forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly | forms::cdlOFNNoDereferenceLinks);
    dlgShortcut.SetCancelError(true);
    dlgShortcut.SetFilter("Shortcut|*.desktop");
    dlgShortcut.SetDefaultExt("desktop");
    dlgShortcut.SetFileName(desktop + "/" + appName_ + " - " + ProfileName + ".desktop");
    dlgShortcut.SetDialogTitle(modASMsg::MessageText(709, {Variant(ProfileName)}));
    dlgShortcut.ShowSave();
    const std::string path = dlgShortcut.FileName();
    if (!EndsWith(path, ".desktop")) return;
    // Every value is one line of the entry; a name from elsewhere with a line end makes none.
    for (const std::string& text : {ProfileName, appName_, appPath_, appFile_})
      if (HasControlCharacters(text)) return;
    const std::string entry =
        "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + EntryValue(appName_ + " - " + ProfileName) +
        "\nComment=" + EntryValue(modASMsg::MessageText(710, {Variant(appName_), Variant(ProfileName)})) +
        "\nExec=" + DesktopExec(appPath_ + "/" + appFile_, {"/Profile", ProfileName}) +
        "\nPath=" + EntryValue(appPath_) + "\nTerminal=false\n";
    // The chosen file itself, never a file a link there points to.
    sys::WriteFileNoFollow(path, entry, sys::NoFollowWrite::Replace, 0755);
  } catch (const Error&) {
    // A cancel or a failure ends the shortcut without a message.
  }
}

bool frmProfiles::GetProfile(QorWebProfiles& Profiles, std::shared_ptr<QorWebProfile>& SelectedProfile,
                             bool& ProfilesChanged, const std::string& CommandStr, const std::string& AppName,
                             const std::string& AppPath, const std::string& AppFile, const gfx::Picture& Icon) {
  const std::string named = ProfileFromCommand(CommandStr);
  if (!named.empty() && Profiles.Exists(named)) {
    SelectedProfile = Profiles.Profile(Variant(named));
    return true;
  }
  frmProfiles form;
  if (!Icon.IsEmpty()) form.SetIcon(Icon);
  form.appName_ = AppName;
  form.appPath_ = AppPath;
  form.appFile_ = AppFile;
  form.working_ = std::make_shared<QorWebProfiles>();
  form.working_->LoadXMLString(Profiles.XML());
  if (form.working_->Count() == 0) modASMsg::ShowInfo(423);
  form.changed_ = ProfilesChanged;
  if (SelectedProfile && form.working_->Exists(SelectedProfile->ProfileID()))
    form.current_ = form.working_->Profile(Variant(SelectedProfile->ProfileID()));
  form.FillProfileList();
  form.SelectProfile(form.current_ ? form.current_->ProfileID() : std::string());
  form.Timer1.SetEnabled(true);
  bool ok = false;
  for (;;) {
    form.ok_ = false;
    form.Show(forms::vbModal);
    ok = form.ok_;
    // Without any profile the session cannot go on: Yes shows the chooser again.
    if (ok || form.working_->Count() > 0 || !modASMsg::AskYesNo(424)) break;
  }
  form.Timer1.SetEnabled(false);
  if (ok) {
    while (Profiles.Count() > 0) Profiles.RemoveProfile(Variant(int32_t{1}));
    for (int32_t i = 1; i <= form.working_->Count(); ++i) {
      auto inserted = Profiles.InsertProfile(form.working_->Profile(Variant(i)));
      if (form.current_ && inserted->ProfileID() == form.current_->ProfileID()) SelectedProfile = inserted;
    }
    ProfilesChanged = form.changed_;
  }
  form.unloading_ = true;
  if (form.Loaded()) forms::Unload(form);
  return ok;
}

}  // namespace qor
