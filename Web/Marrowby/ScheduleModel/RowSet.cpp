/*
 * Works out what applies to one member on a date by asking its own rows first and then the
 * parent's row set. CurrentModel looks for an exception, then for a schedule row, whose pattern
 * leads to a model code for the kind's ModelSet. Answers are kept by date together with the flags
 * they produced. The lookups overwrite the flags, the owner and the level as they go, so the
 * accessors must be read before another date is asked. Initialize has to run first, since the
 * lookups use the archetype and the member it stores.
 */
#include "Web/Marrowby/ScheduleModel/RowSet.h"

#include <cmath>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"
#include "Web/Marrowby/ScheduleModel/AreaListModel.h"
#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/ModelProficiency.h"
#include "Web/Marrowby/ScheduleModel/Models.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/ScheduleModel/WeekRotation.h"
#include "Web/Marrowby/ScheduleModel/Internal/RowField.h"

namespace qor::marrowby {

using internal::RowField;

namespace {

// The date of a day text: "yyyy-mm-dd" read directly, any other text as the platform reads
// dates; not a date raises 13.
Date DateOf(const std::string& Text, const internal::DayKey& Key) {
  // A packed key holds the date as decimal digits: 20240315 gives year 2024, month 3 and day 15.
  // Years below 100 and impossible months or days are left to DateValue. DateSerial carries
  // surplus days into the next month, which the comparison of months detects.
  if (Key.Packed) {
    const int64_t key = Key.Value;
    const int32_t y = static_cast<int32_t>(key / 10000), m = static_cast<int32_t>(key / 100 % 100),
                  d = static_cast<int32_t>(key % 100);
    if (y >= 100 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
      if (const Date date = DateSerial(y, m, d); Month(date) == m) return date;  // not 31 April
  }
  return DateValue(Text);
}

// The facts of a day text, read through the kind's table.
internal::DayFacts FactsOf(Archetype& Kind, const std::string& Text, const internal::DayKey& Key) {
  return Kind.DayFacts.Of(Key, [&] {
    const Date date = DateOf(Text, Key);
    // Weekday counts from 1, so subtracting 1 gives the zero-based index that PatternModelOn uses
    // on the days of a weekly.
    return internal::DayFacts{Key.Value, date, Weekday(date) - 1, WeekRotation::WeekCount(date)};
  });
}

// The member's rows of a table of the kind, in table order.
std::unique_ptr<RowSet::Rows> MemberRows(Archetype& Kind, const WebTablePtr& Table, const std::string& UID) {
  if (!Table) return nullptr;
  return std::make_unique<RowSet::Rows>(Kind.MemberRows(Table, UID));
}


}  // namespace

void RowSet::Initialize(std::shared_ptr<RowSet> ParentSet, Archetype& Kind, Scheduler& Member, CodeListPtr Codes) {
  Parent = std::move(ParentSet);
  archetype_ = &Kind;
  member_ = &Member;
  codes_ = std::move(Codes);
  auto schedule = MemberRows(Kind, Kind.ScheduleTable, Member.UID);
  // A missing schedule table ends as an empty collection, so the loops over scheduleRows_ need no
  // null check. The exception and extra rows stay null instead, and the later code tells a missing
  // table from one without rows for the member.
  scheduleRows_ = schedule ? std::move(*schedule) : Rows();
  exceptionRows_ = MemberRows(Kind, Kind.ExceptionTable, Member.UID);
  extraRows_ = MemberRows(Kind, Kind.ExtraTable, Member.UID);
  // Exception dates are read here at once, while schedule and break rows wait for their first
  // lookup.
  if (exceptionRows_)
    for (const WebRowPtr& row : *exceptionRows_)
      exceptions_.push_back({row, RowField(*row, "ScheduleDateStart"), RowField(*row, "ScheduleDateEnd")});
}


void RowSet::Terminate() {
  Parent.reset();
  member_ = nullptr;
  // The owners are plain pointers that keep no member alive, so they are dropped here together
  // with the cached answers that hold more of them.
  currentBU_ = nullptr;
  exceptionCache_.Clear();
  scheduleCache_.Clear();
  inherited_.reset();
}

// Only this row set is emptied. The parent keeps its own answers, and the entries already read
// from the rows stay as well, so a new search starts from the same texts.
void RowSet::ClearSearch() {
  exceptionCache_.Clear();
  scheduleCache_.Clear();
  breakCache_.Clear();
  lastExceptionDay_ = LastDay();
  inherited_.reset();
  proficiency_.reset();
}

const std::string& RowSet::LevelOf(const Scheduler* Owner) const {
  // A static empty text stands in for a missing owner, because the result is returned by
  // reference.
  static const std::string kNone;
  return Owner ? Owner->BUIDDesc : kNone;
}

const RowSet::Found& RowSet::ExceptionRowOn(const std::string& Day, const internal::DayKey& key) {
  // Without exceptions of its own a member's answer is its parent's, and its flags follow
  // from that answer: it keeps only the answer of the date asked last, so the members below
  // a unit do not each keep the unit's answer for every date (the unit's entries serve them).
  if (exceptions_.empty() && Parent) {
    // The flags are left alone when the same date is asked again, so values put in by
    // SetIsException or SetIsBUException last until another date is asked.
    if (inherited_ && lastExceptionDay_.Is(Day, key)) return *inherited_;
    inherited_ = Parent->ExceptionRowOn(Day, key);
    isException_ = false;
    isBUException_ = inherited_->Row != nullptr;
    if (inherited_->Row) exceptionShift_ = RowField(*inherited_->Row, "Model");
    else exceptionShift_.clear();
    lastExceptionDay_.Set(Day, key);
    return *inherited_;
  }
  if (const ExceptionAnswer* kept = exceptionCache_.Find(Day, key)) {
    const ExceptionAnswer& a = *kept;
    // The flags are restored only when another date was asked in between, for the same reason as
    // in the inherited case above.
    if (!lastExceptionDay_.Is(Day, key)) {
      isBUException_ = a.IsBUException;
      isException_ = a.IsException;
      exceptionShift_ = a.ExceptionShift;
      lastExceptionDay_.Set(Day, key);
    }
    return a.Result;
  }
  isBUException_ = false;
  isException_ = false;
  exceptionShift_.clear();
  Found found;
  // The first covering row in table order wins, even if a later one starts closer to the day.
  // Comparing texts works because "yyyy-mm-dd" sorts by date.
  for (const ExceptionEntry& e : exceptions_) {
    if (e.Start <= Day && Day <= e.End) {
      found.Row = e.Row;
      break;
    }
  }
  if (found.Row) {
    isException_ = true;
    found.Owner = member_;
  } else if (!Parent) {
    found.Owner = member_;
  } else {
    // The parent's answer is copied with its Owner, so a row found further up still names the unit
    // it belongs to. The Model text of that row is kept as the exception shift; an exception of
    // the member's own leaves the shift empty.
    found = Parent->ExceptionRowOn(Day, key);
    if (found.Row) {
      isBUException_ = true;
      exceptionShift_ = RowField(*found.Row, "Model");
    }
  }
  lastExceptionDay_.Set(Day, key);
  return exceptionCache_.Add(Day, key, ExceptionAnswer{std::move(found), isBUException_, isException_, exceptionShift_}).Result;
}

const RowSet::ScheduleAnswer& RowSet::ScheduleRowOn(const std::string& Day, const internal::DayKey& key,
                                                    bool& BUFlag, bool& ModelFlag) {
  if (!schedulesRead_) {
    for (const WebRowPtr& row : scheduleRows_)
      schedules_.push_back({row, RowField(*row, "EffectiveDate"), RowField(*row, "Pattern"),
                            modFormats::WholeNumber(RowField(*row, "RotationOffset"))});
    schedulesRead_ = true;
  }
  // Without schedule rows of its own a member's answer is its parent's, with the flags and
  // the level of the parent step: nothing is kept here (the parent's entries serve every
  // member below it, and so does the model its entry keeps for the date).
  if (schedules_.empty() && Parent) {
    // The parent writes the flags as seen from its own level, so BUFlag is set after the call:
    // whatever comes back is inherited for this member. ModelFlag stays as the parent left it.
    const ScheduleAnswer& inherited = Parent->ScheduleRowOn(Day, key, BUFlag, ModelFlag);
    BUFlag = true;
    busrqLevel_ = LevelOf(currentBU_);
    return inherited;
  }
  if (const ScheduleAnswer* kept = scheduleCache_.Find(Day, key)) {
    const ScheduleAnswer& a = *kept;
    BUFlag = a.BUFlag;
    ModelFlag = a.ModelFlag;
    // The level this date's parent step set (the exception path may have set another since).
    if (a.Level) busrqLevel_ = *a.Level;
    return a;
  }
  Found found;
  const std::string* latest = nullptr;
  for (const ScheduleEntry& s : schedules_) {
    // The strict comparison keeps the first row in table order when two share an effective date.
    // With rows effective 2024-01-01, 2024-03-01 and 2024-06-01, the day 2024-04-15 takes the
    // second.
    if (s.Effective <= Day && (!found.Row || s.Effective > *latest)) {
      found.Row = s.Row;
      // This points into schedules_, and cached answers here and in the row sets below keep the
      // pointer. The vector must therefore not grow or be reordered once schedulesRead_ is set.
      found.Schedule = &s;
      latest = &s.Effective;
    }
  }
  // BUFlag is not touched when the member's own row is found, so the caller has to pass it in as
  // false.
  if (found.Row) {
    ModelFlag = true;
    found.Owner = member_;
  } else if (!Parent) {
    found.Owner = member_;
    BUFlag = false;
    ModelFlag = false;
  }
  std::optional<std::string> level;
  if (!found.Row && Parent) {
    // This is reached when the member has schedule rows but none is effective yet. Only the
    // parent's Result is copied, so the new entry starts with an empty Pattern and keeps its own
    // model for the date.
    found = Parent->ScheduleRowOn(Day, key, BUFlag, ModelFlag).Result;
    BUFlag = true;
    busrqLevel_ = LevelOf(currentBU_);
    level = busrqLevel_;
  }
  return scheduleCache_.Add(Day, key, ScheduleAnswer{std::move(found), BUFlag, ModelFlag, std::move(level), {}});
}

// Goes from pattern to model in three steps: the pattern gives a list of weeklies, the week of the
// date and the row's offset choose one of them, and the weekday chooses the code in it. A step
// that comes up empty ends the search with no model and leaves ModelFlag unchanged.
ModelPtr RowSet::PatternModelOn(const std::string& Day, const internal::DayKey& Key, const std::string& Pattern,
                                int64_t Offset, bool& ModelFlag) {
  ModelPtr model;
  // Any failure of a step (a missing table, a text that is no date) gives none.
  TryStep([&] {
    const std::vector<std::string>& weeks = archetype_->PatternWeeks(Pattern);
    if (weeks.empty()) return;
    const internal::DayFacts date = FactsOf(*archetype_, Day, Key);
    const int32_t index = WeekRotation::Start(date.Week, static_cast<int32_t>(weeks.size()), Offset);
    const Archetype::WeekDays& days = archetype_->WeeklyDays(weeks[static_cast<size_t>(index)]);
    if (!days) return;
    const std::string& code = (*days)[static_cast<size_t>(date.Weekday)];
    if (code.empty()) return;
    model = archetype_->ModelSet->item(code);
    if (model) ModelFlag = true;
  });
  return model;
}

ModelPtr RowSet::ScheduleModelOn(const std::string& Day, const internal::DayKey& Key, const ScheduleAnswer& Schedule,
                                 bool& ModelFlag) {
  const Models* set = archetype_->ModelSet.get();
  // Pattern is mutable, so the kept model can be updated through the const answer. The update goes
  // into the cache entry itself, which members without schedule rows share with their parent.
  PatternDay& kept = Schedule.Pattern;
  if (kept.Model) {
    const uint64_t stamp = archetype_->DefinitionsStamp();
    // A stamp of 0 never counts as a match. The generation check catches a Remove on the
    // collection, after which the kept object may no longer be the one that item gives.
    if (stamp != 0 && set && kept.Stamp == stamp && kept.Generation == set->Generation()) {
      ModelFlag = true;
      Err().Clear();  // as the reading that succeeded left it
      return kept.Model;
    }
    // Asked stays true when a stale model is dropped, so the fresh reading below can be kept
    // straight away.
    kept = {nullptr, 0, 0, true};
  }
  // Schedule is set together with Row, and CurrentModel calls this only for an answer that has a
  // row.
  const ScheduleEntry& row = *Schedule.Result.Schedule;
  ModelPtr model = PatternModelOn(Day, Key, row.Pattern, row.Offset, ModelFlag);
  // A model found read the pattern and the weekly under the stamp the readings hold now.
  const uint64_t stamp = archetype_->ReadStamp();
  // The first asking only sets Asked, the second stores the model and the third can return it
  // without reading the pattern. The set must still be the one taken at the start, or its
  // generation would belong to a replaced collection.
  if (!kept.Asked)
    kept.Asked = true;
  else if (model && stamp != 0 && set && set == archetype_->ModelSet.get())
    kept = {model, stamp, set->Generation(), true};
  return model;
}

ModelPtr RowSet::CurrentModel(const std::string& Day) {
  isBUModel_ = false;
  isModel_ = false;
  const internal::DayKey key = internal::KeyOf(Day);
  const Found& exception = ExceptionRowOn(Day, key);
  // The owner is stored before the schedule lookup because the parent step there reads currentBU_
  // to set the level.
  currentBU_ = exception.Owner;
  ModelPtr model;
  if (exception.Row) {
    TryStep([&] {
      // An exception names its model code directly, so no pattern or rotation is involved.
      model = archetype_->ModelSet->item(RowField(*exception.Row, "Model"));
      busrqLevel_ = LevelOf(currentBU_);
      if (!model) return;
      const int32_t type = model->ModelType();
      // For the area kinds the named model is only the starting point: the exception row is passed
      // on to get the model for this exception.
      if (type == mtRoutingArea || type == mtPlantArea || type == mtMarketArea) {
        model = std::dynamic_pointer_cast<AreaListModel>(model)->ExceptionModel(*exception.Row);
      }
    });
  } else {
    bool buFlag = false;
    bool modelFlag = false;
    const ScheduleAnswer& answer = ScheduleRowOn(Day, key, buFlag, modelFlag);
    const Found& schedule = answer.Result;
    currentBU_ = schedule.Owner;
    isBUModel_ = buFlag;
    isModel_ = modelFlag;
    if (schedule.Row) {
      bool patternFlag = false;
      model = ScheduleModelOn(Day, key, answer, patternFlag);
      // This replaces the flag of the row lookup, so a schedule row whose pattern gives no model
      // ends with IsModel false although a row was found.
      isModel_ = patternFlag;
      // The level now follows the owner of the row, overriding what the parent step set.
      if (currentBU_) busrqLevel_ = LevelOf(currentBU_);
    }
  }
  if (!model) {
    // A kind of model that was not loaded (its privilege missing at start) has no set.
    if (!archetype_ || !archetype_->ModelSet) Raise(err::ObjectVariableNotSet, "RowSet.CurrentModel");
    model = archetype_->ModelSet->DefaultModel();
  }
  return model;
}

std::shared_ptr<ModelProficiency> RowSet::CurrentProficiency() {
  if (proficiency_) return proficiency_;
  auto newProficiency = [this] {
    if (!codes_) Raise(err::ObjectVariableNotSet, "RowSet.CurrentProficiency");
    auto p = std::make_shared<ModelProficiency>();
    p->Initialize(codes_);
    return p;
  };
  // The recursion reaches the root first, which starts from a new set of factors. Row sets without
  // extra rows then share the parent's object, so a caller that changes the result changes it for
  // the units above as well.
  std::shared_ptr<ModelProficiency> base = Parent ? Parent->CurrentProficiency() : newProficiency();
  if (!extraRows_) {
    proficiency_ = base;
  } else if (extraRows_->Count() == 0) {
    isExtra_ = false;
    proficiency_ = base;
  } else {
    auto own = newProficiency();
    for (const WebRowPtr& row : *extraRows_)
      own->SetProficiency(RowField(*row, "QuotaGroup"), static_cast<float>(Val(RowField(*row, "Proficiency")) / 100.0));
    own->Merge(*base);
    isExtra_ = true;
    proficiency_ = own;
  }
  return proficiency_;
}

std::vector<ModelPtr> RowSet::ProfParentList() {
  currentBU_ = member_;
  std::vector<ModelPtr> list;
  for (const WebRowPtr& row : scheduleRows_) {
    ModelPtr model = archetype_->ModelSet->item(RowField(*row, "QuotaGroup"));
    // The model is the object that ModelSet hands to everyone asking for this group, so the Prof
    // written here is visible to its other holders too.
    if (auto prof = std::dynamic_pointer_cast<ModelProf>(model)) prof->Prof = RowField(*row, "Proficiency");
    list.push_back(std::move(model));
  }
  if (list.empty()) list.push_back(archetype_->ModelSet->DefaultModel());
  return list;
}

std::vector<ModelPtr> RowSet::BrExcepParentList() {
  currentBU_ = member_;
  std::vector<ModelPtr> list;
  for (const WebRowPtr& row : scheduleRows_) {
    // Each row gets a model of its own, unlike in ProfParentList, so descriptions of different
    // rows cannot overwrite each other.
    auto entry = std::make_shared<ModelBrExcep>();
    entry->Initialize(*row);
    std::string description;
    // The search for the description may fail without losing the entry, which is then listed with
    // an empty BreakType.
    TryStep([&] {
      if (!archetype_->PreBaseTable) return;
      const auto types = archetype_->PreBaseTable->Find("Code", RowField(*row, "BreakType"));
      if (types->Count() > 0) description = RowField(*types->Row(1), "Desc");
    });
    entry->BreakType = description;
    list.push_back(std::move(entry));
  }
  if (list.empty()) list.push_back(archetype_->ModelSet->DefaultModel());
  return list;
}

const RowSet::Rows& RowSet::CurrentBreakExceptions(const std::string& Day) {
  return BreakExceptionsOn(Day, internal::KeyOf(Day));
}

const RowSet::Rows& RowSet::BreakExceptionsOn(const std::string& Day, const internal::DayKey& key) {
  if (const Rows* kept = breakCache_.Find(Day, key)) return *kept;
  if (!extraRows_) Raise(err::ObjectVariableNotSet, "RowSet.CurrentBreakExceptions");
  if (!breaksRead_) {
    for (const WebRowPtr& row : *extraRows_) {
      BreakEntry entry{row, RowField(*row, "ScheduleDate"), RowField(*row, "ScheduleDateEnd"),
                       modFormats::WholeNumber(RowField(*row, "Recurrence")), std::nan("")};
      Date first;
      if (TryParseDate(entry.First, first)) entry.FirstDay = std::floor(first.serial);
      breaks_.push_back(std::move(entry));
    }
    breaksRead_ = true;
  }
  Rows taken;
  double day = std::nan("");
  for (const BreakEntry& b : breaks_) {
    bool applies;
    if (b.Recurrence != 0) {
      applies = b.First <= Day && (b.Last.empty() || Day <= b.Last);
      if (applies) {
        // The day number is worked out at most once per lookup, and only when a recurring row
        // covers the date. Plain text comparison is enough for the other rows.
        if (std::isnan(day)) day = std::floor(FactsOf(*archetype_, Day, key).Day.serial);
        if (std::isnan(b.FirstDay)) DateValue(b.First);  // not a date: fails as reading it does
        // A row recurs every Recurrence days counted from its first day. With a first day of
        // 2024-03-01 and a Recurrence of 14, 2024-03-29 is 28 days later and applies, while
        // 2024-03-22 is 21 days later, leaves 7 and does not.
        applies = static_cast<int64_t>(day - b.FirstDay) % b.Recurrence == 0;
      }
    } else {
      // Without a recurrence the row counts on its first day alone, and its end date is not looked
      // at.
      applies = b.First == Day;
    }
    if (applies) taken.Add(b.Row);
  }
  if (Parent)
    for (const WebRowPtr& row : Parent->BreakExceptionsOn(Day, key)) taken.Add(row);
  return breakCache_.Add(Day, key, std::move(taken));
}

}  // namespace qor::marrowby
