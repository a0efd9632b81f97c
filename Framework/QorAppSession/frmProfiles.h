#pragma once
// frmProfiles: the modal profile chooser. It works on a copy of the caller's profiles (made
// from their XML), in which the user creates, copies, renames and removes profiles and then
// chooses one; only Choose hands the copy back, so Cancel discards every edit. Names are
// asked with frmNewProfile; a name that another profile has (letter case ignored) is refused
// with message 750. Make Shortcut puts a desktop entry on the desktop that starts the host
// application with "/Profile" and the profile's name as its two arguments.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class QorWebProfile;
class QorWebProfiles;

class frmProfiles : public forms::Form {
 public:
  frmProfiles();

  // A CommandStr holding /Profile (any letter case), a blank and a name in double quotes
  // that Profiles holds exactly: SelectedProfile becomes that profile and the result is true,
  // without a window. Otherwise the chooser opens over a copy of Profiles (first information
  // 423 when the copy is empty). Choose: Profiles is emptied and refilled from the copy in its
  // order, SelectedProfile becomes the refilled chosen profile, ProfilesChanged takes the
  // dialog's changed flag, and the result is true. Cancel or the close box: false, nothing
  // changed (with no profile left, question 424 first: Yes shows the chooser again).
  // AppName, AppPath and AppFile name the application for Make Shortcut (all three needed).
  static bool GetProfile(QorWebProfiles& Profiles, std::shared_ptr<QorWebProfile>& SelectedProfile,
                         bool& ProfilesChanged, const std::string& CommandStr, const std::string& AppName,
                         const std::string& AppPath, const std::string& AppFile, const gfx::Picture& Icon = {});

  // The name a profile given by CommandStr's /Profile "name" option; "" when there is none.
  static std::string ProfileFromCommand(const std::string& CommandStr);
  // The text of a desktop entry's Exec line that starts program with the arguments given,
  // each quoted and escaped as desktop entries read them, so every argument stays one.
  static std::string DesktopExec(const std::string& program, const std::vector<std::string>& args);

  // Puts a shortcut for the profile where the user says (the save dialog, proposed on the
  // desktop); a cancel or any failure ends it without a message.
  void CreateShortCut(const std::string& ProfileName);
  // "Copy of " + OrigName (unless it begins so), made unique by GetUniqueName.
  std::string GetCopyName(const std::string& OrigName) const;
  // NewName, or NewName with a number 2, 3, ... that no working profile has.
  std::string GetUniqueName(const std::string& NewName) const;

  forms::Label lblIntro{*this, "lblIntro"};
  forms::ListView lvProfiles{*this, "lvProfiles"};
  forms::CommandButton cmdChoose{*this, "cmdChoose"};
  forms::CommandButton cmdNew{*this, "cmdNew"};
  forms::CommandButton cmdCopy{*this, "cmdCopy"};
  forms::CommandButton cmdRename{*this, "cmdRename"};
  forms::CommandButton cmdRemove{*this, "cmdRemove"};
  forms::CommandButton cmdShortcut{*this, "cmdShortcut"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::Timer Timer1{*this, "Timer1"};
  forms::CommonDialog dlgShortcut{*this, "dlgShortcut"};

  // The text of the selected entry ("" when none).
  std::string SelectedText() const;
  // Selects the entry of that profile (and makes it current); "" selects the first entry.
  void SelectProfile(const std::string& name);

 private:
  void FillProfileList();
  void UpdateButtons();
  bool ProfileExists(const std::string& name) const;
  // Refills the list after an edit and selects the profile now current.
  void Refilled();
  void cmdChoose_Click();
  void cmdNew_Click();
  void cmdCopy_Click();
  void cmdRename_Click();
  void cmdRemove_Click();

  std::shared_ptr<QorWebProfiles> working_;
  std::shared_ptr<QorWebProfile> current_;
  std::string appName_, appPath_, appFile_;
  bool changed_ = false;
  bool ok_ = false;
  bool unloading_ = false;
};

}  // namespace qor
