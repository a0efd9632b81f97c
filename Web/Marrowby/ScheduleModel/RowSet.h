#pragma once
// RowSet: one member's rows of one model kind and what is in effect for the member on a date.
// A member (Scheduler) makes one row set per kind on first use and links it to the same
// kind's row set of its parent business unit; that link is the only way inheritance up the
// business-unit tree happens.
//
// Resolution order of CurrentModel: the member's own exception covering the date; else the
// nearest ancestor's exception; else the member's own schedule row with the latest effective
// date not after the date, rotated through its pattern (WeekRotation); else the nearest
// ancestor's schedule row; else the kind's default model. A schedule row whose pattern gives
// no model gives the default model; it does not fall back to an ancestor.
//
// Dates are "yyyy-mm-dd" texts compared as texts (an empty text sorts first); an exception
// applies from its start to its end, both inclusive, so one without an end applies on no
// date. Each lookup keeps one entry keyed by the date: asking the same date again answers
// the same model and flags without reading the rows. The row set reads its rows' dates and
// codes once: rows added or changed later are seen only by a new row set
// (Scheduler::ResetInvocations). The patterns and weeklies are the archetype's readings
// (Archetype::PatternWeeks, WeeklyDays), renewed whenever the document changed.
//
// Failures are skipped (the result is then the default model) only where a model is
// resolved: an exception's model and an area exception model, the pattern steps, the parent
// step of the schedule lookup and the break-type search of BrExcepParentList. Any other
// failure reaches the caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
#include "Web/Marrowby/ScheduleModel/Internal/DayCache.h"

namespace qor::marrowby {

class Archetype;
class ModelProficiency;
class Scheduler;

class RowSet {
 public:
  using Rows = Collection<WebRowPtr>;

  // The same kind's row set of the member's parent business unit; none at the root.
  std::shared_ptr<RowSet> Parent;

  // Keeps the references and collects the member's rows ("UID" equal to the member's UID) of
  // the kind's schedule, exception and extra tables, in table order. A kind without an
  // exception or extra table leaves that collection none.
  void Initialize(std::shared_ptr<RowSet> ParentSet, Archetype& Kind, Scheduler& Member, CodeListPtr Codes);
  // Lets go of the parent, the member and the owners the caches hold.
  void Terminate();
  // Empties the three date caches and the proficiency result; the flags stay.
  void ClearSearch();

  // The model in effect on the date (see above); the kind's default model when nothing
  // applies.
  ModelPtr CurrentModel(const std::string& Day);
  // The member whose row gave the last result (the member itself when none did).
  Scheduler* CurrentBU() const { return currentBU_; }
  // The proficiency factors in effect: the product of the percentages from the root down.
  // Without a code list raises 91.
  std::shared_ptr<ModelProficiency> CurrentProficiency();
  // The member's own proficiency rows as the shared proficiency models, with Prof set from
  // each row; the default model alone when there are none.
  std::vector<ModelPtr> ProfParentList();
  // The member's own break exceptions as new break-exception models whose BreakType is the
  // description of the break type named by the row's code (empty when the type is unknown);
  // the default model alone when there are none.
  std::vector<ModelPtr> BrExcepParentList();
  // The break-exception rows in effect on the date: own first, then inherited; nothing is
  // taken out as a duplicate. A kind without an extra table raises 91.
  const Rows& CurrentBreakExceptions(const std::string& Day);
  void Remove(const Variant&) {}
  void Add(const Variant&) {}

  const std::string& BUSRQLevel() const { return busrqLevel_; }
  bool IsBUModel() const { return isBUModel_; }
  bool IsBUException() const { return isBUException_; }
  bool IsBUExtra() const { return false; }
  bool IsModel() const { return isModel_; }
  bool IsException() const { return isException_; }
  const std::string& ExceptionShift() const { return exceptionShift_; }
  void SetIsBUException(bool Value) { isBUException_ = Value; }
  void SetIsException(bool Value) { isException_ = Value; }
  bool IsExtra() const { return isExtra_; }

  const Rows& ScheduleRowList() const { return scheduleRows_; }
  const Rows* ExceptionRowList() const { return exceptionRows_.get(); }
  const Rows* ExtraRowList() const { return extraRows_.get(); }

