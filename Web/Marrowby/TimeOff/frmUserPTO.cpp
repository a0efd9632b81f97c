/*
 * Runs a modal window in which time-off requests are listed, checked against policy, decided and
 * finally committed. requests_ holds the requests as loaded, processed_ the decisions not yet
 * sent; both use the key "user,date,time", and RecordOf prefers processed_. A decision also
 * changes the user's balance in the controller and the days in daysOff_, so ProcessClick undoes an
 * earlier decision before judging a new one and restores it when nothing is recorded. CommitClick
 * sends the decisions and drops the accepted ones from processed_. LoadWindow needs timeOff_,
 * shared_ and BUIDList set beforehand.
 */
#include "Web/Marrowby/TimeOff/frmUserPTO.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {

namespace {

// Each entry is the column key, the default caption and the end of the phrase code, so changing
// one changes all three. The order has to match the cells in LoadRequestList: the login first,
// then the ten sub items.
const char* const kColumns[11] = {"User",         "PTOHours",   "PTO Status",   "PTOType",    "RequestedDate", "PTOStartDate",
                                  "PTOEndDate",   "PTOStartTime", "PTOEndTime", "PTOReason", "Comment"};
// Marks pending rows decided in this window, as opposed to rows that were already pending when
// loaded, which are gray.
constexpr gfx::Color kDecided = gfx::RGB(0, 0, 255);

// CStr writes 8 as "8" and 7.5 as "7.5", where std::to_string would add trailing zeros.
std::string ReviewNumber(double v) { return CStr(Variant(v)); }

}  // namespace

frmUserPTO::frmUserPTO() : forms::Form("frmUserPTO") {
  Move(0, 0, 12000, 8400);
  // The control arrays' members by their indexes.
  for (auto [control, index] : {std::pair<forms::Control*, int>{&optPTO0, 0}, {&optPTO1, 1}, {&cmdValidate0, 0},
                                {&cmdValidate1, 1}, {&lblPTO0, 0}, {&lblPTO1, 1}, {&lblPTO2, 2}, {&lblPTO3, 3},
                                {&lblPTO4, 4}, {&lblPTO5, 5}})
    control->SetIndex(index);
  lvPTO.Move(120, 120, 11640, 3600);
  lvPTO.SetView(forms::lvwReport);
  lvPTO.SetFullRowSelect(true);
  lvPTO.SetHideSelection(false);
  optPTO0.Move(120, 3840, 2400, 255);
  optPTO1.Move(2640, 3840, 2400, 255);
  fraValidate.Move(120, 4200, 5760, 3360);
  for (auto [label, top] : {std::pair{&lblPTO0, 300}, {&lblPTO1, 660}, {&lblPTO2, 1020}, {&lblPTO3, 1380}})
    label->Move(120, top, 2400, 255);
  lblUserPTO.Move(2640, 300, 1200, 255);
  lblAdvDays.Move(2640, 660, 1200, 255);
  lblMinAtWork.Move(2640, 1020, 1200, 255);
  lvAtWork.Move(2640, 1380, 2880, 1320);
  lvAtWork.SetView(forms::lvwReport);
  cmdValidate0.Move(120, 2820, 2400, 375);
  cmdValidate1.Move(2640, 2820, 2400, 375);
  fraProcess.Move(6000, 4200, 5760, 3360);
  lblPTO4.Move(120, 300, 1200, 255);
  lblPTO5.Move(120, 720, 1200, 255);
  cmbAction.Move(1440, 270, 2880, 315);
  cmbAction.SetStyle(forms::vbComboDropdownList);
  txtComments.SetMultiLine(true);
  txtComments.Move(1440, 720, 4200, 1800);
  cmdProcessPTO.Move(1440, 2820, 2400, 375);
  cmdCommitAll.Move(120, 7680, 1800, 375);
  cmdRefresh.Move(2040, 7680, 1800, 375);
  cmdClose.Move(9960, 7680, 1800, 375);
  cmdClose.SetCaption("&Close");
  lvPTO.ItemClick.Connect([this](forms::ListItem&) { ItemClick(); });
  // Either option rebuilds the list, and LoadRequestList reads optPTO1 to choose the filter.
  // During a refresh the click is ignored, because the stores are being replaced.
  optPTO0.Click.Connect([this] {
    if (!isLoading_) LoadRequestList();
  });
  optPTO1.Click.Connect([this] {
    if (!isLoading_) LoadRequestList();
  });
  cmdValidate0.Click.Connect([this] { ValidateClick(0); });
  cmdValidate1.Click.Connect([this] { ValidateClick(1); });
  cmdProcessPTO.Click.Connect([this] { ProcessClick(); });
  cmdCommitAll.Click.Connect([this] { CommitClick(); });
  cmdRefresh.Click.Connect([this] { RefreshClick(); });
  cmdClose.Click.Connect([this] { CloseClick(); });
}

