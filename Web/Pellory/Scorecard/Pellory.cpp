/*
 * Runs the scorecard control between its host and its controller. Host messages go down to the
 * controller in mPLY, whose events come back to set the status line and fill the grids; requests
 * to the host go out through events_. Initialize supplies the translator that captions and status
 * texts depend on, and makes a controller again if there is none.
 */
#include "Web/Pellory/Scorecard/Pellory.h"

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Common/ErrorReport.h"

namespace qor::pellory {

namespace {
constexpr gfx::Color kRed = gfx::RGB(255, 0, 0);
constexpr gfx::Color kBlue = gfx::RGB(0, 0, 255);
}  // namespace

Pellory::Pellory(std::string name)
    : forms::UserControl(std::move(name), "Pellory"), events_("Pellory", [](PLYParams&, const std::string&) { return true; }) {
  // Grid 0 has frame 0 to itself, while grids 1 and 2 share frame 1; ViewIndex tells those two
  // apart by the option button.
  grids_[0] = std::make_unique<forms::OutlineGrid>(fraBU(0), "vsFlex");
  grids_[1] = std::make_unique<forms::OutlineGrid>(fraBU(1), "vsFlex");
  grids_[2] = std::make_unique<forms::OutlineGrid>(fraBU(1), "vsFlex");
  for (int i = 0; i < 3; ++i) {
    grids_[static_cast<size_t>(i)]->SetIndex(i);
    // The double-height column captions take two lines.
    grids_[static_cast<size_t>(i)]->SetWordWrap(true);
  }
  BuildWindows();
  UserControl_Initialize();
  // Connected last, so a resize raised while the windows are being built does not reach
  // ResizeControls.
  Resize.Connect([this] { ResizeControls(); });
}

Pellory::~Pellory() = default;

void Pellory::UserControl_Initialize() {
  mPLY = std::make_unique<cPLYController>();
  // The handlers belong to the controller object, so each new one must be connected again or its
  // status and grid events go unheard.
  ConnectController();
  mLastSelectedBUs.RemoveAll();
  mSummaryBUs.RemoveAll();
  mProfileNames.RemoveAll();
  mProfiles.reset();
  mCurrentProfile = std::make_shared<QorWebProfile>();
}

void Pellory::ConnectController() {
  mPLY->ShowStatus.Connect([this](const std::string& key, bool error) { mPLY_ShowStatus(key, error); });
  mPLY->HideStatus.Connect([this] { mPLY_HideStatus(); });
  mPLY->FillSingleBUGrid.Connect([this](BusinessUnits& units) { mPLY_FillSingleBUGrid(units); });
  mPLY->FillBUHierarchyGrid.Connect([this](BusinessUnits& units) { mPLY_FillBUHierarchyGrid(units); });
}

// Before Initialize there is no translator and the code itself is shown.
std::string Pellory::Phrase(const std::string& code) const { return mTranslator ? mTranslator->Translate(code) : code; }

void Pellory::Report(const Error& e, const std::string& location) {
  ShowErrorDialog(e.Number(), e.Description(), location, mTranslator.get(), &fraPLY);
}

void Pellory::ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) {
  const int32_t type = CLng(DataType);
  const std::string tag = CStr(Tag);
  // Without a controller the message is dropped, though both conversions have run by then.
  if (mPLY) mPLY->ReceiveMessage(data, type, tag);
}

void Pellory::Initialize(QorWebTable& Trans) {
  SetMousePointer(forms::vbHourglass);
  EnableControls(false);
  // Button 6 is switched here by hand because EnableControls covers only 1, 2 and 4; it returns
  // after the resize.
  tbMain.Buttons().Item(6)->SetVisible(false);
  // This also clears the selections and profiles, which a call with a controller in place leaves
  // alone.
  if (!mPLY) UserControl_Initialize();
  mTrans = Trans.Clone();
  mTranslator = std::make_shared<QorTranslator>();
  mTranslator->InitializeFromWD(Trans);
  // The controller gets the translator before its own Initialize, so that it is there for any text
  // needed during that call.
  mPLY->Translator = mTranslator;
  mPLY->Initialize(*this);
  ResizeControls();
  tbMain.Buttons().Item(6)->SetVisible(true);
  SetCaptions();
  ShowStatusText("msg-WaitingforPLYData", false);
}

void Pellory::SetSessionBUIDList(std::vector<std::string>& BUList) {
  // The new list replaces the old one, and the profile list is requested even when it is empty.
  mSessionBUs.RemoveAll();
  for (const std::string& id : BUList)
    if (!mSessionBUs.Exists(id)) mSessionBUs.Add(id, id);  // a code given twice is kept once
  GetProfileList();
}

void Pellory::SetRegionalFormatInfo(std::string& LanguageID) {
  if (mPLY) mPLY->LanguageID = LanguageID;
}

void Pellory::EnableControls(bool Enable) {
  cmdView.SetEnabled(Enable);
  for (int i : {1, 2, 4}) tbMain.Buttons().Item(i)->SetVisible(Enable);
}

void Pellory::SendClientReady() { events_.TextOf("PostRequest").Raise("ClientReady"); }

void Pellory::GetProfileList() {
  try {
    PLYParams params;
    SetMousePointer(forms::vbHourglass);
    events_.Raise("GetProfileList", params);
  } catch (const Error& e) {
    // A failure while raising the request ends in the error dialog and does not reach the caller.
    Report(e, "Pellory.GetProfileList");
  }
}

void Pellory::GetProfile() {
  try {
    PLYParams params;
    params.ProfileName = "Default";
    SetMousePointer(forms::vbHourglass);
    events_.Raise("GetProfiles", params);
  } catch (const Error& e) {
    Report(e, "Pellory.GetProfile");
  }
}

void Pellory::ShowStatusText(const std::string& MessageKey, bool IsError) {
  lblStatus.SetCaption(Phrase(MessageKey));
  lblStatus.SetForeColor(IsError ? kRed : kBlue);
  lblStatus.SetVisible(true);
}

void Pellory::mPLY_ShowStatus(const std::string& MessageKey, bool IsError) { ShowStatusText(MessageKey, IsError); }

void Pellory::mPLY_HideStatus() {
  lblStatus.SetCaption("");
  // Back to blue, so the red of an error does not outlast its message.
  lblStatus.SetForeColor(kBlue);
  lblStatus.SetVisible(false);
}

int Pellory::ViewIndex() const {
  auto selected = Tabs.SelectedItem();
  int k = 0;
  // Tabs count from 1 and views from 0; if no tab matches, k stays 0 and the first view is taken.
  for (int i = 1; i <= Tabs.Tabs().Count(); ++i)
    if (Tabs.Tabs().Item(i) == selected) k = i - 1;
  // The second tab (i = 2, k = 1) holds two views: 1 with the first option on, otherwise 2.
  if (k == 1) return optDisplay(0).Value() ? 1 : 2;
  return k;
}

}  // namespace qor::pellory
