#include "Platform/Forms/FileDialogForm.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FileDialogRoot.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Like.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Forms/Internal/DialogCancel.h"

namespace fs = std::filesystem;

namespace qor::forms {
namespace {

std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// The path without "." and "..", and without the separator at the end that "sub/.." leaves.
fs::path Normal(const fs::path& p) {
  fs::path n = p.lexically_normal();
  if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
  return n;
}

bool IsPattern(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

}  // namespace

FileDialogForm::FileDialogForm(Settings settings)
    : Form("frmFileDialog", "FileDialogForm"), settings_(std::move(settings)) {
  SetCaption(!settings_.title.empty() ? settings_.title : settings_.save ? "Save As" : "Open");
  SetBorderStyle(vbFixedDialog);
  SetShowInTaskbar(false);
  SetStartUpPosition(vbStartUpOwner);
  lblLookIn.SetCaption(settings_.save ? "Save &in:" : "Look &in:");
  lblLookIn.Move(Px(8), Px(12), Px(70), Px(16));
  txtFolder.Move(Px(80), Px(8), Px(332), Px(21));
  txtFolder.SetLocked(true);
  txtFolder.SetTabStop(false);
  lstFiles.Move(Px(8), Px(36), Px(404), Px(150));
  lblFileName.SetCaption("File &name:");
  lblFileName.Move(Px(8), Px(198), Px(90), Px(16));
  txtFileName.Move(Px(100), Px(194), Px(222), Px(21));
  lblFileType.SetCaption(settings_.save ? "Save as &type:" : "Files of &type:");
  lblFileType.Move(Px(8), Px(226), Px(90), Px(16));
  cboFileType.SetStyle(vbComboDropdownList);
  cboFileType.Move(Px(100), Px(222), Px(222), Px(21));
  chkReadOnly.SetCaption("Open as &read-only");
  chkReadOnly.Move(Px(100), Px(250), Px(200), Px(18));
  chkReadOnly.SetValue((settings_.flags & cdlOFNReadOnly) ? vbChecked : vbUnchecked);
  chkReadOnly.SetVisible(!settings_.save && !(settings_.flags & cdlOFNHideReadOnly));
  cmdOK.SetCaption(settings_.save ? "&Save" : "&Open");
  cmdOK.SetDefault(true);
  cmdOK.Move(Px(332), Px(193), Px(80), Px(23));
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(Px(332), Px(221), Px(80), Px(23));
  SetClientSize(Px(420), Px(276));

  // The types: pairs of description and patterns; a filter without any lists every file.
  const std::vector<std::string> parts = SplitAt(settings_.filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) types_.emplace_back(parts[i], parts[i + 1]);
  if (settings_.filter.empty()) types_.emplace_back("All Files (*.*)", "*.*");
  for (const auto& t : types_) cboFileType.AddItem(t.first);

  // The proposed name may carry a folder: that folder is shown first. Kept to a root, a
  // folder outside it is not shown and the proposal keeps only its name. An initial folder
  // that is none (gone, or a failed save's that was never made) is passed over, as the
  // platform's dialog passes it over.
  const bool confined = FileDialogRoot::Confined();
  const bool initial =
      !settings_.initDir.empty() && IsDirectory(settings_.initDir) && FileDialogRoot::Holds(settings_.initDir);
  fs::path start = initial    ? fs::path(settings_.initDir)
                   : confined ? fs::path(FileDialogRoot::Folder())
                              : fs::current_path();
  fs::path proposed(settings_.fileName);
  if (proposed.has_parent_path() && IsDirectory(proposed.parent_path()) &&
      FileDialogRoot::Holds(proposed.parent_path().string())) {
    start = proposed.parent_path();
    proposed = proposed.filename();
  } else if (confined && !FileDialogRoot::Holds(proposed.string())) {
    proposed = proposed.filename();
  }
  txtFileName.SetText(proposed.string());
  folder_ = start.string();
  const int index = std::clamp(settings_.filterIndex, 1, static_cast<int>(types_.size())) - 1;
  cboFileType.SetListIndex(index);  // lists the folder (Click)

  cboFileType.Click.Connect([this] {
    pattern_.clear();
    ShowFolder(folder_);
  });
  lstFiles.Click.Connect([this] {
    const std::string entry = lstFiles.Text();
    if (!entry.empty() && entry.front() != '[') txtFileName.SetText(entry);
  });
  lstFiles.DblClick.Connect([this] {
    const std::string entry = lstFiles.Text();
    if (entry.empty()) return;
    if (entry.front() == '[') {
      const std::string name = entry.substr(1, entry.size() - 2);
      const std::string folder = Normal(fs::path(folder_) / name).string();
      // Only folders inside the root are listed; one changed into a link out since is refused.
      if (!FileDialogRoot::Holds(folder)) return Refuse(name);
      ShowFolder(folder);
    } else {
      txtFileName.SetText(entry);
      Accept();
    }
  });
  cmdOK.Click.Connect([this] { Accept(); });
  detail::HideOnCancel(*this, cmdCancel);
  ShowFolder(folder_);
}

bool FileDialogForm::Matches(const std::string& name) const {
  const std::string patterns = !pattern_.empty()                          ? pattern_
                               : cboFileType.ListIndex() >= 0             ? types_[static_cast<size_t>(cboFileType.ListIndex())].second
                                                                           : "*.*";
  for (std::string p : SplitAt(patterns, ';')) {
    p = Trim(p);
    // "*.*" is every file, also one without a dot, as the platform's dialogs list them.
    if (p == "*.*" || p == "*") return true;
    if (!p.empty() && Like(name, p, vbTextCompare)) return true;
  }
  return false;
}

void FileDialogForm::ShowFolder(const std::string& folder) {
  folder_ = folder;
  // Kept to a root, the folder is named from the root's own name down: where the root lies
  // on the server is nothing the person needs.
  const bool confined = FileDialogRoot::Confined();
  const fs::path root(FileDialogRoot::Folder());
  const fs::path below = confined ? fs::path(FileDialogRoot::Resolve(folder)).lexically_relative(root) : fs::path();
  txtFolder.SetText(!confined ? folder : below == "." ? root.filename().string() : (root.filename() / below).string());
  lstFiles.Clear();
  std::vector<std::string> folders, files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Kept to a root, a link that leads out of it is not shown.
    if (!FileDialogRoot::Holds(entry.path().string())) continue;
    std::error_code kind;
    if (entry.is_directory(kind)) folders.push_back(name);
    else if (Matches(name)) files.push_back(name);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  const bool top =
      confined ? below == "." : !fs::path(folder).has_parent_path() || fs::path(folder) == fs::path(folder).root_path();
  if (!top) lstFiles.AddItem("[..]");
  for (const auto& f : folders) lstFiles.AddItem("[" + f + "]");
  for (const auto& f : files) lstFiles.AddItem(f);
}

void FileDialogForm::Refuse(const std::string& name) {
  MsgBox(name + "\nThe file name is not valid.", vbExclamation + vbOKOnly, Caption());
}

void FileDialogForm::Accept() {
  const std::string name = Trim(txtFileName.Text());
  if (name.empty()) return;
  if (IsPattern(name)) {
    pattern_ = name;
    return ShowFolder(folder_);
  }
  fs::path path(name);
  if (path.is_relative()) path = fs::path(folder_) / path;
  path = Normal(path);
  // Kept to a root: a name that leads out of it (an absolute path elsewhere, "..", a link
  // out) is refused before anything there is looked at.
  if (!FileDialogRoot::Holds(path.string())) return Refuse(name);
  if (IsDirectory(path)) {
    txtFileName.SetText("");
    return ShowFolder(path.string());
  }
  if (!path.has_extension() && !settings_.defaultExt.empty()) path += "." + settings_.defaultExt;
  // The extension added may name a link of its own.
  if (!FileDialogRoot::Holds(path.string())) return Refuse(name);
  const int32_t flags = settings_.flags;
  const std::string shown = path.filename().string();
  if ((flags & (cdlOFNPathMustExist | cdlOFNFileMustExist)) && !IsDirectory(path.parent_path())) {
    MsgBox(path.parent_path().string() + "\nPath does not exist.\nCheck the path and try again.", vbExclamation + vbOKOnly,
           Caption());
    return;
  }
  if (!settings_.save && (flags & cdlOFNFileMustExist) && !Exists(path)) {
    MsgBox(shown + "\nFile not found.\nCheck the file name and try again.", vbExclamation + vbOKOnly, Caption());
    return;
  }
  if (settings_.save && (flags & cdlOFNOverwritePrompt) && Exists(path) &&
      MsgBox(shown + " already exists.\nDo you want to replace it?", vbExclamation + vbYesNo, Caption()) != vbYes)
    return;
  path_ = path.string();
  chosen_ = true;
  Hide();
}

}  // namespace qor::forms