frmUserPTO::~frmUserPTO() = default;

std::string frmUserPTO::Phrase(const std::string& Code, const std::string& Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : Default;
}

// Without the shared controller no privilege is held, so a window that was not set up refuses to
// load.
bool frmUserPTO::Holds(const char* Code) const { return shared_ && shared_->Globals().HoldsPrivilege(Code); }

// --- loading -------------------------------------------------------------------------------------

bool frmUserPTO::ShowModal(forms::Control* Owner) {
  if (!LoadWindow()) return false;
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  return true;
}

bool frmUserPTO::LoadWindow() {
  // "PTOV" is needed to open the window and again to commit; overriding a failed policy asks for
  // "PTOO" as well.
  if (!Holds("PTOV") || !timeOff_) {
    forms::MsgBox(Phrase("msg-ViewOnlyPrivilege",
                         "Please contact System Administrator for privileges to Add/Edit/Delete schedule."),
                  forms::vbOKOnly);
    return false;
  }
  forms::Screen::SetMousePointer(forms::vbHourglass);
  LoadCaptions();
  const std::vector<std::string> units = Split(BUIDList, "|");
  members_ = std::make_shared<MemberSet>();
  members_->Initialize(0, shared_->UserTables());
  members_->Load(true);
  // The members outside the listed units are collected first and removed afterwards, so the set
  // does not change while it is being walked.
  std::vector<std::string> outside;
  for (const auto& member : members_->NewEnum())
    if (std::find(units.begin(), units.end(), member->BUID) == units.end()) outside.push_back(member->UID);
  for (const std::string& uid : outside) members_->Remove(uid);
  // The window's technicians become the calendar's user set, linked to its units.
  shared_->UserTree() = members_;
  if (shared_->BusUnitTree()) members_->LinkTheTree(*shared_->BusUnitTree());
  ClearDetails();
  // Empties processed_ before RefreshClick runs, which therefore loads without asking about
  // unsaved data.
  ResetStores();
  // RefreshClick returns without loading unless this flag is set.
  refreshReady_ = true;
  RefreshClick();
  // Assigned after ResetStores, which clears this map. The ItemClick below builds the action list
  // again with these codes in place.
  actionCodes_ = {{1, "AP"}, {2, "DE"}, {3, "WD"}};
  // A null result keeps the requests RefreshClick has just loaded.
  if (auto found = timeOff_->FindPTORequests()) requests_ = *found;
  optPTO1.SetValue(false);
  optPTO0.SetValue(true);
  LoadRequestList();
  if (lvPTO.ListItems().Count() > 0) {
    ItemClick();
  } else {
    // With an empty list there is nothing to validate or decide, so both frames are switched off.
    fraValidate.SetEnabled(false);
    fraProcess.SetEnabled(false);
  }
  forms::Screen::SetMousePointer(forms::vbDefault);
  return true;
}

