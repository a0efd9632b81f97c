#pragma once
// Pellory: the productivity scorecard. It shows the live figures of business units by job
// type and job class in two views on a tab strip: the business-unit summary (eleven value
// labels and the summary grid vsFlex 0, for the units chosen in the list lvBU) and the
// business-unit hierarchy (the tree of units in the grids vsFlex 1, work orders, and 2,
// points). It never talks to a server: the host starts it (Initialize), hands it the
// session's business units and language, answers its requests later
// (ReceiveProfileResponse) and pushes the data as web messages (ReceiveMessage).
//
// The shell is split over several sources: Pellory.cpp (interface, start-up, status),
// PelloryLayout.cpp (layout, captions, stop), PellorySummary.cpp (the summary grid and its
// fill), PelloryHierarchy.cpp (the hierarchy grids, lvBU, grid heights), PelloryViews.cpp
// (tabs, display switch, View command), PelloryOutline.cpp (outline state and profile
// settings), PelloryProfiles.cpp (the profile requests, answers and menu) and
// PelloryCommands.cpp (drill-down requests, toolbar, save, print and About).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/OutlineGrid.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/HostRequests.h"
#include "Web/Pellory/Scorecard/ScorecardRequests.h"
#include "Web/Pellory/Scorecard/cPLYController.h"

namespace qor::gfx {
class Printer;
}  // namespace qor::gfx

namespace qor {
class QorTranslator;
class QorWebProfile;
class QorWebProfiles;
class QorWebRow;
class QorWebTable;
namespace forms {
class Button;
}  // namespace forms
}  // namespace qor

namespace qor::pellory {

class Pellory : public forms::UserControl {
 public:
  using Requests = ScorecardRequests;
  // The control reads no answer inside an event.
  using HostEvents = kit::HostRequests<Requests, bool>;

  explicit Pellory(std::string name = "Pellory1");
  ~Pellory() override;

  std::string TypeName() const override { return "Pellory"; }

  // --- public members, in the order of the interface ---
  // Hands data to the controller; DataType must convert to a whole number (13 otherwise).
  void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag);
  // Start-up from the host's translation table; shows the waiting text.
  void Initialize(QorWebTable& Trans);
  // Disables the selection controls, hides the toolbar and releases the translator, the
  // controller and the lists; from then on a resize changes nothing.
  void StopControl();
  // The host's answer to a profile request.
  void ReceiveProfileResponse(std::string& ResultXML, std::string& FunctionName);
  // Lays the child windows out for the current size.
  void ResizeControls();
  // Replaces the session's business units (a code given twice is kept once) and asks for
  // the profile list.
  void SetSessionBUIDList(std::vector<std::string>& BUList);
  // The language key of the refresh times and the About box.
  void SetRegionalFormatInfo(std::string& LanguageID);

  // The host's side of the events.
  HostEvents& Events() { return events_; }
  // Whether "ClientReady" has been posted.
  bool ClientReadyPosted() const { return mProfilesReady; }

  // --- for tests and the host stand-in: what the control holds ---
  cPLYController* Controller() const { return mPLY.get(); }
  const QorTranslator* Translator() const { return mTranslator.get(); }
  const KeyedList& SessionBUs() const { return mSessionBUs; }
  const KeyedList& SummaryBUs() const { return mSummaryBUs; }
  forms::OutlineGrid& vsFlex(int index) { return *grids_[static_cast<size_t>(index)]; }
  // The view on screen: 0 summary, 1 hierarchy by work orders, 2 by points.
  int ViewIndex() const;
  // The profile state: the names the host listed, the loaded profiles, the current profile.
  const KeyedList& ProfileNames() const { return mProfileNames; }
  const std::shared_ptr<QorWebProfiles>& Profiles() const { return mProfiles; }
  const std::shared_ptr<QorWebProfile>& CurrentProfile() const { return mCurrentProfile; }
  const std::string& SaveFolder() const { return mSaveFolder; }
  // The printer PrintViewGrid prints on (the platform's default printer unless set).
  void SetPrinter(gfx::Printer* printer) { mPrinter = printer; }

  // The library's version information, shown by the About box.
  static constexpr int VersionMajor = 1, VersionMinor = 4, VersionRevision = 0;
  static constexpr const char* ProductName = "Pellory";
  static constexpr const char* VersionComments = "Live work-order and point figures by business unit";
  // The folder part of a file path (the text before the last "/"); "" when it holds none.
  static std::string FolderOfPath(const std::string& Path);

