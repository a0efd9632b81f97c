// SRQDetail: construction, the properties, the start-up (InitControl), the refresh cycle and
// the commit hand-over.
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/TimeOff/PTOController.h"

namespace qor::marrowby {
namespace {

constexpr const char* kTranslationTable = "TranslationTable";
// The archetype flags of a rebuild, as the controller's registration uses them.
constexpr int32_t kArchetypeFlags = 6;

// A stored filter: "0..." none, "1" and a separator then the chosen values; a text without
// its leading flag restricts nothing.
std::string DecodeFilter(const std::string& Value) {
  // The second character is skipped without being checked: "1|A|B" gives "A|B", while "0|A" and
  // "1|" both give an empty filter.
  if (Value.size() < 3 || Value[0] != '1') return "";
  return Value.substr(2);
}

}  // namespace

SRQDetail::SRQDetail(forms::Control& container, std::string name, ConfigGlobals& globals)
    : forms::UserControl(container, std::move(name), "SRQDetail"), globals_(globals), frame_(container) {
  SetScaleMode(gfx::vbTwips);
  SetBackColor(gfx::vbWindowBackground);
  for (forms::PictureBox* box : {&picStretch, &picStretchH, &picSched}) {
    box->SetBorderStyle(0);
    box->SetScaleMode(gfx::vbTwips);
  }
  picStretch.SetMousePointer(9);
  picStretchH.SetMousePointer(7);
  picSched.SetAutoRedraw(true);
  picSched.SetBackColor(gfx::vbWindowBackground);
  // The caption height is measured with the control's font and drawn in the picture's.
  gfx::Font font = Font();
  // The control, the day area and the list all get this one font; if the first two differed,
  // captions would sit off centre in their band.
  font.SetName("Arial");
  font.SetSize(8);
  SetFont(font);
  picSched.SetFont(font);
  grFSR.SetFont(font);
  fsbV.SetVisible(false);
  fsbH.SetVisible(false);
  mnuFSRListMenu.SetVisible(false);
  static const char* const kColumnMenu[] = {"Sort Ascending", "Sort Descending", "Hide Column", "Show Column",
                                            "Show All"};
  for (int i = 0; i < 5; ++i) mnuFSRList(i).SetCaption(kColumnMenu[i]);
  mnuAttributes.SetVisible(false);
  mnuAttributes.SetCaption("Attributes");
  static const char* const kAttributeMenu[] = {"User Schedules", "User Routs", "User Skills", "User Proficiencies"};
  for (int i = 0; i < 4; ++i) mnuAttribute(i).SetCaption(kAttributeMenu[i]);

  CallbackSched = std::make_shared<QorCallBack>();
  CallbackSched->SetValidMsgs(forms::msg::WM_MOUSEWHEEL, true);
  CallbackSched->StartCallback(picSched.hWnd());
  toolTip_ = std::make_unique<kit::ToolTip>();
  toolTip_->AddTool(picSched.hWnd(), "");
  toolTip_->AddTool(grFSR.hWnd(), "");
  toolTip_->SetMaxTipWidth(400);
  // No translator is set yet at this point; InitControl calls this again once it has dealt with
  // the translation data.
  LoadCaptions();
  Connect();
}

SRQDetail::~SRQDetail() {
  toolTip_.reset();
  QIMControl.reset();
  PTOControl.reset();
}

// --- properties -----------------------------------------------------------------------------

std::string SRQDetail::Today() const { return ShortDateText(today_); }

void SRQDetail::SetToday(const std::string& Text) {
  std::string text = Text;
  if (text.empty()) {
    const Date now = Clock::Today();
    // Built without padding, for example 2024/3/5. The date kept in today_ is read back from the
    // header below, so grid and header hold the same parsed day.
    text = std::to_string(Year(now)) + "/" + std::to_string(Month(now)) + "/" + std::to_string(Day(now));
  }
  CalHeader1.SetToday(text);
  today_ = CalHeader1.TodayDate();
  PropertyChanged("Today");
}

void SRQDetail::SetEnabled(bool On) {
  forms::UserControl::SetEnabled(On);
  grFSR.SetEnabled(On);
  mnuFSRListMenu.SetEnabled(On);
  picSched.SetEnabled(On);
  PropertyChanged("Enabled");
}

void SRQDetail::CalHeaderText(const std::string& First, const std::string& Last) {
  std::string first = First, last = Last;
  // HeaderText reads this list from index 1 to 7 and never index 0, so the day captions must start
  // at 1.
  headerTexts_ = CalHeader1.GetHeaderText(first, last);
}

// Without a privilege set no code is held, so Privileged is then false.
bool SRQDetail::Holds(const char* Code) const {
  const auto& set = globals_.PrivilegeSet();
  return set && set->Exists(Code);
}

// The schedule privilege: "SS" or "SSV".
bool SRQDetail::Privileged() const { return Holds("SS") || Holds("SSV"); }

std::string SRQDetail::Phrase(const std::string& Code, const std::string& Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : Default;
}

// --- start-up -------------------------------------------------------------------------------

void SRQDetail::InitControl(std::shared_ptr<UserSearch>& UserCache, std::shared_ptr<QIMController>& Controller,
                            std::shared_ptr<PTOController>& TimeOffController, std::string& BUList,
                            const std::shared_ptr<QorWebData>& ProfileData, int32_t ProfileRow,
                            std::shared_ptr<QorWebData>& TranslationData, std::shared_ptr<CalParams>& Record) {
  // Row height and first columns are set up once per grid; later calls with new data skip this.
  if (!initialised_) {
    initialised_ = true;
    InitRowHeight();
    BuildMemberColumns(TranslationData);
  }
  // ProfileRow is this method's own copy, so a row number corrected from 0 to 1 does not reach
  // InitControl's caller.
  if (ProfileData) BindLayoutProfile(ProfileData, ProfileRow);
  buid_ = BUList;
  // The filters come either from the profile or from the record. With neither at hand, those of
  // the previous call stay in force.
  if (globals_.ClientFilterApplied) {
    SetFilterConfigData(ProfileData);
  } else if (Record) {
    roleFilter_ = DecodeFilter(Record->FilterRole);
    key1Filter_ = DecodeFilter(Record->FilterKey1);
    key2Filter_ = DecodeFilter(Record->FilterKey2);
  }

  // The host hands its document back through the event; none back means its answer failed,
  // and the grid keeps its controller (and the store the changes).
  std::shared_ptr<QorWebData> document;
  if (pending_) {
    // Moved out before the event is raised, so pending_ is already empty if the host calls back in
    // or the call ends early below.
    std::shared_ptr<CalParams> update = std::move(pending_);
    // The caller's record takes on the content of the update being sent, unless both are the same
    // object.
    if (Record && Record != update) *Record = *update;
    PutMasterDataRequest.Raise(*update, document);
    if (unloadMe_) {
      unloadMe_ = false;
      return;
    }
  } else {
    // Record is a reference, so the caller gets to see a request record made here.
    if (!Record) Record = std::make_shared<CalParams>();
    RequestMasterData(*Record, document);
  }
  if (!document) return;
  document_ = document;

  // The table joins the document once, and the caller's pointer is cleared to show it was taken
  // over. If the document already has the table, the current translator and the caller's pointer
  // both stay.
  if (TranslationData && !document_->Exists(kTranslationTable)) {
    auto translator = std::make_shared<kit::Translate>();
    translator->Initialize(*TranslationData);
    translator_ = std::move(translator);
    document_->InsertTable(TranslationData->Table(Variant(kTranslationTable)));
    TranslationData = nullptr;
  }
  CalHeader1.SetTranslation(translator_);
  LoadCaptions();
  rowTips_ = std::make_shared<ToolTipGenerator>();
  rowTips_->Initialize(ToolTipGenerator::RowColumnSet(), translator_);
  DisplaySchedTips();
  // Comes after the document has arrived and before QIMControl is replaced, because it terminates
  // the controller that QIMControl still points to.
  ClearCalendar();

  // Holds on to the caller's old controller, whose unit filter is read below after the grid has
  // let go of its own share.
  const std::shared_ptr<QIMController> previous = Controller;
  QIMControl = std::make_shared<QIMController>(globals_);
  // Connected ahead of Initialize, so a user cache announced during it is caught as well.
  QIMControl->SetUserCache.Connect([this](std::shared_ptr<UserSearch>& cache) { userCache_ = cache; });
  QIMControl->Initialize(document_, buid_, roleFilter_, key1Filter_, key2Filter_);
  Controller = QIMControl;
  // BUList sets the unit filter only when the caller brings no controller; otherwise the previous
  // controller's filter carries over and BUList does not change it.
  if (!previous) QIMControl->BUIDListFilter() = BUList;
  else QIMControl->BUIDListFilter() = previous->BUIDListFilter();
  // The content pass keeps a pointer to this controller's store, so it must be set anew for every
  // new controller.
  content_.SetStore(&QIMControl->Enterprise());

  auto timeOff = std::make_shared<PTOController>();
  timeOff->Initialize(QIMControl->Enterprise());
  SetPTOControl(timeOff);
  TimeOffController = PTOControl;

  // Needs the unit filter set above and must run before the refill, so that the list is filled
  // from the reduced technician set. Marking the controller live afterwards lets the next
  // ClearCalendar terminate it.
  CheckClientFiltering();
  controllerLive_ = true;
  RefreshControl(false);
  RestoreLayout();
  UserCache = userCache_;
}

void SRQDetail::SetPTOControl(std::shared_ptr<PTOController> Controller) {
  PTOControl = std::move(Controller);
  if (!PTOControl) return;
  PTOControl->GetMasterData.Connect([this](CalParams& r) {
    std::string bu = "#";
    GetMasterData.Raise(bu, r, document_, requestText_);
  });
  PTOControl->PutMasterData.Connect([this](CalParams& r) { PutMasterDataRequest.Raise(r, document_); });
  PTOControl->PutPTOStatusChange.Connect([this](CalParams& r) { PutPTOStatusChange.Raise(r, document_); });
  // The lambda looks AnswerCheck up at each call, so the host may set it later; while there is
  // none, an answer counts as free of errors.
  PTOControl->AnswerCheck = [this](Variant& answer, const std::string& location) {
    return AnswerCheck && AnswerCheck(answer, location);
  };
}

void SRQDetail::RequestMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document) {
  Record.TableNames = Variant(globals_.BuildMasterTableList());
  Record.FieldList = globals_.BuildMasterFieldList();
  std::string bu = "#";
  GetMasterData.Raise(bu, Record, Document, requestText_);
}