void frmUserPTO::LoadCaptions() {
  SetCaption(Phrase("frmUserPTO-Caption", "PTO Requests"));
  cmdValidate0.SetCaption(Phrase("frmUserPTO-cmdApprove", "Approve Validate"));
  cmdValidate1.SetCaption(Phrase("frmUserPTO-cmdWithdraw", "Withdraw Validate"));
  cmdCommitAll.SetCaption(Phrase("frmUserPTO-cmdCommitAll", "CommitAll"));
  cmdProcessPTO.SetCaption(Phrase("frmUserPTO-cmdProcessPTO", "ProcessPTO"));
  cmdRefresh.SetCaption(Phrase("frmUserPTO-cmdRefresh", "Refresh Now"));
  optPTO0.SetCaption(Phrase("frmUserPTO-OptPTO0", "All PTOs"));
  optPTO1.SetCaption(Phrase("frmUserPTO-OptPTO1", "Unprocessed PTOs"));
  const std::pair<forms::Label*, const char*> labels[] = {
      {&lblPTO0, "Available PTO Hours :"}, {&lblPTO1, "Applied in Advance :"}, {&lblPTO2, "Minimum Required Resource:"},
      {&lblPTO3, "Staff Level :"},         {&lblPTO4, "Action :"},             {&lblPTO5, "Comments :"}};
  for (size_t n = 0; n < 6; ++n)
    labels[n].first->SetCaption(Phrase("frmUserPTO-lblPTO" + std::to_string(n), labels[n].second));
  lvAtWork.ColumnHeaders().Clear();
  lvAtWork.ColumnHeaders().Add(0, "Date", Phrase("frmUserPTO -lvAtWork - Date", "Date"));
  lvAtWork.ColumnHeaders().Add(0, "AtWork", Phrase("frmUserPTO-lvAtwork-AtWork", "AtWork"));
  lvPTO.ColumnHeaders().Clear();
  for (const char* key : kColumns) lvPTO.ColumnHeaders().Add(0, key, Phrase(std::string("frmUserPTO-lvPTO-") + key, key));
  fraValidate.SetCaption(Phrase("frmUserPTO-frameValidate", "Validate"));
  fraProcess.SetCaption(Phrase("frmUserPTO-frameProcess", "Process"));
}

// Falls back to the text as stored when it cannot be read as a date, so an odd value still appears
// in the list.
std::string frmUserPTO::DisplayDate(const std::string& Text) const {
  std::string shown = Text;
  TryStep([&] { shown = Format(Variant(CDate(Variant(Text))), shared_->Globals().DateFormat()); });
  return shown;
}

std::string frmUserPTO::DisplayTime(const std::string& Text) const {
  std::string shown = Text;
  // An empty time stays blank without a conversion being tried; an unreadable one is shown as
  // stored.
  if (!Text.empty()) TryStep([&] { shown = Format(Variant(CDate(Variant(Text))), shared_->Globals().TimeFormat()); });
  return shown;
}

// A decision made here hides the loaded record of the same key, and Decided tells which store
// answered. The result points into that store, so it must not be used after the store has changed;
// null means neither holds the key.
const PTORequest* frmUserPTO::RecordOf(const std::string& Key, bool* Decided) const {
  const PTORequest* record = processed_.Find(Key);
  if (Decided) *Decided = record != nullptr;
  return record ? record : requests_.Find(Key);
}

void frmUserPTO::LoadRequestList() {
  lvPTO.ListItems().Clear();
  // The old items are already gone, so without a request table the list is simply empty.
  if (!timeOff_->UserPTORequest) return;
  // The controller's today, as its request search uses: under a pinned date the list and the
  // loaded requests agree on who is still active.
  const std::string today = timeOff_->Today.empty() ? modFormats::FormatIsoDate(Clock::Today()) : timeOff_->Today;
  MasterDataController& store = shared_->Enterprise();
  struct Shown {
    std::string key, order, login;
    const PTORequest* record;
    bool decided;
  };
  std::vector<Shown> rows;
  for (const auto& row : timeOff_->UserPTORequest->NewEnum()) {
    const std::string uid = row->Field(Variant("UserUID"));
    // Requests of users outside the window's member set are passed over.
    if (!members_ || !members_->item(uid)) continue;
    MasterDataController::RowPtr user = store.Find("User", "UID", uid);
    // The dates are compared as text, which gives the right order as long as both are in ISO form.
    // A date equal to today, or an empty one, does not count as later, and the row is left out.
    if (!user || !(user->Field(Variant("Deactivationdate")) > today)) continue;
    // The key's order of user, date and time matters elsewhere: EvaluateRequest splits it at the
    // commas and IsShiftRequest matches it against the same three columns.
    const std::string key = uid + "," + row->Field(Variant("RequestedDate")) + "," + row->Field(Variant("RequestedTime"));
    bool decided = false;
    const PTORequest* record = RecordOf(key, &decided);
    if (!record) continue;  // a row no store holds: a later duplicate of its key
    // The status comes from the decision when there is one, so a request decided as "AP", "DE" or
    // "WD" leaves the unprocessed view at once.
    if (optPTO1.Value() && (*record)[9] != "RE") continue;
    if (std::any_of(rows.begin(), rows.end(), [&](const Shown& s) { return s.key == key; })) continue;
    rows.push_back({key, (*record)[1] + " " + (*record)[2], user->Field(Variant("LoginID")), record, decided});
  }
  // Sorts by the date and time fields of the record; requests with equal values keep the order of
  // the table.
  std::stable_sort(rows.begin(), rows.end(), [](const Shown& a, const Shown& b) { return a.order < b.order; });
  for (const Shown& s : rows) {
    const PTORequest& r = *s.record;
    auto item = lvPTO.ListItems().Add(0, s.key, s.login);
    item->SetTag(Variant(s.key));
    // Shows how a record is laid out: 0 user, 1 requested date, 3 type, 4 and 5 start and end
    // date, 6 and 7 start and end time, 8 reason, 9 status, 10 sub status, 11 comment.
    const std::string cells[10] = {ReviewNumber(timeOff_->GetUserAvailablePTO(r[0])), timeOff_->GetPTOstatus(r[9], r[10]),
                                   timeOff_->GetPTOType(r[3]),  DisplayDate(r[1]), DisplayDate(r[4]), DisplayDate(r[5]),
                                   DisplayTime(r[6]),           DisplayTime(r[7]), timeOff_->GetPTOReason(r[3], r[8]),
                                   r[11]};
    // The item's own text, the login, is the first column, so the ten cells go to sub items 1 to
    // 10.
    for (int c = 0; c < 10; ++c) item->SetSubItems(c + 1, cells[c]);
    if (r[10] == "PN") {
      const gfx::Color colour = s.decided ? kDecided : gfx::vbGrayText;
      item->SetForeColor(colour);
      // Sub items carry their own colour, so each one has to be set along with the item.
      for (int c = 1; c <= 10; ++c) item->ListSubItems()(c)->SetForeColor(colour);
    }
  }
}