  // --- child windows ---
  forms::Frame fraPLY{*this, "fraPLY"};
  forms::Toolbar tbMain{fraPLY, "tbMain"};
  forms::Frame fraStatus{fraPLY, "fraStatus"};
  forms::Label lblLastTime{fraStatus, "lblLastTime"};
  forms::Label lblLastRefreshTime{fraStatus, "lblLastRefreshTime"};
  forms::Label lblNextTime{fraStatus, "lblNextTime"};
  forms::Label lblNextRefreshTime{fraStatus, "lblNextRefreshTime"};
  forms::Label lblProfile{fraStatus, "lblProfile"};
  forms::Label lblCurrentProfile{fraStatus, "lblCurrentProfile"};
  forms::Label lblStatus{fraStatus, "lblStatus"};
  forms::TabStrip Tabs{fraPLY, "Tabs"};
  forms::ControlArray<forms::Frame> fraBU{fraPLY, "fraBU", {0, 1}};
  // The summary view.
  forms::Frame fraSelection{fraBU(0), "fraSelection"};
  forms::ListView lvBU{fraSelection, "lvBU"};
  forms::Label lblBUName{fraSelection, "lblBUName"};
  forms::ControlArray<forms::OptionButton> optBU{fraSelection, "optBU", {0, 1}};
  forms::CommandButton cmdView{fraSelection, "cmdView"};
  forms::ControlArray<forms::Label> lblTechCount{fraBU(0), "lblTechCount", {0, 1}};
  forms::ControlArray<forms::Label> lblHrsWorked{fraBU(0), "lblHrsWorked", {0, 1}};
  forms::ControlArray<forms::Label> lblHrsRemaining{fraBU(0), "lblHrsRemaining", {0, 1}};
  forms::ControlArray<forms::Label> lblWODone{fraBU(0), "lblWODone", {0, 1}};
  forms::ControlArray<forms::Label> lblWOOpen{fraBU(0), "lblWOOpen", {0, 1}};
  forms::ControlArray<forms::Label> lblPtsDone{fraBU(0), "lblPtsDone", {0, 1}};
  forms::ControlArray<forms::Label> lblPtsOpen{fraBU(0), "lblPtsOpen", {0, 1}};
  forms::Label lblProdPerTech{fraBU(0), "lblProdPerTech"};
  forms::Label lblToday{fraBU(0), "lblToday"};
  forms::Label lblReqProd{fraBU(0), "lblReqProd"};
  forms::Label lblWOsPerHr{fraBU(0), "lblWOsPerHr"};
  forms::Label lblWOsPerHrToday{fraBU(0), "lblWOsPerHrToday"};
  forms::Label lblWOsPerHrReq{fraBU(0), "lblWOsPerHrReq"};
  forms::Label lblPtsPerHr{fraBU(0), "lblPtsPerHr"};
  forms::Label lblPtsPerHrToday{fraBU(0), "lblPtsPerHrToday"};
  forms::Label lblPtsPerHrReq{fraBU(0), "lblPtsPerHrReq"};
  // The hierarchy view.
  forms::Label lblDisplayBy{fraBU(1), "lblDisplayBy"};
  forms::ControlArray<forms::OptionButton> optDisplay{fraBU(1), "optDisplay", {0, 1}};
  // The save and print dialogs.
  forms::CommonDialog cmdlg{*this, "cmdlg"};
  // The profile menu, only ever popped up.
  forms::Menu mnuProfileSection{*this, "mnuProfileSection"};
  forms::Menu mnuSaveProfile{mnuProfileSection, "mnuSaveProfile"};
  forms::Menu mnuSaveProfileAs{mnuProfileSection, "mnuSaveProfileAs"};
  forms::Menu mnuManage{mnuProfileSection, "mnuManage"};
  forms::Menu mnuUse{mnuProfileSection, "mnuUse"};
  forms::ControlArray<forms::Menu> mnuProfile{mnuUse, "mnuProfile", {0}};

  // --- handlers (reached through the input routing; public for the scripted tests) ---
  void Tabs_Click();
  void optDisplay_Click(int Index);
  void cmdView_Click();
  void tbMain_ButtonClick(forms::Button& Button);
  void tbMain_ButtonDropDown(forms::Button& Button);
  void vsFlex_DblClick(int Index);
  void vsFlex_KeyDown(int Index, int KeyCode, int Shift);
  void vsFlex_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void lblTechCount_Click(int Index);
  void mnuSaveProfile_Click();
  void mnuSaveProfileAs_Click();
  void mnuManage_Click();
  void mnuProfile_Click(int Index);
  // The profiles dialog's decisions.
  void frmProf_ChooseProfile(const std::string& Name);
  void frmProf_AddProfile(const std::string& Name);
  void frmProf_RemoveProfile(const std::string& Name);
  // Asks the host for the profile Name; an empty Name opens the profiles dialog.
  void ChooseNewProfile(std::string& Name);
  // Rebuilds the Use Profile list of the profile menu.
  void ConfigureProfileMenu();
  // The names of mProfileNames in ascending order, letter case ignored.
  std::vector<std::string> SortProfiles() const;
  void SaveViewGrid(int ViewIndex);
  void PrintViewGrid(int ViewIndex);
  // The lines above a printout of the view: what it is, of which units, the figures' date
  // and time, and the profile.
  std::vector<std::string> PrintHeading(int ViewIndex, const std::string& DocName);
  // The grid's column widths for a page of width Room on Printer: the screen's, narrowed in
  // proportion when they do not fit, but none below its longest word.
  std::vector<int> PrintWidths(forms::OutlineGrid& Grid, gfx::Printer& Printer, int Room);
  void ShowAboutBox();

 private:
  friend class PelloryTestAccess;

