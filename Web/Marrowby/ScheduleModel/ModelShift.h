#pragma once
// ModelShift: one shift definition (the shift kind, model type 0): its code, description,
// start and stop time, time-off mark and breaks, and its working time as half-open minute
// intervals [start, end) from midnight of the day. The shift's own breaks are cut out once
// when it is built (the base intervals); the break exceptions of one member and day are cut
// out by SetBreaks (the working intervals), which AvailableMinutes and Intersect then read.
//
// A stop time not after the start time ends the next day (its minutes run past 1440; equal
// times make a 24-hour shift). On such a shift a break or break exception whose start lies
// before the shift's start is taken on the next day (its minutes plus 1440).
//
// One object serves every member and day holding its code: SetBreaks and the reads after it
// are one uninterrupted sequence on the user-interface thread.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/ScheduleModel/ModelKind.h"

namespace qor::marrowby {

class ModelShift : public ModelKind {
 public:
  ModelShift();
  std::string TypeName() const override { return "ModelShift"; }

  // The row's "StartTime" and "StopTime" texts.
  std::string ShiftStart;
  std::string ShiftStop;
  // The row's "PTORelated" as a whole number, 0 when empty.
  int16_t IsPTORelated = 0;
  // Not set by the model.
  int16_t IsNotAtWork = 0;
  // Which assignment tables were asked for (SchedName, ExceptionName, ExtraName).
  bool IsBUShift = false;
  bool IsBUShiftException = false;
  bool IsBUBreakException = false;
  bool IsShiftException = false;
  bool IsBreakException = false;
  // The shift's own breaks: "|" start "~" duration "~" variance "~" type for each.
  std::string baseBreaks;

  // The member's "Role" text as a single-precision number; not a number raises 13.
  float Role(const std::string& RoleText) const;
  // baseBreaks and then each break-exception row's entry, without the leading "|".
  std::string BreakList(const Collection<WebRowPtr>& BreakExceptions) const;
  // The working intervals become the base intervals less the rows' breaks; the default
  // shift (or one whose breaks cover it) keeps what it had.
  void SetBreaks(const Collection<WebRowPtr>& BreakExceptions);
  // The working minutes of the last SetBreaks (0 before).
  int16_t AvailableMinutes() const { return static_cast<int16_t>(working_.Total); }
  // The working minutes inside [WindowStart, WindowEnd).
  int32_t Intersect(int16_t WindowStart, int16_t WindowEnd) const;
  // Builds the shift from its row and the break table ("Break"). A break code the table
  // lacks, a time that is not one or a "PTORelated" that is not a number fails, as does a
  // minute past the 16-bit range.
  void Initialize(QorWebRow& Row, QorWebTable& BreakTable);
  // The shift without working time.
  void DefaultInit();

  std::string SchedName(int32_t MemberKind) override;
  std::string ExceptionName(int32_t MemberKind) override;
  std::string ExtraName(int32_t MemberKind) override;
  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

  // The interval ends, for tests and views: the base and the working intervals.
  struct Interval {
    int16_t Start;
    int16_t End;
    bool operator==(const Interval&) const = default;
  };
  const std::vector<Interval>& BaseIntervals() const { return base_.Intervals; }
  const std::vector<Interval>& WorkingIntervals() const { return working_.Intervals; }
  int32_t BaseMinutes() const { return base_.Total; }

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;

 private:
  struct Intervals {
    std::vector<Interval> Intervals;
    int32_t Total = 0;
  };
  // Cuts [Start, Start + Duration) out of the intervals (the one procedure of the base and
  // the working set).
  static void SubtractBreak(Intervals& Set, int32_t Start, int32_t Duration);
  // A break's start minute: on a shift that passes midnight one before the shift's start
  // is the next day's.
  int32_t BreakStart(const std::string& StartTime) const;

  int16_t startMinute_ = 0;
  int16_t stopMinute_ = 0;
  Intervals base_;
  Intervals working_;
  Intervals spare_;  // SetBreaks' room (the working set before it)
};

}  // namespace qor::marrowby