 private:
  struct ScheduleEntry;
  struct Found {
    WebRowPtr Row;
    Scheduler* Owner = nullptr;
    const ScheduleEntry* Schedule = nullptr;  // the schedule lookup's row, read
  };
  struct ScheduleAnswer;
  // The answers are the caches' entries, valid until the same cache takes another date.
  // Key is the date's key (internal::KeyOf), read once and handed up the tree.
  const Found& ExceptionRowOn(const std::string& Day, const internal::DayKey& Key);
  const ScheduleAnswer& ScheduleRowOn(const std::string& Day, const internal::DayKey& Key, bool& BUFlag,
                                      bool& ModelFlag);
  ModelPtr PatternModelOn(const std::string& Day, const internal::DayKey& Key, const std::string& Pattern,
                          int64_t Offset, bool& ModelFlag);
  // PatternModelOn for a schedule answer, through the model the answer keeps.
  ModelPtr ScheduleModelOn(const std::string& Day, const internal::DayKey& Key, const ScheduleAnswer& Schedule,
                           bool& ModelFlag);
  const Rows& BreakExceptionsOn(const std::string& Day, const internal::DayKey& Key);
  const std::string& LevelOf(const Scheduler* Owner) const;

  // The rows with the texts the lookups compare, read once.
  struct ScheduleEntry {
    WebRowPtr Row;
    std::string Effective, Pattern;
    int64_t Offset;
  };
  struct ExceptionEntry {
    WebRowPtr Row;
    std::string Start, End;
  };
  struct BreakEntry {
    WebRowPtr Row;
    std::string First, Last;
    int64_t Recurrence;
    double FirstDay;  // the day number of First; NaN when First is no date
  };

  Rows scheduleRows_;
  std::unique_ptr<Rows> exceptionRows_;
  std::unique_ptr<Rows> extraRows_;
  std::vector<ScheduleEntry> schedules_;  // read on the first schedule lookup
  bool schedulesRead_ = false;
  std::vector<ExceptionEntry> exceptions_;
  std::vector<BreakEntry> breaks_;  // read on the first CurrentBreakExceptions
  bool breaksRead_ = false;

  Archetype* archetype_ = nullptr;
  Scheduler* member_ = nullptr;
  bool isBUModel_ = false;
  bool isBUException_ = false;
  std::string exceptionShift_;
  bool isModel_ = false;
  bool isException_ = false;
  bool isExtra_ = false;
  std::string busrqLevel_;
  Scheduler* currentBU_ = nullptr;
  CodeListPtr codes_;

  // The answers by the date asked, with the flags each lookup left. Asking the date asked
  // last again changes no exception flag; asking an earlier date again gives back the flags
  // of its answer, and a schedule answer always gives back the BUSRQLevel its parent step
  // set, so every answer and its flags are those of the first asking. A business unit's
  // row set thus answers each date once for all the members below it. A member without
  // exceptions of its own keeps no exception answers: it asks its parent again for each date
  // but the last (the flags then follow from the parent's answer, as at a first asking); one
  // without schedule rows of its own keeps no schedule answers and hands on its parent's. A
  // cache holding kMaxDays dates is emptied before it takes the next.
  static constexpr size_t kMaxDays = 400;
  struct ExceptionAnswer {
    Found Result;
    bool IsBUException, IsException;
    std::string ExceptionShift;
  };
  // The model the answer's schedule row gives on its date, kept from the date's second
  // asking on (a single pass keeps nothing) while the kind's definitions (their change
  // stamp) and its model collection (its generation) stay as they were; a pattern that
  // gives no model is read again.
  struct PatternDay {
    ModelPtr Model;
    uint64_t Stamp = 0, Generation = 0;
    bool Asked = false;
  };
  struct ScheduleAnswer {
    Found Result;
    bool BUFlag, ModelFlag;
    std::optional<std::string> Level;  // what the parent step set BUSRQLevel to
    mutable PatternDay Pattern;
  };
  internal::DayCache<ExceptionAnswer> exceptionCache_{kMaxDays};
  // The date asked last: a "yyyy-mm-dd" text by its key alone (the key gives back the text),
  // any other by the text.
  struct LastDay {
    internal::DayKey Key{false, 0};
    std::string Text;
    bool Is(const std::string& Day, const internal::DayKey& DayKey) const {
      return DayKey.Packed ? Key.Packed && Key.Value == DayKey.Value : !Key.Packed && Text == Day;
    }
    void Set(const std::string& Day, const internal::DayKey& DayKey) {
      Key = DayKey;
      if (!DayKey.Packed) Text = Day;
    }
  };
  LastDay lastExceptionDay_;
  // A member without exceptions of its own: the parent's answer for the date asked last.
  std::optional<Found> inherited_;
  internal::DayCache<ScheduleAnswer> scheduleCache_{kMaxDays};
  internal::DayCache<Rows> breakCache_{kMaxDays};
  std::shared_ptr<ModelProficiency> proficiency_;
};

}  // namespace qor::marrowby
