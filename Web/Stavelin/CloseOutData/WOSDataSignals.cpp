// WOSData: the signal measures a job needs, generated from the business unit's requirements
// and the equipment on each outlet, and merged with the measures that already exist so that
// nothing known is lost: the measures that came with the order, the readings, the failed counts.

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Common/frmError.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::kSignalMeasureColumns;
using closeout::SetField;

namespace {

using Candidates = Collection<std::shared_ptr<WOSignalMeasure>>;

// Gives a blank limit the value "0", so MINVALUE and MAXVALUE are not left empty.
std::string OrZero(const std::string& text) { return text.empty() ? std::string("0") : text; }

// The cast drops the fraction, so 2.0 is written as "2" and not as "2.000000".
std::string Count(double n) { return std::to_string(static_cast<int64_t>(n)); }

// Copies a row's seventeen values into a new row of the result; the order's own identifier
// always stands in WORKORDERUID.
void CopyMeasure(QorWebRow& from, QorWebTable& to, const std::string& workorderUID) {
  // The loop runs over the target's columns, so the target must have been set up with
  // InitializeNew first.
  auto row = to.AddRow();
  for (int32_t i = 1; i <= to.ColumnCount(); ++i) {
    const std::string column = to.ColumnName(i);
    SetField(*row, column, column == "WORKORDERUID" ? workorderUID : FieldOr(from, column));
  }
}

}  // namespace

// Collects the requirements that fit the order as candidates, turns them into rows, merges in what
// is already known and swaps the result in as the working table. The lookups at the top are not
// wrapped, so an error there reaches the caller, and UpdateTransaction catches it.
void WOSData::RefreshSignalMeasures() {
  const auto locations = MasterTable("SignalLocation");
  auto order = Loaded("WO")->Row(1);
  const std::string jobType = order->Field(Variant("JobType"));
  const std::string jobClass = order->Field(Variant("JobClass"));
  const std::string workorderID = order->Field(Variant("WorkorderID"));
  // This member passes the table between the steps: GenerateSignalMeasures fills it and
  // MergeGeneratedMeasures reads it and replaces it.
  generatedSignalMeasures_ = std::make_shared<QorWebTable>();

  Candidates candidates;
  TryStep([&] {
    const auto requirements = MasterTable("SignalRequirement");
    for (int32_t l = 1; l <= locations->Count(); ++l) {
      // Wrapped per location, so a location that fails costs only its own measures.
      TryStep([&] {
        const auto found = requirements->Find("SignalLocation", locations->Row(l)->Field(Variant("SignalLocation")));
        for (int32_t r = 1; r <= found->Count(); ++r) {
          auto requirement = found->Row(r);
          // A blank JobType or JobClass in a requirement fits any order: one with a JobType and no
          // JobClass applies to every class of that type.
          const std::string type = FieldOr(*requirement, "JobType");
          const std::string cls = FieldOr(*requirement, "JobClass");
          if ((type.empty() || type == jobType) && (cls.empty() || cls == jobClass))
            AddRequiredMeasures(workorderID, *requirement, candidates);
        }
      });
    }
  });
  // A refresh that fails part-way leaves the working table as it was.
  const bool built = TryStep([&] {
    GenerateSignalMeasures(candidates);
    // Called for its side effect: the merge looks in changedTables_ directly, and without this
    // copy the first refresh would find no working table to take readings from.
    WorkingTable("SignalMeasure");
    MergeGeneratedMeasures();
  });
  if (!built) return;
  // The table object is replaced and not refilled, so a pointer to the working table taken before
  // a refresh still shows the old rows.
  if (changedTables_->Exists("SignalMeasure")) changedTables_->Remove("SignalMeasure");
  changedTables_->Add(generatedSignalMeasures_, "SignalMeasure");
}

