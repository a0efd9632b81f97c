#pragma once
// frmGenAbout: the scorecard's About box, the kit's About dialog with the scorecard's name
// picture ("Pellory"), its logo and a layout measured in screen pixels (logo 3 pixels in,
// 7 pixels beside the window's border, 4 pixels between the rows under the separator).
// ShowAbout fills it, lays it out and shows it modally; while it is open the container
// given is disabled. OK closes and discards it.

#include <string>

#include "Web/ControlKit/AboutDialog.h"

namespace qor::pellory {

class frmGenAbout : public kit::AboutDialog {
 public:
  frmGenAbout();

  // Fills, lays out and shows the dialog modally, owned by the window holding Container
  // (none: no owner); Container is disabled while the dialog is open. Returns when it is
  // closed.
  void ShowAbout(const std::string& Caption, const std::string& Title, const std::string& Description,
                 const std::string& Comments, const std::string& Copyright, const std::string& Version,
                 forms::Control* Container);

  // The scorecard's logo: three rising bars.
  static gfx::Picture Logo();
};

}  // namespace qor::pellory
