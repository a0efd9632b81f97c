#pragma once
// frmGenAbout: the entry control's About dialog, the kit's About dialog with the control's
// name picture ("Ashgrove") and the layout in whole twips. ShowAbout fills it, lays it out
// around its texts and shows it modally; the owner is disabled while it is open.

#include <string>

#include "Platform/Gfx/Picture.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/ControlKit/AboutDialog.h"

namespace qor::ashgrove {

class frmGenAbout : public kit::AboutDialog {
 public:
  frmGenAbout();
  // Caption and VersionCaption come translated by the caller (T("Help"), T("Version")).
  void ShowAbout(const std::string& Title, const std::string& Description, const std::string& Comments,
                 const std::string& Copyright, const std::string& Version, const gfx::Picture& Logo,
                 const gfx::Picture& Icon, const DialogOwner& Owner, const std::string& Caption = {},
                 const std::string& VersionCaption = "Version");
};

}  // namespace qor::ashgrove