// Splits the requirement's list into codes and keeps one candidate for each pair of code and
// location. The list "A|B" at location "O" gives the keys "AO" and "BO".
void WOSData::AddRequiredMeasures(const std::string& WorkorderID, QorWebRow& Requirement, Candidates& Candidates) const {
  const std::string list = Trim(FieldOr(Requirement, "SignalMeasure"));
  if (list.empty()) return;
  const std::string location = FieldOr(Requirement, "SignalLocation");
  std::shared_ptr<QorWebTable> measures;
  TryStep([&] { measures = MasterTable("SignalMeasure"); });
  for (const std::string& code : Split(list, "|")) {
    if (const auto* known = Candidates.Lookup(code + location)) {
      // A later requirement for the same code and location sets the flags.
      (*known)->RequiredToClose = FieldOr(Requirement, "RequiredToClose");
      (*known)->RequiredToCancel = FieldOr(Requirement, "RequiredToCancel");
      (*known)->MustInRange = FieldOr(Requirement, "MustInRange");
      continue;
    }
    std::shared_ptr<QorWebRow> master;
    TryStep([&] {
      const auto found = measures->Find("SignalMeasure", code);
      if (found->Count() > 0) master = found->Row(1);
    });
    if (!master) continue;  // a code the master table lacks gives no measure
    auto candidate = std::make_shared<WOSignalMeasure>();
    candidate->MeasureRow = master;
    candidate->MeasureCode = code;
    candidate->WorkorderID = WorkorderID;
    candidate->LocationCode = location;
    candidate->RequiredToClose = FieldOr(Requirement, "RequiredToClose");
    candidate->RequiredToCancel = FieldOr(Requirement, "RequiredToCancel");
    candidate->MustInRange = FieldOr(Requirement, "MustInRange");
    // Comes from the master row and not from the requirement, which is why the branch for a known
    // candidate does not set it again.
    candidate->NoManualEntry = FieldOr(*master, "NoManualEntry");
    Candidates.Add(candidate, code + location);
  }
}

// A candidate for a location other than "O" gives one row without an outlet. A candidate for "O"
// gives one row for each device that qualifies, so an order without such devices gets no generated
// outlet rows.
void WOSData::GenerateSignalMeasures(const Candidates& Candidates) {
  generatedSignalMeasures_ = std::make_shared<QorWebTable>();
  const auto equipment = WorkingTable("Equipment");
  const auto types = MasterTable("EquipmentType");
  const auto locations = MasterTable("SignalLocation");
  auto result = std::make_shared<QorWebTable>();
  result->InitializeNew("SignalMeasure", kSignalMeasureColumns);
  for (const auto& candidate : Candidates) {
    const auto place = locations->Find("SignalLocation", candidate->LocationCode);
    // A location missing from the master table leaves the name blank but does not stop the
    // measure.
    const std::string name = place->Count() > 0 ? place->Row(1)->Field(Variant("SignalLocationDesc")) : std::string();
    if (candidate->LocationCode != "O") {
      CreateSignalMeasure(*candidate, "", name, *result->AddRow());
      continue;
    }
    for (int32_t e = 1; e <= equipment->Count(); ++e) {
      auto device = equipment->Row(e);
      const std::string action = FieldOr(*device, "Action");
      // Only devices acted on in this close-out count: an empty Action, a deleted device or the
      // state "=" gives no measure.
      if (action.empty() || action == "-" || FieldOr(*device, "OriginalState") == "=") continue;
      const auto type = types->Find("EquipType", FieldOr(*device, "EquipmentType"));
      if (type->Count() == 0) continue;
      auto typeRow = type->Row(1);
      // The flag is read from the type's master row, not from the copy AddEquipment stored on the
      // device.
      if (FieldOr(*typeRow, "RemotelyMeasurable") != "1" || !ServiceCategoryMatches(*typeRow, *candidate)) continue;
      const std::string outlet = FieldOr(*device, "OutletNum");
      // The outlet number becomes part of the name: description "Outlet" and outlet "3" give
      // "Outlet 3".
      CreateSignalMeasure(*candidate, outlet, name + " " + outlet, *result->AddRow());
    }
  }
  generatedSignalMeasures_ = result;
}