// Returns an empty key when nothing is selected; EvaluateRequest then finds too few parts and
// leaves its values alone.
std::string frmUserPTO::SelectedKey() const {
  auto item = lvPTO.SelectedItem();
  return item ? item->Key() : std::string();
}

// Starts from everything enabled and empty, and ItemClick then switches off what does not fit the
// request. The policy values are reset too, so figures of the previous request cannot be taken for
// the new one.
void frmUserPTO::ClearDetails() {
  fraValidate.SetEnabled(true);
  fraProcess.SetEnabled(true);
  cmdValidate0.SetEnabled(true);
  cmdValidate1.SetEnabled(true);
  cmbAction.Clear();
  txtComments.SetText("");
  lblUserPTO.SetCaption("");
  lblAdvDays.SetCaption("");
  lblMinAtWork.SetCaption("");
  lvAtWork.ListItems().Clear();
  availableHours_ = minAtWork_ = 0;
  advanceDaysMet_ = true;
  atWorkByDate_.clear();
}

void frmUserPTO::ItemClick() {
  if (isLoading_) return;
  ClearDetails();
  if (lvPTO.ListItems().Count() == 0) return;
  const std::string key = SelectedKey();
  bool decided = false;
  const PTORequest* record = RecordOf(key, &decided);
  if (!record) return;
  const std::string status = (*record)[9], sub = (*record)[10];
  // A loaded request that is pending, withdrawn or declined is closed to further action. A
  // decision made in this window stays open and can be changed until it is committed.
  if (!decided && (sub == "PN" || status == "WD" || status == "DE")) {
    fraValidate.SetEnabled(false);
    fraProcess.SetEnabled(false);
  } else {
    // A request loaded as approved needs no approval check, so just the withdrawal check remains.
    if (!decided && status == "AP") cmdValidate0.SetEnabled(false);
    FillActionList(decided, status, sub);
  }
  // Sub item 10 is the comment column, which for a decided request already shows the comment
  // entered with the decision.
  txtComments.SetText(lvPTO.SelectedItem()->SubItems(10));
}

// Computes the policy figures for the selected request and Action. When the key is incomplete or
// the user is not a member, the former figures stay unchanged.
void frmUserPTO::EvaluateRequest(const std::string& Action, bool FromLoaded) {
  const std::vector<std::string> parts = Split(SelectedKey(), ",");
  if (parts.size() < 3) return;
  std::shared_ptr<Scheduler> member = members_ ? members_->item(parts[0]) : nullptr;
  if (!member) return;
  // FromLoaded takes the sub status from the request as loaded, passing over a decision made here;
  // ProcessClick needs this once it has taken that decision back.
  const PTORequest* record = FromLoaded ? requests_.Find(SelectedKey()) : RecordOf(SelectedKey());
  timeOff_->FindPolicyValues(*member, parts[1], parts[2], *shared_, daysOff_, Action, record ? (*record)[10] : "");
  // The controller leaves its results in its own fields, so they are copied here for the display,
  // the checks and ApplyAction.
  availableHours_ = timeOff_->AvailableHours;
  advanceDaysMet_ = timeOff_->AdvanceDaysMet;
  minAtWork_ = timeOff_->MinAtWork;
  atWorkByDate_ = timeOff_->AtWorkByDate;
  overrideCommentsRequired_ = timeOff_->OverrideCommentsRequired;
}

