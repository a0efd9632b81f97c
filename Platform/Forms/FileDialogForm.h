#pragma once
// The open and save file dialogs as a form: the folder shown, its sub-folders ("[name]",
// "[..]" for the one above) and the files that match the chosen type, a file name box,
// the list of types from the filter, the read-only box of the open dialog, and the
// Open (Save) and Cancel buttons. A click on a file puts its name in the box; a double
// click opens a folder or chooses the file. OK with a folder's name opens it, with a
// pattern ("*.txt") lists by it; otherwise it takes the name, relative to the folder
// shown, with the default extension added when it has none, and checks it as the
// flags say: a missing folder (cdlOFNPathMustExist) or file (cdlOFNFileMustExist, open
// only) is reported by a message box and the dialog stays; an existing file to save
// over asks first with cdlOFNOverwritePrompt ("No" keeps the dialog open). Cancel, Escape
// and the close box choose nothing.
//
// It starts in InitDir when that is a folder (one that is gone is passed over).
//
// With a root set (FileDialogRoot, as a live page's worker sets it) the dialog is kept to
// it: it starts there unless InitDir or the proposed name's folder lies inside, names the
// folder shown from the root's own name down ("files/sub"), lists only what lies inside (no
// "[..]" in the root itself, no link that leads out), and a typed name
// that leads out ("..", an absolute path elsewhere, a link out) is answered "NAME\nThe file
// name is not valid." in a message box while the dialog stays open.
//
// CommonDialog shows it modally; headless, the modal driver answers it by its class
// name "FileDialogForm" (Driver::OnForm), usually by typing a name into txtFileName and
// clicking cmdOK, or clicking cmdCancel.

#include <string>
#include <utility>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/TextBox.h"

namespace qor::forms {

class FileDialogForm : public Form {
 public:
  struct Settings {
    bool save = false;
    std::string title;       // empty: "Open" or "Save As"
    std::string filter;      // "description|patterns|description|patterns..."
    int filterIndex = 1;     // 1-based
    std::string initDir;     // empty: the current folder
    std::string fileName;    // proposed name (a path puts its folder first)
    std::string defaultExt;  // without the dot
    int32_t flags = 0;
  };
  explicit FileDialogForm(Settings settings);

  // After the dialog: whether a file was chosen, its full path, the type chosen
  // (1-based) and the read-only box.
  bool Chosen() const { return chosen_; }
  const std::string& Path() const { return path_; }
  int FilterIndex() const { return cboFileType.ListIndex() + 1; }
  bool ReadOnlyChecked() const { return chkReadOnly.Value() == vbChecked; }
  // The folder shown.
  const std::string& Folder() const { return folder_; }

  Label lblLookIn{*this, "lblLookIn"};
  TextBox txtFolder{*this, "txtFolder"};
  ListBox lstFiles{*this, "lstFiles"};
  Label lblFileName{*this, "lblFileName"};
  TextBox txtFileName{*this, "txtFileName"};
  Label lblFileType{*this, "lblFileType"};
  ComboBox cboFileType{*this, "cboFileType"};
  CheckBox chkReadOnly{*this, "chkReadOnly"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void ShowFolder(const std::string& folder);
  void Accept();
  // A name that leads out of the root (FileDialogRoot): a message box, and the dialog stays.
  void Refuse(const std::string& name);
  bool Matches(const std::string& name) const;

  Settings settings_;
  std::vector<std::pair<std::string, std::string>> types_;  // description, patterns
  std::string pattern_;   // a pattern typed into the name box, instead of the type's
  std::string folder_;
  bool chosen_ = false;
  std::string path_;
};

}  // namespace qor::forms