// One category in common is enough: "A|B" and "B|C" match through "B". A blank on either side
// matches nothing, so a measure without a category is not generated for outlets.
bool WOSData::ServiceCategoryMatches(QorWebRow& EquipmentType, const WOSignalMeasure& Candidate) const {
  const std::string ours = EquipmentType.Field(Variant("ServiceCategory"));
  const std::string theirs = Candidate.MeasureRow->Field(Variant("ServiceCategory"));
  if (ours.empty() || theirs.empty()) return false;
  const auto wanted = Split(theirs, "|");
  for (const std::string& category : Split(ours, "|")) {
    for (const std::string& w : wanted) {
      if (category == w) return true;
    }
  }
  return false;
}

// Fills a fresh row. ORIGINALMEASURE stays blank, which lets IsExistingSignalMeasure match the row
// later, and the reading stays blank until the merge brings one over.
void WOSData::CreateSignalMeasure(const WOSignalMeasure& Candidate, const std::string& OutletNum,
                                  const std::string& LocationName, QorWebRow& Row) const {
  try {
    QorWebRow& master = *Candidate.MeasureRow;
    const std::pair<const char*, std::string> values[] = {
        {"WORKORDERID", Candidate.WorkorderID},
        {"WORKORDERUID", Loaded("WO")->Row(1)->Field(Variant("WorkorderUID"))},
        {"MEASURECODE", Candidate.MeasureCode},
        {"MEASUREDESC", master.Field(Variant("SignalMeasureDesc"))},
        {"LOCATIONCODE", Candidate.LocationCode},
        {"LOCATIONNAME", LocationName},
        {"MINVALUE", OrZero(master.Field(Variant("MinValue")))},
        {"MAXVALUE", OrZero(master.Field(Variant("MaxValue")))},
        {"MEASUREDVALUE", ""},
        {"SIGNALCOMPLIANCE", ""},
        {"REQUIREDTOCLOSE", Candidate.RequiredToClose},
        {"REQUIREDTOCANCEL", Candidate.RequiredToCancel},
        {"MUSTBEINRANGE", Candidate.MustInRange},
        {"NOMANUALENTRY", Candidate.NoManualEntry},
        {"FAILEDTOMEASURECOUNT", "0"},
        {"OUTLETNUM", OutletNum},
        {"ORIGINALMEASURE", ""}};
    for (const auto& [column, value] : values) SetField(Row, column, value);
  } catch (const Error& e) {
    // Number and description are kept and the place is added. The error then ends the build in
    // RefreshSignalMeasures, which leaves the working table as it was.
    throw Error(e.Number(), e.Description(), "CreateSignalMeasure ");
  }
}

// Finds the counterpart of a measure in another table, by order and code plus either location or
// outlet. The first match is returned; a null table gives none, so the merge may pass a working
// table that does not exist.
std::shared_ptr<QorWebRow> WOSData::IsExistingSignalMeasure(QorWebRow& Row, QorWebTable* Table) const {
  if (!Table) return nullptr;
  const std::string outlet = FieldOr(Row, "OUTLETNUM");
  const std::string order = FieldOr(Row, "WORKORDERID");
  const std::string code = FieldOr(Row, "MEASURECODE");
  auto same = [&](QorWebRow& r) {
    // Measures that came with the order are never a counterpart; the merge copies them separately.
    return FieldOr(r, "ORIGINALMEASURE") != "1" && FieldOr(r, "WORKORDERID") == order && FieldOr(r, "MEASURECODE") == code;
  };
  std::shared_ptr<QorWebRow> match;
  if (outlet.empty()) {
    // Matched by location; failures give no match.
    TryStep([&] {
      const auto found = Table->Find("LOCATIONCODE", FieldOr(Row, "LOCATIONCODE"));
      for (int32_t i = 1; i <= found->Count() && !match; ++i) {
        if (same(*found->Row(i))) match = found->Row(i);
      }
    });
    return match;
  }
  // Matched by outlet, whatever the location; a failure gives no match and is reported.
  try {
    // A table without any row of this order cannot hold a match, so the outlet search is skipped.
    if (Table->Find("WORKORDERID", order)->Count() == 0) return nullptr;
    const auto found = Table->Find("OUTLETNUM", outlet);
    for (int32_t i = 1; i <= found->Count() && !match; ++i) {
      if (same(*found->Row(i))) match = found->Row(i);
    }
  } catch (const Error& e) {
    // Through the board's error dialog, which names the place; a message box here was lost
    // whenever no one was there to answer it.
    frmError::ReportError(e.Number(), e.Description(), "WOSData.IsExistingSignalMeasure",
                          context_ ? context_->Translator() : nullptr, nullptr);
    return nullptr;
  }
  return match;
}