  // Start-up and status (Pellory.cpp).
  void UserControl_Initialize();
  void EnableControls(bool Enable);
  void SendClientReady();
  void GetProfileList();
  void GetProfile();
  void ShowStatusText(const std::string& MessageKey, bool IsError);
  void mPLY_ShowStatus(const std::string& MessageKey, bool IsError);
  void mPLY_HideStatus();
  void ConnectController();
  std::string Phrase(const std::string& code) const;
  void Report(const Error& e, const std::string& location);

  // Layout, captions and stop (PelloryLayout.cpp).
  // A length of px screen pixels across in whole twips.
  static int PxTwips(int px);
  void BuildWindows();
  void ArrangeSummaryFrame(float Width);
  void SetCaptions();

  // The summary grid and its fill (PellorySummary.cpp).
  void InitSingleBUGrid();
  void ClearSingleBU();
  void ShowBUs(BusinessUnits& BUs);
  void FillSummary(BusinessUnits& BUs);
  int32_t GetMaxClassCnt(BusinessUnits& BUs, const KeyedList& List);

  // The hierarchy grids, lvBU and grid heights (PelloryHierarchy.cpp).
  void InitBUHierarchyGrid();
  void ClearHierarchyGrids();
  void mPLY_FillBUHierarchyGrid(BusinessUnits& BUs);
  void FillHierarchy(BusinessUnits& BUs, std::array<KeyedList, 2>& collapsed);
  // The unit tree of both hierarchy grids.
  void BuildTree(BusinessUnits& BUs);
  // units: per unit of the session, its own and its descendants' units, found by the first
  // grid's fill and read by the second's.
  void FillFigures(forms::OutlineGrid& grid, int g, BusinessUnits& BUs,
                   std::vector<std::optional<std::vector<BusinessUnit*>>>& units);
  void LoadBUListView();
  void SizeGrid(int Index, int32_t MaxHeight);

  // The fill event of the summary (PelloryViews.cpp).
  void mPLY_FillSingleBUGrid(BusinessUnits& BUs);

  // Outline state and profile settings (PelloryOutline.cpp).
  void SaveCollapsedList(int Index, KeyedList& Keys);
  void RestoreCollapsedList(int Index, const KeyedList& Keys);
  void ExpandNodes(int Index);
  void SetCollapsedNodes(int Index, QorWebRow& Row);
  void RestoreNodes(const std::string& ID, int Index);
  void SaveNodesToProfile(QorWebTable& Nodes, const std::string& ID, int Index);
  void LoadProfileSettings();
  // Selects optDisplay(Index) and switches the visible hierarchy grid with it.
  void SelectDisplay(int Index);

  // The profile requests and answers (PelloryProfiles.cpp).
  bool CheckError(const std::string& ResultXML, const std::string& Location);
  // The names of a profile-ID list answer (trimmed in place); nullopt when it is not one.
  static std::optional<std::vector<std::string>> ProfileIDs(std::string& ResultXML);
  void FirstProfilesAnswer(const std::string& ResultXML);
  void LaterProfilesAnswer(const std::string& ResultXML);
  void MakeCurrent();
  void InitProfileSettings();
  void UpdateCurrentProfile(bool SendOnly);
  void SaveProfileAs(const std::string& NewName);
  // Row 1 of "PLYSelect" written from the view.
  void WriteSelection(QorWebTable& Select);
  void RaiseRequest(HostEvents::Request Event, PLYParams& Params, bool Hourglass = true);

  // Drill-down, toolbar, save, print (PelloryCommands.cpp).
  bool IsBUListed(const std::string& BUID) const;
  // The listed units among Candidates, joined by "|".
  std::string ListedBUs(const std::vector<std::string>& Candidates) const;
  std::vector<std::string> SummaryCandidates() const;

  std::unique_ptr<cPLYController> mPLY;
  std::shared_ptr<QorTranslator> mTranslator;
  KeyedList mSessionBUs;
  KeyedList mLastSelectedBUs;
  KeyedList mSummaryBUs;
  bool mShowSingleBU = true;
  bool mProfileApplied = false;
  bool mHierarchyFilled = false;
  bool mProfilesReady = false;
  bool mLayoutDone = false;
  KeyedList mProfileNames;
  std::shared_ptr<QorWebProfiles> mProfiles;
  std::shared_ptr<QorWebProfile> mCurrentProfile;
  std::string mRequestedProfile;
  std::string mSaveAsName;
  std::string mSaveFolder;
  // The current profile was made here after a failed first answer: it is not sent on its own.
  bool mLocalProfile = false;
  int mLastGridButton = 0;
  gfx::Printer* mPrinter = nullptr;
  std::shared_ptr<QorWebTable> mTrans;  // the last translation table (ResetControl starts from it)
  HostEvents events_;
  std::array<std::unique_ptr<forms::OutlineGrid>, 3> grids_;

 public:
  // The last translation table given to Initialize (none before).
  const std::shared_ptr<QorWebTable>& TranslationTable() const { return mTrans; }
  void KeepTranslationTable(std::shared_ptr<QorWebTable> table) { mTrans = std::move(table); }
};

}  // namespace qor::pellory
