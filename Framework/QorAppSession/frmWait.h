#pragma once
// frmWait: the small modeless window that tells the user which step of a login,
// registration, password change or profile update is running. The library has one
// shared window: every caller shows and hides the same one. While shown it is kept
// above all other windows (the topmost band).
//
// Each step has a pair of texts in the message table: the caption at an even id and the
// message at the next id; the values are substituted into the message only.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class frmWait : public forms::Form {
 public:
  frmWait();
  ~frmWait() override;

  // Loads the shared window if needed, gives it the caption of CaptionID and the message
  // of CaptionID + 1 with the values substituted, shows it modeless and puts it in the
  // topmost band. Called while the window is shown, it only changes the texts.
  static void ShowWait(int CaptionID, const std::vector<Variant>& Values = {});
  // Hides the shared window and unloads it; harmless when it is not shown.
  static void HideWait();
  // The shared window while it is loaded (nullptr otherwise).
  static frmWait* Shared();

  forms::Label lblPleaseWait{*this, "lblPleaseWait"};

 private:
  void Layout();
};

}  // namespace qor