// Keeps one record only: a second call before the next InitControl replaces the first, and a null
// record withdraws it.
void SRQDetail::PutMasterData(std::shared_ptr<CalParams> Record) { pending_ = std::move(Record); }

void SRQDetail::ClearCalendar() {
  if (!controllerLive_) return;
  // Cleared first, so a repeated call does nothing. Terminate comes before the reset because
  // InitControl also handed the controller to its caller, whose share may keep the object alive.
  controllerLive_ = false;
  QIMControl->Terminate();
  QIMControl.reset();
  if (userCache_) userCache_->Terminate();
  userCache_.reset();
}

void SRQDetail::SetFilterConfigData(const std::shared_ptr<QorWebData>& Profile) {
  // A missing profile, table or row leaves all three filters as they were, and a missing column
  // leaves just its own. Rows count from 1.
  if (!Profile || !Profile->Exists("RWFilter")) return;
  auto table = Profile->Table(Variant("RWFilter"));
  if (table->Count() < 1) return;
  auto row = table->Row(1);
  if (table->Exists("Role")) roleFilter_ = DecodeFilter(row->Field(Variant("Role")));
  if (table->Exists("Key1")) key1Filter_ = DecodeFilter(row->Field(Variant("Key1")));
  if (table->Exists("Key2")) key2Filter_ = DecodeFilter(row->Field(Variant("Key2")));
}

