#pragma once
// What the definitions window and the work-site selection window share: the work-site
// fields with their captions and column tags, the location marks, the plant area's type
// text, the tree's one picture, and the captions translated from their tags.

#include <memory>
#include <string>
#include <vector>

namespace qor {
class QorTranslator;
class QorWebData;
}  // namespace qor

namespace qor::gfx {
class Picture;
}  // namespace qor::gfx

namespace qor::forms {
class Control;
class Form;
class Label;
class TextBox;
template <class T>
class ControlArray;
}  // namespace qor::forms

namespace qor::ashgrove::DefinitionWindowParts {

struct WorkSiteLine {
  int field;            // index of txtWS, or -1 for the plant-area box above them
  const char* caption;  // the caption's phrase code
  const char* tag;      // the column the field edits ("" for none)
  int maxLength;        // 0: no limit
};
// The work-site fields top to bottom, as both windows lay them out.
const std::vector<WorkSiteLine>& WorkSiteLines();

// A work site needs a zip or both coordinates: shows "*" on the marks still needed (all
// three when the zip and both coordinates are given, or when neither suffices).
void UpdateLocationMarks(const forms::TextBox& zip, const forms::TextBox& lat, const forms::TextBox& lon,
                         forms::Label& zipMark, forms::Label& latMark, forms::Label& lonMark);
// "type - description" of the plant area's type; a missing area or type leaves its part
// empty (" - " alone at worst). Never fails.
std::string GetPlantAreaTypeText(QorWebData* md, const std::string& PlantAreaCode);
// The picture "Wire" of the tree's image list: a short cable.
gfx::Picture WirePicture();
// Captions of the form's labels, frames and buttons from their tags; the form's caption
// from its own tag.
void ApplyTranslations(forms::Form& form, const std::shared_ptr<const QorTranslator>& translator);

}  // namespace qor::ashgrove::DefinitionWindowParts
