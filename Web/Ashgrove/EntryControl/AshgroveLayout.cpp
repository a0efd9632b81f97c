// Ashgrove: the entry form as designed: captions (the design-time texts), phrase keys in the
// tags, places in pixels, styles, the toolbar's buttons and the required marks.
#include "Platform/Forms/Button.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Gfx/Color.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/ControlKit/DialogLayout.h"

namespace qor::ashgrove {

namespace {

using kit::DialogLayout;

constexpr gfx::Color kMarkRed = gfx::RGB(192, 0, 0);

struct ToolButton {
  const char* Key;
  const char* Tag;
  const char* Caption;
  const char* Tip;
};
constexpr ToolButton kToolButtons[] = {
    {"New", "NewWorkOrder", "New", "New Work Order"},  {"Refresh", "Refresh", "Refresh", "Refresh Master Data"},
    {"Details", "Details", "Details", "Details"},        {"Reload", "Reload", "Reload", "Reset Work Order"},
    {"Submit", "Submit", "Submit", "Submit"},            {"SearchWO", "SearchWO", "Search", "Search Work Order"},
    {"Help", "Help", "About", "About Ashgrove"},
};

template <class Captioned>
void Design(Captioned& c, const char* caption, const char* tag, int left, int top, int width, int height) {
  c.SetCaption(caption);
  c.SetTag(tag);
  DialogLayout::PlacePx(c, left, top, width, height);
}

void RequiredMark(forms::Label& mark, int left, int top) {
  mark.SetCaption("*");
  mark.SetForeColor(kMarkRed);
  DialogLayout::PlacePx(mark, left, top, 10, 17);
}

}  // namespace

void Ashgrove::LayoutForm() {
  DialogLayout::PlacePx(*this, 0, 0, 1000, 650);
  DialogLayout::PlacePx(tbMain, 0, 0, 1000, 30);
  for (const ToolButton& b : kToolButtons) {
    auto button = tbMain.Buttons().Add(0, b.Key, b.Caption);
    button->SetTag(Variant(b.Tag));
    button->SetToolTipText(b.Tip);
  }
  DialogLayout::PlacePx(lblStatus, 8, 36, 600, 18);
  lblStatus.SetForeColor(gfx::RGB(0, 0, 255));
  DialogLayout::PlacePx(lblErr, 620, 36, 372, 18);
  lblErr.SetForeColor(gfx::RGB(255, 0, 0));

  // Work site.
  Design(fraWS, "Work Site Information", "WorkSiteInformation", 8, 58, 480, 316);
  Design(cbPersist, "Persist WS", "PersistWS", 10, 20, 110, 20);
  Design(cmdQuickWS, "Find WS", "FindWS", 370, 18, 98, 24);
  Design(lblPAType, "Plant Area Type", "PlantAreaType", 10, 50, 108, 17);
  DialogLayout::PlacePx(cmbPAType, 122, 48, 330, 21);
  RequiredMark(lblPARequired, 456, 50);
  Design(lblWS, "WorkSite", "WorkSite", 10, 76, 108, 17);
  DialogLayout::PlacePx(cmbPA, 122, 74, 330, 21);
  RequiredMark(lblWSReqd, 456, 76);
  Design(Label10, "Routing Area", "RoutingArea", 10, 102, 108, 17);
  DialogLayout::PlacePx(cmbRA, 122, 100, 330, 21);
  Design(Label1, "Address", "Address", 10, 128, 108, 17);
  DialogLayout::PlacePx(txtStreetAddress, 122, 126, 330, 21);
  Design(lblCity, "City", "City", 10, 154, 108, 17);
  DialogLayout::PlacePx(txtCity, 122, 152, 150, 21);
  Design(lblState, "State", "State", 282, 154, 50, 17);
  DialogLayout::PlacePx(txtState, 337, 152, 115, 21);
  Design(lblZip, "Zip", "Zip", 10, 180, 108, 17);
  DialogLayout::PlacePx(txtZip, 122, 178, 100, 21);
  RequiredMark(lblZipReqd, 226, 180);
  Design(Label14, "Latitude", "Latitude", 10, 206, 108, 17);
  DialogLayout::PlacePx(txtLatitude, 122, 204, 100, 21);
  txtLatitude.SetTag("Latitude");
  RequiredMark(lblLatReqd, 226, 206);
  Design(lblLongitude, "Longitude", "Longitude", 246, 206, 80, 17);
  DialogLayout::PlacePx(txtLongitude, 330, 204, 110, 21);
  txtLongitude.SetTag("Longitude");
  RequiredMark(lblLongReqd, 444, 206);
  Design(lblDirection, "Directions", "Directions", 10, 232, 108, 17);
  DialogLayout::PlacePx(txtDirection, 122, 230, 330, 21);
  Design(lblInfo1, "Info1", "Info1", 10, 258, 108, 17);
  DialogLayout::PlacePx(txtInfo1, 122, 256, 150, 21);
  Design(lblInfo2, "Info2", "Info2", 282, 258, 50, 17);
  DialogLayout::PlacePx(txtInfo2, 337, 256, 115, 21);
  Design(lblInfo3, "Info3", "Info3", 10, 284, 108, 17);
  DialogLayout::PlacePx(txtInfo3, 122, 282, 150, 21);
  Design(lblInfo4, "Info4", "Info4", 282, 284, 50, 17);
  DialogLayout::PlacePx(txtInfo4, 337, 282, 115, 21);

  // Work order.
  Design(fraWO, "Work Order Information", "WorkOrderInformation", 496, 58, 496, 316);
  Design(lblJobType, "Job Type", "JobType", 10, 24, 116, 17);
  DialogLayout::PlacePx(cmbJobType, 130, 22, 330, 21);
  RequiredMark(Label4, 464, 24);
  Design(lblClassType, "Job Class", "JobClass", 10, 50, 116, 17);
  DialogLayout::PlacePx(cmbJobClass, 130, 48, 330, 21);
  RequiredMark(Label5, 464, 50);
  Design(lblFounByTech, "Tech Found", "TechFound", 10, 76, 116, 17);
  DialogLayout::PlacePx(cmbFoundByTech, 130, 74, 330, 21);
  Design(lblRelatedWO, "Related WO", "RelatedWO", 10, 102, 116, 17);
  DialogLayout::PlacePx(txtRelatedWO, 130, 100, 330, 21);
  Design(lblDueDate, "Due Date", "DueDateTime", 10, 128, 116, 17);
  DialogLayout::PlacePx(dpDueDate, 130, 126, 200, 21);
  Design(lblWhenReported, "When Reported", "WhenReported", 10, 154, 116, 17);
  DialogLayout::PlacePx(dpWhenReported, 130, 152, 200, 21);
  Design(lblWhenChecked, "When Checked", "WhenChecked", 10, 180, 116, 17);
  DialogLayout::PlacePx(dpWhenChecked, 130, 178, 200, 21);
  Design(lblScheduleDate, "Schedule Date", "ScheduleDate", 10, 206, 116, 17);
  DialogLayout::PlacePx(dpScheduleDate, 130, 204, 140, 21);
  for (forms::DateTimePicker* p : {&dpDueDate, &dpWhenReported, &dpWhenChecked, &dpScheduleDate}) {
    p->SetCheckBox(true);
  }
  Design(fraDuration, "", "", 10, 232, 476, 72);
  Design(optJobPoints, "Job Points", "JobPoints", 10, 18, 200, 20);
  Design(optJobDuration, "Job Duration in Minutes ", "JobDurationMinutes", 10, 42, 200, 20);
  optJobPoints.SetValue(true);
  DialogLayout::PlacePx(txtJobPoints, 230, 30, 80, 21);
  RequiredMark(Label2, 314, 32);

  // Detail lists.
  Design(fraMisc, "Additional Information", "AdditionalInformation", 8, 380, 984, 222);
  DialogLayout::PlacePx(tsCommon, 8, 18, 860, 196);
  DialogLayout::PlacePx(lvCommon, 16, 46, 844, 160);
  lvCommon.SetView(forms::lvwReport);
  lvCommon.SetFullRowSelect(true);
  lvCommon.SetMultiSelect(true);
  DialogLayout::PlacePx(fgCommon, 16, 46, 844, 160);
  fgCommon.SetVisible(false);
  Design(cmdAdd, "Add", "Add", 878, 22, 96, 26);
  Design(cmdEdit, "Edit", "Edit", 878, 54, 96, 26);
  Design(cmdDelete, "Delete", "Delete", 878, 86, 96, 26);
  Design(cmdReset, "Reset", "Reset", 878, 118, 96, 26);
  Design(cbWOAddEdit, "Add/Edit", "Add/Edit", 878, 154, 96, 20);

  Design(cmdSubmit, "Submit", "Submit", 896, 612, 96, 28);
  DialogLayout::PlacePx(imgAGV, 8, 612, 28, 28);

  for (forms::ComboBox* c : {&cmbPAType, &cmbPA, &cmbRA, &cmbJobType, &cmbJobClass, &cmbFoundByTech}) {
    c->SetSorted(true);
  }
}

}  // namespace qor::ashgrove
