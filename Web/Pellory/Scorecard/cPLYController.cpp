/*
 * Takes in the host's messages, keeps the business-unit model built from the latest data, and
 * answers which units a selection covers. A PLYData message goes from ReceiveMessage to LoadData,
 * which loads the time formats, then the lookups with the parent graph, then the units, and raises
 * the hierarchy fill before the refresh times are shown. The summary fill is raised separately
 * through FillSingleBU. Selections are read from the list lvBU and widened to descendants by
 * walking the graph in mPlaces, mCodes, mChildren and mMet, where one place number stands for the
 * same code throughout.
 */
#include "Web/Pellory/Scorecard/cPLYController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/ErrorReport.h"
#include "Web/Pellory/Model/RowFields.h"

namespace qor::pellory {

namespace {

// The table of the document; the document's own error when it is missing.
std::shared_ptr<QorWebTable> TableOf(QorWebData& document, const char* name) { return document.Table(Variant(name)); }

// The list's item key without its prefix character.
std::string BUIDOfKey(const std::string& key) { return key.empty() ? key : key.substr(1); }

}  // namespace

// The model exists from the start, empty, so the fill events can pass *mUnits before the first
// message has come.
cPLYController::cPLYController() : mUnits(std::make_unique<BusinessUnits>()) {}

cPLYController::~cPLYController() {
  if (mUnits) mUnits->Terminate();
}

// Keeps a plain pointer and does not own the control. Until this is called Child finds nothing, so
// the unit lists come back empty and no label is set.
void cPLYController::Initialize(forms::Control& Controls) { mControls = &Controls; }

forms::Control* cPLYController::Child(const std::string& name) const {
  if (!mControls) return nullptr;
  for (forms::Control* c : mControls->AllControls())
    if (c->Name() == name) return c;
  return nullptr;
}

// Null when there is no lvBU or it is another kind of control; callers check for that.
forms::ListView* cPLYController::ListOfUnits() const { return dynamic_cast<forms::ListView*>(Child("lvBU")); }

void cPLYController::Report(int32_t number, const std::string& description, const std::string& location) const {
  ShowErrorDialog(number, description, location, Translator.get(), Child("fraPLY"));
}

// Anything that is not a QorWebMessage is ignored without a report, and so is a message of another
// name. The two busy flags keep a second data message from replacing the model while a fill is
// still reading it.
void cPLYController::ReceiveMessage(Variant& Data, int32_t /*DataType*/, const std::string& /*Tag*/) {
  if (!Data.IsObject()) return;
  auto message = std::dynamic_pointer_cast<QorWebMessage>(Data.AsObject());
  if (!message || message->TypeName() != "QorWebMessage") return;
  try {
    const std::string name = message->Name();
    if (name == "PLYData") {
      if (SingleBUBusy || HierarchyBusy) return;  // dropped, neither queued nor answered
      SingleBUBusy = true;
      HierarchyBusy = true;
      LoadData(*message);
      // The fills clear their own flags; a load that failed before them clears them here.
      SingleBUBusy = false;
      HierarchyBusy = false;
      // Reached after a failed load too, since LoadData reports errors in the tables itself and
      // returns false.
      HideStatus.Raise();
    } else if (name == "PLYServerStopped") {
      ShowStatus.Raise("msg-PLYServerDown", true);
    }
  } catch (const Error&) {
    // Errors that arrive here come from outside LoadData's own try, for example from the fill
    // event or the refresh times, so the flags may still be set.
    SingleBUBusy = false;
    HierarchyBusy = false;
    // The message's own number and description; a number that is no number returns to the
    // host as the error of its call.
    const std::string number = message->Values()->Value("Number");
    Report(CLng(Variant(number)), message->Values()->Value("Description"), "cPLYController.ReceiveMessage");
  }
}

// Returns whether the units were loaded. A missing table ends the load before the fill event, but
// a failure within LoadBUData does not: the grid is then filled with the units read so far and the
// result is false.
bool cPLYController::LoadData(QorWebMessage& message) {
  bool loaded = false;
  try {
    const Variant child = message.Children(1);
    auto document = child.IsObject() ? std::dynamic_pointer_cast<QorWebData>(child.AsObject()) : nullptr;
    if (!document) Raise(err::TypeMismatch, "cPLYController.LoadData", "The first child is not a web-data document");
    // All four lookup tables are fetched before the first one is loaded, so a missing one leaves
    // the earlier formats and lookups as they were.
    auto units = TableOf(*document, "BusinessUnits");
    auto types = TableOf(*document, "JobTypes");
    auto classes = TableOf(*document, "JobClasses");
    auto formats = TableOf(*document, "RegionalFormats");
    LoadRegionalFormats(*formats);
    LoadLookups(*units, *types, *classes);
    auto general = TableOf(*document, "BUGeneralInfo");
    auto details = TableOf(*document, "BUDetailsInfo");
    loaded = LoadBUData(*general, *details);
  } catch (const Error& e) {
    Report(e.Number(), e.Description(), "cPLYController.LoadData");
    return false;
  }
  FillBUHierarchyGrid.Raise(*mUnits);
  SetRefreshTimes(message);
  JeopardyThreshold = message.Values()->Value("wmJeopardyThreshold");
  return loaded;
}

void cPLYController::LoadRegionalFormats(QorWebTable& formats) {
  TimeFormats.RemoveAll();
  for (int32_t i = 1; i <= formats.Count(); ++i) {
    auto row = formats.Row(i);
    TimeFormats.Add(row->Field("languageCode"), row->Field("timeformat"));
  }
}

void cPLYController::LoadLookups(QorWebTable& units, QorWebTable& types, QorWebTable& classes) {
  // Each table read by its fields (a missing column fails on its first row, as a row's own
  // reading of it does).
  auto describe = [](KeyedList& descriptions, QorWebTable& table, const char* code, const char* description) {
    descriptions.RemoveAll();
    RowFields rows(table, {code, description});
    for (int32_t i = 1; i <= rows.Count(); ++i) {
      rows.Read(i);
      descriptions.Add(rows.Str(0), rows.Str(1));
    }
  };
  describe(BUDescriptions, units, "BUID", "BUDesc");
  BUParents.RemoveAll();
  // These go together: a place found in mPlaces is the index into mCodes, mChildren and mMet, and
  // into mUnitOf once that is filled.
  mPlaces.clear();
  mCodes.clear();
  mChildren.clear();
  mMet.clear();
  mUnitOf.clear();
  RowFields parents(units, {"BUID", "ParentBUID"});
  for (int32_t i = 1; i <= parents.Count(); ++i) {
    parents.Read(i);
    const std::string id = parents.Str(0);
    const std::string parent = parents.Str(1);
    BUParents.Add(id, parent);
    // A unit that is its own parent is a root: its parent is recorded, but it gets no edge in the
    // graph.
    if (id == parent) continue;
    // Both places are taken before mChildren is indexed, because PlaceOf may grow it. With the
    // rows 10/10, 12/10 and 15/12, 12 gets place 0, 10 place 1 and 15 place 2, so mChildren[1]
    // holds 0 and mChildren[0] holds 2.
    const int child = PlaceOf(id);
    const int above = PlaceOf(parent);
    mChildren[static_cast<size_t>(above)].push_back(child);
  }
  describe(JobTypeDescriptions, types, "JobType", "JobTypeDesc");
  describe(JobClassDescriptions, classes, "JobClass", "JobClassDesc");
}

bool cPLYController::LoadBUData(QorWebTable& general, QorWebTable& details) {
  if (mUnits) mUnits->Terminate();
  mUnits = std::make_unique<BusinessUnits>();
  // The remembered pointers lead into the model just replaced and must go with it.
  mUnitOf.clear();
  try {
    // General rows come first because they create the units; a detail row whose unit is not among
    // them is passed over.
    RowFields generalRows = BusinessUnit::GeneralRows(general);
    for (int32_t i = 1; i <= generalRows.Count(); ++i) {
      generalRows.Read(i);
      mUnits->FindOrAdd(generalRows.Text(0), generalRows);  // a unit listed again keeps its first row
    }
    RowFields detailRows = BusinessUnit::DetailRows(details);
    BusinessUnit* unit = nullptr;  // the unit of the row before, found again for the same text
    std::string unitId;
    detailRows.ReadEach([&](int32_t) {
      const std::string_view id = detailRows.Text(kDetailBUID);
      if (!unit || id != unitId) {
        unitId = std::string(id);
        unit = mUnits->Item(unitId);
      }
      if (unit) unit->AddJobType(detailRows);
    });
    // Totals wait until every detail row is in, since the rows of one unit need not stand
    // together.
    for (const auto& unit : *mUnits) unit->CalcTotal();
  } catch (const Error& e) {
    Report(e.Number(), e.Description(), "cPLYController.LoadBUData");
    return false;
  }
  return true;
}

// The pattern is that of the control's language, else the English one, else empty.
void cPLYController::SetRefreshTimes(QorWebMessage& message) {
  std::string pattern;
  if (const std::string* own = TimeFormats.Find(LanguageID)) {
    pattern = *own;
  } else if (const std::string* english = TimeFormats.Find("EN")) {
    pattern = *english;
  }
  const double now = Clock::Now().serial;
  FiguresTaken = now;
  const double timeOfDay = now - std::floor(now);
  const double minutes = Val(message.Values()->Value("wmDBRefreshInterval"));
  // A serial counts days, so minutes are divided by 1440. At 23:50 with an interval of 15 the sum
  // is about 1.0035, and dropping the whole day leaves 0:05.
  double next = timeOfDay + minutes / (24.0 * 60.0);
  next -= std::floor(next);  // past midnight it starts again from 0:00
  auto show = [&](const char* name, double serial) {
    if (auto* label = dynamic_cast<forms::Label*>(Child(name))) label->SetCaption(Format(Variant(Date{serial}), pattern));
  };
  show("lblLastRefreshTime", timeOfDay);
  show("lblNextRefreshTime", next);
  for (const char* name : {"lblLastTime", "lblLastRefreshTime", "lblNextTime", "lblNextRefreshTime"})
    if (forms::Control* c = Child(name)) c->SetVisible(true);
}

// The selected units in list order, each once. The list is empty when nothing is selected; null
// means an error that has already been reported.
std::shared_ptr<KeyedList> cPLYController::GetBUList() {
  try {
    auto list = std::make_shared<KeyedList>();
    if (forms::ListView* lv = ListOfUnits()) {
      for (const auto& item : lv->ListItems()) {
        if (!item->Selected()) continue;
        const std::string id = BUIDOfKey(item->Key());
        if (!list->Exists(id)) list->Add(id, id);
      }
    }
    return list;
  } catch (const Error& e) {
    Report(e.Number(), e.Description(), "cPLYController.GetBUList");
    return nullptr;
  }
}

// The selected units with all their descendants, in the order first met. If 10 is above 12 and 12
// above 15, selecting 10 and 12 gives 10, 12, 15. The result is never null.
std::shared_ptr<KeyedList> cPLYController::GetAggregateBUList() {
  auto result = std::make_shared<KeyedList>();
  forms::ListView* lv = ListOfUnits();
  if (!lv || lv->ListItems().Count() == 0) return result;
  std::vector<std::string> collected;
  // Codes that differ only in case count as one here, and the spelling met first is kept.
  Dictionary<std::string, bool> held(vbTextCompare);
  bool first = true;
  std::vector<std::string> ids;
  auto expand = [&](const std::string& id) {
    if (!ListBUIDs(id, ids)) return;
    for (std::string& unit : ids) {
      if (held.Exists(unit)) continue;
      held.Add(unit, true);
      collected.push_back(std::move(unit));
    }
  };
  for (const auto& item : lv->ListItems()) {
    if (!item->Selected()) continue;
    if (first) {
      first = false;
      // An error on the first selected unit is reported and gives an empty list; one on a later
      // unit passes to the caller.
      try {
        expand(BUIDOfKey(item->Key()));
      } catch (const Error& e) {
        Report(e.Number(), e.Description(), "cPLYController.GetAggregateBUList");
        return result;
      }
    } else {
      expand(BUIDOfKey(item->Key()));
    }
  }
  for (const std::string& id : collected)
    if (!result->Exists(id)) result->Add(id, id);
  return result;
}

void cPLYController::FillSingleBU() { FillSingleBUGrid.Raise(*mUnits); }

// Null means the codes could not be worked out; a unit without descendants gives a list of itself.
std::shared_ptr<KeyedList> cPLYController::GetBUIDList(const std::string& BUID) {
  std::vector<std::string> ids;
  if (!ListBUIDs(BUID, ids)) return nullptr;
  auto list = std::make_shared<KeyedList>();
  for (std::string& id : ids) {
    std::string item = id;
    list->Add(std::move(id), std::move(item));  // each code once
  }
  return list;
}

bool cPLYController::ListBUIDs(const std::string& BUID, std::vector<std::string>& out) {
  out.clear();
  std::vector<const std::string*> children;
  std::vector<std::string> pieces;
  if (!BUIDsOf(BUID, children, pieces)) return false;
  // BUIDsOf answers in one of two forms: pieces already include BUID, while children leave it out,
  // so it is put in front below.
  if (children.empty() && !pieces.empty()) {
    out = std::move(pieces);
    return true;
  }
  out.reserve(children.size() + 1);
  out.push_back(BUID);
  for (const std::string* child : children) out.push_back(*child);
  return true;
}

// As ListBUIDs, but gives the units themselves and leaves out codes that have none. The pointers
// still belong to units.
bool cPLYController::ListUnits(const std::string& BUID, BusinessUnits& units, std::vector<BusinessUnit*>& out) {
  out.clear();
  std::vector<const std::string*> children;
  std::vector<std::string> pieces;
  if (!BUIDsOf(BUID, children, pieces)) return false;
  if (children.empty() && !pieces.empty()) {
    for (const std::string& piece : pieces)
      if (BusinessUnit* unit = units.Item(piece)) out.push_back(unit);
    return true;
  }
  if (BusinessUnit* unit = units.Item(BUID)) out.push_back(unit);
  // A descendant's unit is found once a message, by its place, when units is the model.
  const bool model = &units == mUnits.get();
  // The sizes differ on the first call after a load, which cleared mUnitOf. An empty entry means
  // not looked up yet; a null pointer means looked up and no such unit.
  if (model && mUnitOf.size() != mCodes.size()) mUnitOf.assign(mCodes.size(), std::nullopt);
  for (const std::string* child : children) {
    BusinessUnit* unit = nullptr;
    if (model) {
      // The child pointers point into mCodes, so their distance from its start is the place.
      std::optional<BusinessUnit*>& known = mUnitOf[static_cast<size_t>(child - mCodes.data())];
      if (!known) known = units.Item(*child);
      unit = *known;
    } else {
      unit = units.Item(*child);
    }
    if (unit) out.push_back(unit);
  }
  return true;
}

bool cPLYController::BUIDsOf(const std::string& BUID, std::vector<const std::string*>& children,
                             std::vector<std::string>& pieces) {
  try {
    bool commas = BUID.find(',') != std::string::npos;
    // A walk that fails has been reported and leaves children empty, so BUID then stands without
    // descendants.
    if (ChildBUIDs(BUID, children))
      for (const std::string* child : children) commas = commas || child->find(',') != std::string::npos;
    // Without commas the codes are those the joined text below splits into, without the
    // text: the walk met each descendant once and BUID not at all.
    if (!commas) return true;
    std::string joined;
    for (const std::string* child : children) joined += *child + ",";
    // Emptied so that callers take the answer from pieces.
    children.clear();
    std::vector<std::string> split = Split(BUID + "," + joined, ",");
    std::unordered_set<std::string> listed;
    // The text ends in a comma, so the last part is empty and is left out. BUID 10 with the
    // children "12" and "13,14" gives 10, 12, 13, 14.
    for (size_t i = 0; i + 1 < split.size(); ++i)
      if (listed.insert(split[i]).second) pieces.push_back(std::move(split[i]));
    return true;
  } catch (const Error& e) {
    Report(e.Number(), e.Description(), "cPLYController.GetBUIDList");
    children.clear();
    pieces.clear();
    return false;
  }
}

// Each descendant is followed by a comma, as in "12,15,"; BUID itself is not included, and without
// descendants the text is empty.
std::string cPLYController::GetChildBUIDList(const std::string& BUID) {
  std::vector<const std::string*> children;
  ChildBUIDs(BUID, children);
  std::string out;
  for (const std::string* child : children) out += *child + ",";
  return out;
}

// Appends pointers into mCodes, which hold only until the next LoadLookups clears it.
bool cPLYController::ChildBUIDs(const std::string& BUID, std::vector<const std::string*>& out) {
  try {
    const auto start = mPlaces.find(BUID);
    if (start == mPlaces.end()) return true;  // no unit names it as parent
    // Each walk has its own number, so mMet need not be cleared between walks. 0 is kept for
    // places never met, which is why the count goes on from 1.
    if (++mWalk == 0) {                       // the marks start again after 2^32 walks
      std::fill(mMet.begin(), mMet.end(), 0u);
      mWalk = 1;
    }
    std::vector<int> places;
    // The start is marked as met so that a cycle leading back to it does not list it among its own
    // descendants.
    mMet[static_cast<size_t>(start->second)] = mWalk;
    AppendChildren(start->second, places);
    out.reserve(out.size() + places.size());
    for (const int place : places) out.push_back(&mCodes[static_cast<size_t>(place)]);
    return true;
  } catch (const Error& e) {
    Report(e.Number(), e.Description(), "cPLYController.GetChildBUIDList");
    out.clear();
    return false;
  }
}

// Adds all direct children first, then the descendants of each in turn. If 10 has 12 and 13, 12
// has 15, 15 has 17 and 13 has 16, the order is 12, 13, 15, 17, 16.
void cPLYController::AppendChildren(int parent, std::vector<int>& out) {
  const size_t from = out.size();
  for (const int child : mChildren[static_cast<size_t>(parent)]) {
    uint32_t& met = mMet[static_cast<size_t>(child)];
    if (met == mWalk) continue;  // met before: a cycle ends the walk here
    met = mWalk;
    out.push_back(child);
  }
  // The end is fixed before the recursion, which appends to the same vector; otherwise deeper
  // levels would be walked again. Indexes are used because the vector may move as it grows.
  const size_t to = out.size();
  for (size_t i = from; i < to; ++i) AppendChildren(out[i], out);
}

// Gives a new code the next place, counted from 0, and grows the three vectors together so that
// the place is valid in each.
int cPLYController::PlaceOf(const std::string& code) {
  const auto [at, added] = mPlaces.emplace(code, static_cast<int>(mCodes.size()));
  if (added) {
    mCodes.push_back(code);
    mChildren.emplace_back();
    mMet.push_back(0);
  }
  return at->second;
}

}  // namespace qor::pellory