void frmUserPTO::ShowPolicyValues() {
  lvAtWork.ListItems().Clear();
  lblUserPTO.SetCaption(ReviewNumber(availableHours_));
  lblAdvDays.SetCaption(advanceDaysMet_ ? Phrase("frmUserPTO-Yes", "YES") : Phrase("frmUserPTO-No", "NO"));
  lblMinAtWork.SetCaption(ReviewNumber(minAtWork_));
  // The dates are counted from the request's start date and not read from the entries: the first
  // entry gets the start day, the third the start day plus two. Without a readable start date the
  // day list stays empty.
  const PTORequest* loaded = requests_.Find(SelectedKey());
  Date day;
  if (!loaded || !modFormats::ReadIsoDate((*loaded)[4], day)) return;
  for (const auto& [text, count] : atWorkByDate_) {
    auto item = lvAtWork.ListItems().Add(0, "", DisplayDate(modFormats::FormatIsoDate(day)));
    item->SetSubItems(1, ReviewNumber(Round(count)));
    day = DateAdd("d", 1, day);
  }
}

// Also clears actionCodes_, unlike RefreshClick, which empties the other stores itself; after this
// call the codes have to be filled again before an action is read.
void frmUserPTO::ResetStores() {
  requests_.RemoveAll();
  processed_.RemoveAll();
  daysOff_.RemoveAll();
  dayOwners_.clear();
  balanceChange_.clear();
  actionCodes_.clear();
}

// --- decisions -----------------------------------------------------------------------------------

void frmUserPTO::FillActionList(bool Decided, const std::string& Status, const std::string& SubStatus) {
  cmbAction.Clear();
  // Without the status table no action is offered, and an empty list makes ValidateClick and
  // ProcessClick skip their work.
  if (!timeOff_->PTOStatus) return;
  auto add = [&](int number) {
    static const char* const kDefaults[] = {"", "Approve", "Decline", "Withdraw"};
    // The caption may be translated, so the number kept as item data is what leads back to the
    // status code through actionCodes_.
    cmbAction.AddItem(Phrase("RW-" + actionCodes_[number], kDefaults[number]));
    cmbAction.SetItemData(cmbAction.NewIndex(), number);
  };
  // A confirmed approval can at most be withdrawn, and just when the controller's status codes
  // include "WD".
  if (!Decided && Status == "AP" && SubStatus == "CF") {
    std::vector<std::string> codes;
    timeOff_->LoadPTOStatus(codes);
    if (std::find(codes.begin(), codes.end(), "WD") != codes.end()) add(3);
  } else if (Status == "AP" && SubStatus == "PN") {
    // ItemClick passes pending requests on only when they were decided here, so the list offers
    // the other two outcomes, and the check for the present one is switched off.
    add(2), add(3);
    cmdValidate0.SetEnabled(false);
  } else if (Status == "WD" && SubStatus == "PN") {
    add(1), add(2);
    cmdValidate1.SetEnabled(false);
  } else if (Status == "DE") {
    // A request declined in this window can still be turned into an approval or a withdrawal.
    add(1), add(3);
  } else {
    add(1), add(2), add(3);
  }
  if (cmbAction.ListCount() > 0) cmbAction.SetListIndex(0);
}

// Reads the type from the controller's request table by the three key columns. A missing table or
// row counts as not a shift request.
bool frmUserPTO::IsShiftRequest(const std::string& Key) const {
  const std::shared_ptr<QorWebRows> rows =
      timeOff_->UserPTORequest ? timeOff_->UserPTORequest->FindwClause("UserUID,RequestedDate,RequestedTime", Key) : nullptr;
  return rows && rows->Count() > 0 && rows->Row(1)->Field(Variant("PTOType")) == "S";
}

