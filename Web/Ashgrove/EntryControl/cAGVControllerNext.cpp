// cAGVController: the operations the form's handlers, the start-up and the answers call
// whose work comes with the toolbar and work-site selection, the detail lists, the submit
// and the search. Each is declared with its final signature and does nothing yet (the
// submit refuses), so the form's handlers and the start-up already call them in place.
#include "Web/Ashgrove/EntryControl/cAGVController.h"

namespace qor::ashgrove {

// The work-site persistence of the form (toolbar and work-site selection): not built yet.
void cAGVController::cbClicked() {}
// Shows a chosen work site in the form (work-site selection): not built yet.
void cAGVController::WSSelected(QorWebRow&, bool) {}
// Confirms a stored work order and resets the form (submit): not built yet.
void cAGVController::ShowSubmitted(const std::string&) {}
// Opens the work-site finder (work-site selection): not built yet.
void cAGVController::SelectWorkSite() {}
// A plant area picked in cmbPA (work-site selection): not built yet.
void cAGVController::WSClick() {}
// A toolbar button other than Submit (toolbar): not built yet.
void cAGVController::ToolClick(const std::string&) {}
// Checks and sends the form (submit): not built yet, so nothing is submitted.
bool cAGVController::SubmitWorkOrder() { return false; }
// Shows the clicked tab's screen (detail lists): not built yet.
void cAGVController::TabStripClick(const std::string&, const std::string&) {}
// A value chosen in the detail grid (detail lists): not built yet.
void cAGVController::AcceptValue() {}
// Opens the record dialog of a detail item (detail lists): not built yet.
void cAGVController::OpenDetailItemEditor(int32_t, int32_t) {}
// Deletes the selected detail items (detail lists): not built yet.
void cAGVController::DeleteSelectedItems() {}
// Puts the current tab's table back as received (detail lists): not built yet.
void cAGVController::ResetCurrentScreen() {}
// The required marks of postal code and coordinates (submit): not built yet.
void cAGVController::UpdateLocationMarks() {}

}  // namespace qor::ashgrove