// Builds the final table in a fixed order: rows first, then the check marks, then the failed
// counts. The later steps change rows the earlier ones added, and the last one overrides the
// counts carried over just before it.
void WOSData::MergeGeneratedMeasures() {
  const auto loaded = Loaded("SignalMeasure");
  const auto working = changedTables_->Lookup("SignalMeasure") ? changedTables_->Item("SignalMeasure") : nullptr;
  const auto generated = generatedSignalMeasures_;
  auto result = std::make_shared<QorWebTable>();
  std::string uid;
  try {
    result->InitializeNew("SignalMeasure", kSignalMeasureColumns);
    uid = Loaded("WO")->Row(1)->Field(Variant("WorkorderUID"));
  } catch (const Error& e) {
    throw Error(e.Number(), e.Description(), "WOSData: MergeGeneratedMeasures");
  }
  // Takes a snapshot of the rows, so the loops below do not depend on a table's count while rows
  // are being added. If a read fails, the rows gathered so far are used.
  auto rowsOf = [](QorWebTable& t) {
    std::vector<std::shared_ptr<QorWebRow>> rows;
    TryStep([&] {
      for (int32_t i = 1; i <= t.Count(); ++i) rows.push_back(t.Row(i));
    });
    return rows;
  };
  const auto loadedRows = rowsOf(*loaded);
  const auto generatedRows = rowsOf(*generated);

  // The measures that came with the order, first.
  for (const auto& row : loadedRows) {
    if (FieldOr(*row, "ORIGINALMEASURE") == "1") TryStep([&] { CopyMeasure(*row, *result, uid); });
  }
  // House and tap readings carry over from the working table, outlet readings from the loaded one.
  for (const char* location : {"H", "T", "O"}) {
    for (const auto& row : generatedRows) {
      // Rows come out grouped as "H", "T", "O"; a generated row with another location code is not
      // copied.
      if (FieldOr(*row, "LOCATIONCODE") != location) continue;
      TryStep([&] {
        const auto match = IsExistingSignalMeasure(*row, std::string(location) == "O" ? loaded.get() : working.get());
        CopyMeasure(*row, *result, uid);
        // The last row is the one CopyMeasure has just added. Without a match the reading is set
        // to blank.
        SetField(*result->Row(result->Count()), "MEASUREDVALUE", match ? FieldOr(*match, "MEASUREDVALUE") : "");
      });
    }
  }
  // Earlier outlet measures of an outlet that still has generated measures.
  for (const auto& row : loadedRows) {
    TryStep([&] {
      const std::string outlet = FieldOr(*row, "OUTLETNUM");
      if (FieldOr(*row, "LOCATIONCODE") != "O" || outlet.empty() || FieldOr(*row, "ORIGINALMEASURE") == "1") return;
      // An outlet without generated measures has dropped out, and a measure already in the result
      // must not be added twice.
      if (generated->Find("OUTLETNUM", outlet)->Count() == 0 || IsExistingSignalMeasure(*row, result.get())) return;
      const auto master = MasterTable("SignalMeasure")->Find("SignalMeasure", FieldOr(*row, "MEASURECODE"));
      if (master->Count() > 0) {
        auto m = master->Row(1);
        // The loaded row itself is brought up to the master's present text and limits before it is
        // copied. With no master row for the code it keeps its old ones.
        SetField(*row, "MEASUREDESC", FieldOr(*m, "SignalMeasureDesc"));
        SetField(*row, "MINVALUE", OrZero(FieldOr(*m, "MinValue")));
        SetField(*row, "MAXVALUE", OrZero(FieldOr(*m, "MaxValue")));
        SetField(*row, "NOMANUALENTRY", FieldOr(*m, "NoManualEntry"));
      }
      CopyMeasure(*row, *result, uid);
    });
  }
  // Taken only now, so that the steps below also reach the earlier outlet measures added just
  // above.
  const auto resultRows = rowsOf(*result);
  // The outlet check mark: a reading or a failed attempt on the outlet.
  for (const auto& row : resultRows) {
    TryStep([&] {
      if (FieldOr(*row, "MEASURECODE") != "$HC") return;
      // Any measure code on the same outlet and order will do here, unlike in
      // IsExistingSignalMeasure, which wants the same code.
      for (const auto& l : loadedRows) {
        if (FieldOr(*l, "OUTLETNUM") != FieldOr(*row, "OUTLETNUM")) continue;
        if (FieldOr(*l, "WORKORDERID") == FieldOr(*row, "WORKORDERID") && FieldOr(*l, "ORIGINALMEASURE") != "1" &&
            (!FieldOr(*l, "MEASUREDVALUE").empty() || FieldOr(*l, "FAILEDTOMEASURECOUNT") == "1")) {
          SetField(*row, "MEASUREDVALUE", "1");
          return;
        }
      }
    });
  }
  // Failed counts of outlet rows carry over.
  for (const auto& row : resultRows) {
    TryStep([&] {
      if (FieldOr(*row, "LOCATIONCODE") != "O") return;
      if (const auto match = IsExistingSignalMeasure(*row, working.get()))
        SetField(*row, "FAILEDTOMEASURECOUNT", Count(Val(FieldOr(*match, "FAILEDTOMEASURECOUNT"))));
    });
  }
  // A failed attempt that came with the order counts once per close-out: the loaded count plus
  // one, however often the measures are refreshed (the working count already holds it).
  for (const auto& failed : loadedRows) {
    if (FieldOr(*failed, "FAILEDTOMEASURECOUNT") != "1") continue;
    for (const auto& row : resultRows) {
      TryStep([&] {
        if (FieldOr(*row, "OUTLETNUM") != FieldOr(*failed, "OUTLETNUM")) return;
        // Only a measure that was already in the working table before this refresh gets the extra
        // count.
        if (!IsExistingSignalMeasure(*row, working.get())) return;
        const auto before = IsExistingSignalMeasure(*row, loaded.get());
        // Computed from the loaded count, not the working one. A loaded count of 1 gives 2 on the
        // first refresh and 2 again on the next, where adding to the working count would give 3. A
        // row without a loaded counterpart gets 1.
        SetField(*row, "FAILEDTOMEASURECOUNT",
                 Count(1 + (before ? Val(FieldOr(*before, "FAILEDTOMEASURECOUNT")) : 0)));
      });
    }
  }
  generatedSignalMeasures_ = result;
}