void frmUserPTO::ValidateClick(int Index) {
  if (isLoading_ || lvPTO.ListItems().Count() == 0 || cmbAction.ListCount() == 0) return;
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // This is a preview: the figures are computed and shown, while processed_ and the balance stay
  // as they are. Button 0 tests an approval, button 1 a withdrawal.
  EvaluateRequest(Index == 0 ? "AP" : "WD");
  ShowPolicyValues();
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void frmUserPTO::ProcessClick() {
  if (isLoading_) return;
  if (lvPTO.ListItems().Count() > 0 && cmbAction.ListCount() > 0 && cmbAction.ListIndex() >= 0) {
    const std::string key = SelectedKey();
    const std::string action = actionCodes_[cmbAction.ItemData(cmbAction.ListIndex())];
    // A second decision is judged as the first: its balance and days off given back first.
    const double balance = timeOff_->GetUserAvailablePTO(Split(key, ",")[0]);
    // Does nothing for a request without an earlier decision. The balance was read beforehand
    // because this call changes it and Restore needs the former value.
    TakeBack(key);
    EvaluateRequest(action, true);
    std::string failures;
    // Policies can fail for an approval alone; declining or withdrawing goes straight to the
    // confirmation question.
    if (action == "AP") {
      // availableHours_ is the balance the action would leave, as ApplyAction writes it back, so
      // an approval that leaves exactly 0 hours fails here.
      if (availableHours_ <= 0) failures += Phrase("frmUserPTO-AvailablePTO", "Available PTO;") + " ";
      if (!advanceDaysMet_) failures += Phrase("frmUserPTO-AppliedInAdvance", "Applied in Advance;") + " ";
      // Staffing counts for shift requests only, and one day below the minimum is enough: with a
      // minimum of 4, days of 5 and 4 pass, while 5 and 3 fail.
      if (IsShiftRequest(key) && std::any_of(atWorkByDate_.begin(), atWorkByDate_.end(),
                                             [&](const auto& d) { return d.second < minAtWork_; }))
        failures += Phrase("frmUserPTO-MaxResourceOff", "Maximum Resources Off;") + " ";
    }
    bool recorded = false;
    if (!failures.empty()) {
      const std::string message =
          Phrase("frmUserPTO-FailedPolicies", "The following policies failed:") + "\r\n" + failures + "\r\n";
      if (Holds("PTOO")) {
        if (forms::MsgBox(message + Phrase("frmUserPTO-OverRide", "Do you want to override?"), forms::vbYesNo) ==
            forms::vbYes) {
          if (txtComments.Text().empty() && overrideCommentsRequired_) {
            forms::MsgBox(Phrase("frmUserPTO-OverrideComments", "Please enter the comments"), forms::vbOKOnly);
            // This path returns early, so it has to restore the earlier decision itself. Returning
            // also skips ItemClick, which would rebuild the action list and lose the choice just
            // made.
            Restore(key, balance);
            txtComments.SetFocus();
            return;
          }
          ApplyAction(true);
          recorded = true;
        }
      } else {
        forms::MsgBox(message + Phrase("frmUserPTO-MsgCannotProcess", "Cannot process PTO"), forms::vbOKOnly);
      }
    } else if (forms::MsgBox(Phrase("frmUserPTO-MsgProcessPTO", "Do you want to") + " " + cmbAction.Text() + "?",
                             forms::vbYesNo) == forms::vbYes) {
      ApplyAction(false);
      recorded = true;
    }
    // Nothing recorded: the earlier decision's effects stand again.
    if (!recorded) Restore(key, balance);
  }
  // Under the unprocessed filter a decision removes its row from the list, so the last one may
  // just have gone.
  if (lvPTO.ListItems().Count() == 0) {
    fraValidate.SetEnabled(false);
    fraProcess.SetEnabled(false);
  } else {
    ItemClick();
  }
}

void frmUserPTO::TakeBack(const std::string& Key) {
  auto change = balanceChange_.find(Key);
  if (change == balanceChange_.end()) return;
  const std::string uid = Split(Key, ",")[0];
  // Subtracts what the decision added to the balance: if an approval took it from 40 to 32, the
  // change is -8 and 32 - (-8) gives 40 again. Rounding to two places removes floating-point
  // remainders.
  timeOff_->RefreshUserPTO(uid, Round(timeOff_->GetUserAvailablePTO(uid) - change->second, 2));
  // Works on a copy marked "DE", which sends RefreshUserNotAtWork into its removing branch while
  // the stored decision stays intact for Restore.
  PTORequest none = processed_.Item(Key);
  none[9] = "DE";
  RefreshUserNotAtWork(Key, none);
}

// Undoes TakeBack by claiming the days again from the stored decision and writing back the balance
// read before it. For a request without a decision it just rewrites the same balance.
void frmUserPTO::Restore(const std::string& Key, double Balance) {
  if (processed_.Exists(Key) && IsShiftRequest(Key)) RefreshUserNotAtWork(Key, processed_.Item(Key));
  timeOff_->RefreshUserPTO(Split(Key, ",")[0], Balance);
}

void frmUserPTO::ApplyAction(bool Override) {
  forms::Screen::SetMousePointer(forms::vbHourglass);
  std::string text = Phrase("Status-PutMasterData", "Updating Data...");
  Status.Raise(text);
  const std::string key = SelectedKey();
  // Starts from the request as loaded, so a second decision carries nothing over from the first.
  PTORequest record = requests_.Item(key);
  record[9] = actionCodes_[cmbAction.ItemData(cmbAction.ListIndex())];
  // A declined request keeps its loaded sub status; an approval or withdrawal becomes pending.
  if (record[9] != "DE") record[10] = "PN";
  txtComments.SetText(Replace(txtComments.Text(), "\r\n", " "));
  record[11] = txtComments.Text();
  record[12] = Override ? "1" : "";
  // What this decision changes in the balance, taken back by a later one.
  balanceChange_[key] = availableHours_ - timeOff_->GetUserAvailablePTO(record[0]);
  if (processed_.Exists(key)) processed_.SetItem(key, record);
  else processed_.Add(key, record);
  // Has to follow the balanceChange_ line above, which still needs the old balance: going from 40
  // to 32 records -8.
  timeOff_->RefreshUserPTO(record[0], availableHours_);
  if (IsShiftRequest(key)) RefreshUserNotAtWork(key, record);
  LoadRequestList();
  // Rebuilding the list drops the selection, so the request is selected again by its key, provided
  // the filter still shows it.
  if (auto item = lvPTO.ListItems().Exists(key) ? lvPTO.ListItems().Item(key) : nullptr) lvPTO.SetSelectedItem(item);
  forms::Screen::SetMousePointer(forms::vbDefault);
  text = Phrase("Status-Done", "Done");
  Status.Raise(text);
}

// Keeps daysOff_ in step with the decisions: an approval claims each day on which the user has a
// shift, another status gives the days back. dayOwners_ records which requests claim a day. An
// error ends the walk with a message, and the caller goes on.
void frmUserPTO::RefreshUserNotAtWork(const std::string& Key, const PTORequest& Record) {
  try {
    Date start;
    Date end;
    if (!modFormats::ReadIsoDate(Record[4], start) || !modFormats::ReadIsoDate(Record[5], end))
      Raise(err::TypeMismatch, "frmUserPTO.RefreshUserNotAtWork", "Not a date: " + Record[4] + " " + Record[5]);
    const int64_t span = DateDiff("d", start, end);
    std::shared_ptr<Scheduler> member = members_ ? members_->item(Record[0]) : nullptr;
    // Both ends count: equal dates give a span of 0 and one day, and an end before the start gives
    // none.
    for (int64_t i = 0; i <= span; ++i) {
      const std::string day = i == 0 ? Record[4] : modFormats::FormatIsoDate(DateAdd("d", static_cast<double>(i), start));
      const std::string dayKey = Record[0] + "," + day;
      std::set<std::string>& owners = dayOwners_[dayKey];
      if (Record[9] == "AP") {
        // A day this request already claims is skipped, so applying the same approval twice
        // changes nothing.
        if (owners.count(Key)) continue;
        timeOff_->GetCurUserSched(member.get(), day);
        // A day without a shift is not recorded, because the user would not have been at work
        // anyway.
        if (!timeOff_->CurrentShift || timeOff_->CurrentShift->ModelShiftCode.empty()) continue;
        owners.insert(Key);
        if (!daysOff_.Exists(dayKey)) daysOff_.Add(dayKey, {Record[0], day, ""});
      } else {
        owners.erase(Key);
        // The day is released when its last claim is gone; if two requests cover it, taking back
        // one leaves it off.
        if (owners.empty() && daysOff_.Exists(dayKey)) daysOff_.Remove(dayKey);
      }
    }
  } catch (const Error& e) {
    forms::MsgBox("Error in RefreshUserNotAtWork:" + e.Description() + std::to_string(e.Number()), forms::vbOKOnly);
  }
}

// --- commit, refresh, close ----------------------------------------------------------------------

void frmUserPTO::CommitClick() {
  if (processed_.Count() == 0) {
    forms::MsgBox(Phrase("frmUserPTO-NoProcess", "No Request has been processed"), forms::vbOKOnly);
    return;
  }
  if (forms::MsgBox(Phrase("frmUserPTO-CommitClose", "Do you want to commit and close?"), forms::vbYesNo) != forms::vbYes)
    return;
  if (!Holds("PTOV")) {
    forms::MsgBox(Phrase("msg-ViewOnlyPrivilege",
                         "Please contact System Administrator for privileges to Add/Edit/Delete schedule."),
                  forms::vbOKOnly);
    return;
  }
  // Every decision must be sendable before any is sent.
  MasterDataController& store = shared_->Enterprise();
  for (const auto& [key, record] : processed_) {
    MasterDataController::RowPtr user = store.Find("User", "UID", record[0]);
    bool sendable = user != nullptr;
    // CInt raises an error when the partition is no number, and TryStep turns that into false. One
    // unsendable decision stops the commit before the first request is sent.
    if (user) sendable = TryStep([&] { CInt(Variant(user->Field(Variant("PartitionID")))); });
    if (!sendable) {
      forms::MsgBox(Phrase("frmUserPTO-CannotSend", "This decision cannot be sent:") + " " + key, forms::vbOKOnly);
      return;
    }
  }
  std::vector<std::string> failed;
  // Walks a list of the keys and not processed_ itself, because accepted decisions are removed
  // inside the loop.
  for (const std::string& key : processed_.Keys()) {
    // Each decision is sent alone so that its answer can be matched to it, and a refused one does
    // not hold back the rest.
    PTORequests one;
    one.Add(key, processed_.Item(key));
    std::vector<std::string> answers;
    timeOff_->UpdatePTORequest(one, &answers);
    Variant answer(answers.empty() ? std::string() : answers[0]);
    if (timeOff_->CheckError(answer, "PutPTOStatusChange")) failed.push_back(key);
    else processed_.Remove(key);
  }
  if (!failed.empty()) {
    forms::MsgBox(Phrase("frmUserPTO-NotCommitted", "These decisions were not accepted:") + " " + Join(failed, " "),
                  forms::vbOKOnly);
    // The refused decisions are still in processed_, so the window stays open and they can be
    // changed or sent again.
    LoadRequestList();
    return;
  }
  // By now processed_ is empty, so CloseClick does not ask about uncommitted data.
  CloseClick();
}

void frmUserPTO::RefreshClick() {
  int answer = forms::vbYes;
  if (processed_.Count() > 0)
    answer = forms::MsgBox(Phrase("frmUserPTO_RefreshNow", "You have unsaved data, Do you want to reset"), forms::vbYesNo);
  // Cleared while a refresh runs, so a second click during it does not start another one.
  if (!refreshReady_) return;
  refreshReady_ = false;
  if (answer == forms::vbYes) {
    // Keeps option and item clicks from reading the stores while they are emptied and refilled; it
    // must be off again before the ItemClick below, which would otherwise return at once.
    isLoading_ = true;
    forms::Screen::SetMousePointer(forms::vbHourglass);
    processed_.RemoveAll();
    requests_.RemoveAll();
    daysOff_.RemoveAll();
    dayOwners_.clear();
    balanceChange_.clear();
    if (auto found = timeOff_->RefreshUserPTORequests(shared_)) requests_ = *found;
    LoadRequestList();
    isLoading_ = false;
  }
  lvPTO.SetEnabled(true);
  // Runs after a refused reset as well, showing the selected request's details afresh.
  if (lvPTO.ListItems().Count() > 0) ItemClick();
  refreshReady_ = true;
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void frmUserPTO::CloseClick() {
  if (processed_.Count() > 0 &&
      ConfigGlobals::ShowKindMessage(this, Phrase("frmUserPTO-Close", "You have uncommitted data, Do you want to Close?"),
                                     "", "Print") != forms::vbOK)
    return;
  // Decisions that were not committed are dropped here; none of them has been sent.
  ResetStores();
  forms::Unload(*this);
}

}  // namespace qor::marrowby
