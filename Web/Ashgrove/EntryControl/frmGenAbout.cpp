/*
 * Gives the kit's About dialog its fixed name and default layout, and passes owner, texts and
 * pictures on at each showing.
 */
#include "Web/Ashgrove/EntryControl/frmGenAbout.h"

namespace qor::ashgrove {

frmGenAbout::frmGenAbout() : AboutDialog("Ashgrove", "About Ashgrove", kit::AboutLayout{}) {}

void frmGenAbout::ShowAbout(const std::string& Title, const std::string& Description, const std::string& Comments,
                            const std::string& Copyright, const std::string& Version, const gfx::Picture& Logo,
                            const gfx::Picture& Icon, const DialogOwner& Owner, const std::string& Caption,
                            const std::string& VersionCaption) {
  SetOwner(Owner.Window, Owner.Switch);
  // Filled by position in the order of AboutTexts, not of the parameters; all values are strings,
  // so the compiler would not notice two swapped ones.
  kit::AboutTexts texts{Version, Copyright, Comments, Title, Description, Caption, VersionCaption};
  AboutDialog::ShowAbout(texts, Logo, Icon);
}

}  // namespace qor::ashgrove