// Carries readings the other way, from the working table into the loaded one.
// MergeGeneratedMeasures takes outlet readings from the loaded table, so a reading written back
// here is found by a later refresh.
void WOSData::AlignSignalMeasures() {
  const auto loaded = Loaded("SignalMeasure");
  if (loaded->Count() == 0 || !changedTables_->Exists("SignalMeasure")) return;
  const auto working = changedTables_->Item("SignalMeasure");
  // A stricter test than the match itself, which ignores the location when there is an outlet:
  // location name and ORIGINALMEASURE must agree too. As a match never has ORIGINALMEASURE "1",
  // working rows that came with the order are left out.
  auto joined = [](QorWebRow& r) {
    return FieldOr(r, "WORKORDERID") + FieldOr(r, "LOCATIONNAME") + FieldOr(r, "MEASURECODE") +
           FieldOr(r, "ORIGINALMEASURE");
  };
  for (int32_t i = 1; i <= working->Count(); ++i) {
    TryStep([&] {
      auto row = working->Row(i);
      const auto match = IsExistingSignalMeasure(*row, loaded.get());
      if (!match || joined(*match) != joined(*row)) return;
      // A loaded row that already has a reading, or a failed count of "1", keeps what it has; only
      // an untouched one is filled.
      if (!FieldOr(*match, "MEASUREDVALUE").empty() || FieldOr(*match, "FAILEDTOMEASURECOUNT") == "1") return;
      SetField(*match, "MEASUREDVALUE", FieldOr(*row, "MEASUREDVALUE"));
    });
  }
}

}  // namespace qor::stavelin