// The technicians of the controller's units and filters; the same value named twice counts
// once.
void SRQDetail::CheckClientFiltering() {
  if (!QIMControl) return;
  // Turns a list into a set for lookup: "A|B|A" gives A and B, and an empty text gives an empty
  // set.
  auto setOf = [](const std::string& text) {
    Dictionary<std::string, bool> set;
    if (!text.empty())
      for (const std::string& v : Split(text, "|"))
        if (!set.Exists(v)) set.Add(v, true);
    return set;
  };
  const auto units = setOf(QIMControl->BUIDListFilter()), roles = setOf(QIMControl->RoleFilter()),
             keys1 = setOf(QIMControl->Key1Filter()), keys2 = setOf(QIMControl->Key2Filter());
  QIMControl->UserTree()->Reset();
  auto users = std::make_shared<MemberSet>();
  users->Initialize(0, QIMControl->UserTables());
  users->Load(true);
  std::vector<std::string> dropped;
  for (const auto& member : users->NewEnum()) {
    // An empty role or key filter lets everyone through, but an empty unit list keeps nobody,
    // since the unit must always match.
    const bool keep = units.Exists(member->BUID) && (roles.Count() == 0 || roles.Exists(member->Role)) &&
                      (keys1.Count() == 0 || keys1.Exists(member->Key1)) &&
                      (keys2.Count() == 0 || keys2.Exists(member->Key2));
    // Only noted here and removed after the loop, so the set does not change while it is being
    // walked.
    if (!keep) dropped.push_back(member->UID);
  }
  for (const std::string& uid : dropped) users->Remove(uid);
  QIMControl->UserTree() = users;
  // Linked last, so only the technicians that were kept are attached to the business units.
  users->LinkTheTree(*QIMControl->BusUnitTree());
}

