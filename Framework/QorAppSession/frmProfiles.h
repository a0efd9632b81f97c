#pragma once
// frmProfiles: the modal profile chooser. It works on a copy of the caller's profiles (made
// from their XML), in which the user creates, copies, renames and removes profiles and then
// chooses one; only Choose hands the copy back. Names are asked with the platform's input
// box (messages 800-805); a name that exists already is refused with message 750.

#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class QorWebProfile;
class QorWebProfiles;

class frmProfiles : public forms::Form {
 public:
  frmProfiles();

  // Shows the chooser over a copy of Profiles (first information 423 when the copy is empty).
  // Choose: Profiles is emptied with RemoveProfile and refilled with InsertProfile from the
  // copy, SelectedProfile becomes the chosen profile, ProfilesChanged is set when a profile
  // was created, copied, renamed or removed, and the result is true. Cancel or the close box
  // (with no profile at all, after question 424 answered No): false, nothing changed.
  // CommandStr may name a profile to preselect. AppName, AppPath and AppFile name the
  // application for shortcuts, which this platform does not make.
  static bool GetProfile(QorWebProfiles& Profiles, std::shared_ptr<QorWebProfile>& SelectedProfile,
                         bool& ProfilesChanged, const std::string& CommandStr, const std::string& AppName,
                         const std::string& AppPath, const std::string& AppFile, const gfx::Picture& Icon = {});

  forms::Label lblIntro{*this, "lblIntro"};
  forms::ListBox lvProfiles{*this, "lvProfiles"};
  forms::CommandButton cmdChoose{*this, "cmdChoose"};
  forms::CommandButton cmdNew{*this, "cmdNew"};
  forms::CommandButton cmdCopy{*this, "cmdCopy"};
  forms::CommandButton cmdRename{*this, "cmdRename"};
  forms::CommandButton cmdRemove{*this, "cmdRemove"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void Fill(const std::string& select);
  // A new name from the input box, "" when cancelled or refused.
  std::string AskName(int32_t promptId, int32_t titleId, const std::string& start);
  void cmdChoose_Click();
  void cmdNew_Click();
  void cmdCopy_Click();
  void cmdRename_Click();
  void cmdRemove_Click();
  void cmdCancel_Click();

  std::shared_ptr<QorWebProfiles> working_;
  std::string chosen_;
  bool changed_ = false;
  bool ok_ = false;
  bool unloading_ = false;
};

}  // namespace qor
