// cAGVController: the checks of the entry form, the "NewWorkOrder" request and its answer,
// the required marks of ZIP code and coordinates and the status line.
#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/frmError.h"

namespace qor::ashgrove {

namespace {

constexpr gfx::Color kModeBlue = gfx::RGB(0, 0, 255);

// Takes the code off a "code - description" text, the reverse of CodeDesc.
std::string CodeOf(const forms::ComboBox& combo) {
  std::string desc;
  return SplitCodeDesc(combo.Text(), desc);
}

// A picker's date in the pattern, or "" when it has none.
std::string PickerText(const forms::DTPicker& picker, const char* pattern) {
  const Variant v = picker.Value();
  return v.IsNull() ? std::string() : Format(v, pattern);
}

// The job points or duration as a whole number of the regional settings; false when the
// text is no number, out of the 32-bit range or below 0.
bool ValidJobPoints(const std::string& text) {
  try {
    // The text is read as a floating-point number first and narrowed afterwards; an error from
    // either conversion counts as invalid input instead of ending the submit with an error dialog.
    return CLng(CDbl(Variant(text))) >= 0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

// An empty value passes, since whether one is required is decided in HasInputError. On a bad value
// the message is set here, so the caller has nothing left to report.
bool cAGVController::CheckCoordinate(const std::string& Value, const std::string& FieldKey) {
  if (Value.empty() || IsCoordinateText(Value)) return true;
  owner_.lblErr.SetCaption(T("Invalid") + " " + T(FieldKey));
  return false;
}

// Returns true at the first failed check, with that one message in lblErr. The order of the checks
// is therefore the order in which the user gets to see the problems.
bool cAGVController::HasInputError() {
  Ashgrove& f = owner_;
  auto fail = [&f](const std::string& message) {
    f.lblErr.SetCaption(message);
    return true;
  };
  const std::string required = " " + T("Required");
  // Type and site are demanded just when the box is both visible and checked.
  if (f.cbPersist.Visible() && f.cbPersist.Value() == 1) {
    if (f.cmbPAType.Text().empty()) return fail(T("PlantAreaType") + required);
    if (f.cmbPA.Text().empty()) return fail(T("WorkSite") + required);
  }
  const std::string& lat = f.txtLatitude.Text();
  const std::string& lon = f.txtLongitude.Text();
  // A place needs a ZIP code or both coordinates: a latitude alone fails, a ZIP alone passes. A
  // ZIP of blanks counts as empty.
  if ((lat.empty() || lon.empty()) && Trim(f.txtZip.Text()).empty()) return fail(T("ZipLongLat") + required);
  // Coordinates that were entered are checked even if a ZIP code would do without them.
  if (!lat.empty() && !CheckCoordinate(lat, CStr(f.txtLatitude.Tag()))) return true;
  if (!lon.empty() && !CheckCoordinate(lon, CStr(f.txtLongitude.Tag()))) return true;
  if (f.dpDueDate.Value().IsNull()) return fail(T("DueDate") + required);
  if (f.cmbJobType.Text().empty()) return fail(T("JobType") + required);
  if (f.cmbJobClass.Text().empty()) return fail(T("JobClass") + required);
  if (f.txtJobPoints.Text().empty()) return fail(T("JobPoints") + " / " + T("JobDuration") + required);
  if (!ValidJobPoints(f.txtJobPoints.Text())) {
    return fail(T("Invalid") + " " + T(f.optJobPoints.Value() ? "JobPoints" : "JobDuration"));
  }
  // Removes the message of an earlier attempt once everything passes.
  f.lblErr.SetCaption("");
  return false;
}

// Collects the form, the configured fields and the detail tables into one request. It expects
// HasInputError to have passed and checks nothing again itself.
cParams cAGVController::NewWorkOrderRequest() {
  Ashgrove& f = owner_;
  cParams p;
  std::shared_ptr<QorWebRow> site;
  // A chosen type means the site is one of the master data, so its code is split off. Otherwise
  // the text of cmbPA goes out as it stands with a fixed description.
  if (!f.cmbPAType.Text().empty()) {
    std::string desc;
    p.PlantArea = SplitCodeDesc(f.cmbPA.Text(), desc);
    p.PlantAreaDesc = desc;
    auto found = masterData_->Table(Variant("WorkSite"))->Find("PlantArea", p.PlantArea);
    if (found->Count() > 0) site = found->Row(1);
  } else {
    p.PlantArea = f.cmbPA.Text();
    p.PlantAreaDesc = "Non Persistent WS";
  }
  if (site) {
    // As long as the form's ZIP equals the stored one, the coordinates come from the master row
    // and not from the text boxes. Once the ZIP differs, the boxes count.
    const bool stored = site->Field(Variant("Zip")) == f.txtZip.Text();
    p.Longitude = stored ? site->Field(Variant("Longitude")) : f.txtLongitude.Text();
    p.Latitude = stored ? site->Field(Variant("Latitude")) : f.txtLatitude.Text();
  } else if (f.txtZip.Text().empty()) {
    // Without a master row the coordinates travel only when there is no ZIP code; with a ZIP they
    // stay empty in the request, even if the boxes are filled.
    p.Longitude = f.txtLongitude.Text();
    p.Latitude = f.txtLatitude.Text();
  }
  p.ZIP = f.txtZip.Text();
  p.WorkSiteInfo1 = f.txtInfo1.Text();
  p.WorkSiteInfo2 = f.txtInfo2.Text();
  p.WorkSiteInfo3 = f.txtInfo3.Text();
  p.WorkSiteInfo4 = f.txtInfo4.Text();
  p.Direction = f.txtDirection.Text();
  p.StreetAddress = f.txtStreetAddress.Text();
  p.RoutingAreaCode = CodeOf(f.cmbRA);
  p.City = f.txtCity.Text();
  p.State = f.txtState.Text();
  // Empty for a new order and set for an opened one; both go out under the same request name.
  p.WorkOrderID = currentWO_;
  p.JobClass = CodeOf(f.cmbJobClass);
  p.JobType = CodeOf(f.cmbJobType);
  // In this pattern nn stands for the minutes, because mm is already the month.
  p.WhenChecked = PickerText(f.dpWhenChecked, "yyyy-mm-dd hh:nn");
  p.WhenReported = PickerText(f.dpWhenReported, "yyyy-mm-dd hh:nn");
  p.DueDateTime = PickerText(f.dpDueDate, "yyyy-mm-dd hh:nn");
  // A duration travels as a negative number of minutes.
  p.JobPoints = (f.optJobPoints.Value() ? "" : "-") + f.txtJobPoints.Text();
  p.ScheduleDate = PickerText(f.dpScheduleDate, "yyyy-mm-dd");
  p.FoundByTech = CodeOf(f.cmbFoundByTech);
  p.RelatedWorkOrders = f.txtRelatedWO.Text();
  // Configured fields come after the form's and overwrite them.
  GetWOFields(p);
  // Pairs a table's name with the request member that receives its XML, so one loop serves all
  // four.
  struct Detail {
    const char* table;
    std::string cParams::*field;
  };
  for (const Detail& d : {Detail{"WorkComment", &cParams::CommXML}, Detail{"Tasks", &cParams::TaskXML},
                          Detail{"Problems", &cParams::ProblemXML}, Detail{"Fixes", &cParams::FixXML}}) {
    auto table = data_.GetTable(d.table);
    // A table without rows leaves its member empty rather than sending the XML of an empty table.
    if (table->Count() > 0) p.*d.field = table->XML();
  }
  p.RequestName = "NewWorkOrder";
  return p;
}

// True means that the request was raised, not that the order was stored. False means that a check
// failed, with its message in lblErr, or that an error was shown in a dialog.
bool cAGVController::SubmitWorkOrder() {
  try {
    if (HasInputError()) return false;
    cParams request = NewWorkOrderRequest();
    PostRequest.Raise(request);
    return true;
  } catch (const Error& e) {
    ShowError(e.Number(), e.Description(), "cAGVController.SubmitWorkOrder()-> " + e.Source(), Translator,
              owner_.AsOwner());
    return false;
  }
}

void cAGVController::ShowSubmitted(const std::string& WorkOrderID) {
  // The control is disabled while the message is open, so the form can't be changed behind it.
  owner_.DisableControl();
  forms::MsgBox(WorkOrderID + " " + T("Submitted") + "!", forms::vbOKOnly, T("Ashgrove"));
  owner_.EnableControl();
  // Must precede Refresh, which would otherwise keep the plant area and type of the order just
  // sent.
  currentWO_.clear();
  Refresh();
  ResetForNewWorkOrder();
}

// Marks what is still needed or already serves to locate the site. Neither a ZIP nor both
// coordinates, or all three filled: three stars. Coordinates without ZIP: the two coordinates. ZIP
// with at most one coordinate: the ZIP alone.
void cAGVController::UpdateLocationMarks() {
  Ashgrove& f = owner_;
  const bool z = !f.txtZip.Text().empty();
  const bool a = !f.txtLatitude.Text().empty();
  const bool o = !f.txtLongitude.Text().empty();
  bool lat = false, lon = false, zip = false;
  if (!z && (!a || !o)) {
    lat = lon = zip = true;
  } else if (z && a && o) {
    // From the next branch on, a and o together imply that the ZIP is empty, as this branch has
    // taken the case with all three.
    lat = lon = zip = true;
  } else if (a && o) {
    lat = lon = true;
  } else {
    zip = true;
  }
  f.lblLatReqd.SetCaption(lat ? "*" : "");
  f.lblLongReqd.SetCaption(lon ? "*" : "");
  f.lblZipReqd.SetCaption(zip ? "*" : "");
}

// Rebuilds the status line from FormMode and currentWO_ alone, without touching the fields. A mode
// other than 0, 1 and 2 keeps the caption as it is.
void cAGVController::ShowModeStatus() {
  Ashgrove& f = owner_;
  f.lblStatus.SetForeColor(kModeBlue);
  if (FormMode == 0) {
    f.lblStatus.SetCaption(T("NewWorkOrder"));
  } else if (FormMode == 1) {
    f.lblStatus.SetCaption(T("EditWorkOrder") + " " + currentWO_);
  } else if (FormMode == 2) {
    f.lblStatus.SetCaption(T("ViewOutageWO") + " " + currentWO_);
  }
}

}  // namespace qor::ashgrove
