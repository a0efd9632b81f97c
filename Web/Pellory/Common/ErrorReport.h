#pragma once
// ShowErrorDialog: every failure the scorecard reports goes through it: a fresh error
// dialog with the number, the description and the location ("Class.Procedure"), the
// translator's texts when one is given, Container disabled while it is open; pending window
// messages run once after it has closed.

#include <cstdint>
#include <string>

namespace qor {
class QorTranslator;
namespace forms {
class Control;
}  // namespace forms
}  // namespace qor

namespace qor::pellory {

void ShowErrorDialog(int32_t Number, std::string Description, std::string Location, const QorTranslator* Translator,
                     forms::Control* Container);

}  // namespace qor::pellory