void SRQDetail::DisplaySchedTips() {
  cellTips_ = std::make_shared<ToolTipGenerator>();
  cellTips_->Initialize(ToolTipGenerator::CellColumnSet(filterWhat_), translator_);
}

// --- refresh cycle --------------------------------------------------------------------------

void SRQDetail::RebuildArchetypes() {
  if (!QIMControl) return;
  // Kind 1 is always loaded and the others depend on privileges: a login with SR and SP gets
  // "1|2|4".
  std::string kinds = "1";
  if (Holds("SR") || Holds("SRV")) kinds += "|2";
  if (Holds("SQ")) kinds += "|3";
  if (Holds("SP")) kinds += "|4";
  if (Holds("SM")) kinds += "|5";
  MasterDataController& store = QIMControl->Enterprise();
  // Each table is terminated and loaded again before the tree built on it. Nothing is refilled or
  // painted here.
  QIMControl->BusUnitTables()->Terminate();
  QIMControl->BusUnitTables()->Initialize(store, 1, kinds, kArchetypeFlags);
  QIMControl->BusUnitTree()->Initialize(1, QIMControl->BusUnitTables());
  QIMControl->UserTables()->Terminate();
  QIMControl->UserTables()->Initialize(store, 0, kinds, kArchetypeFlags);
  QIMControl->UserTree()->Initialize(0, QIMControl->UserTables());
  if (Holds("PTOV") && PTOControl) {
    PTOControl->Terminate();
    PTOControl->Initialize(store);
    // The time-off tree is built on the controller's user tables, so it has to follow their reload
    // above.
    PTOControl->UserTree()->Initialize(0, QIMControl->UserTables());
  }
}

void SRQDetail::RedrawControl(bool Rebuild) {
  ++redraws_;
  try {
    if (QIMControl && Rebuild) {
      // Units are linked among themselves first, because the technicians are then linked to those
      // units.
      MemberSet& units = *QIMControl->BusUnitTree();
      units.Reset();
      units.LinkTheTree(units);
      QIMControl->UserTree()->Reset();
      QIMControl->UserTree()->LinkTheTree(units);
      // Refills without painting, since DrawVisibleRows follows in either case and would otherwise
      // run twice.
      RefreshControl(false);
    }
    DrawVisibleRows();
  } catch (const Error& e) {
    // An Error ends the redraw with this message and is not passed on, so the mouse pointer is
    // still reset below.
    forms::MsgBox("Error in RedrawControl:" + std::to_string(e.Number()) + e.Description());
  }
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void SRQDetail::RefreshControl(bool Draw) {
  ++refreshes_;
  // Remembered only while a row is selected, so a refresh of a list without a selection keeps the
  // earlier row number.
  if (grFSR.SelectedRow() > 0) selectedRow_ = static_cast<int16_t>(grFSR.SelectedRow());
  BuildMemberColumns(nullptr);
  if (member_ == 0) FillUserRows();
  else if (member_ == 1) FillBusinessUnitRows();
  if (Draw) DrawVisibleRows();
  // A remembered row past the new end falls back to the first: row 9 with 4 rows left selects row
  // 1. An empty list gets no selection.
  if (grFSR.Rows() >= 1) grFSR.SetSelectedRow(selectedRow_ <= grFSR.Rows() ? selectedRow_ : 1);
}

// Goes through the base control only; the redraw counter and the member trees stay as they are.
void SRQDetail::Redraw() { Invalidate(); }

}  // namespace qor::marrowby
