#pragma once
// MemberDay: what one technician brings to one date of a capacity run, whatever the area:
// whether it is active, its area model, and (read on first need) its shift minutes in each
// time slot, the business unit that receives them, and its shares by capacity-group and
// capacity-slot position of the run's code lists. The run reads it once per member and date
// and every area of the run uses it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

class ModelArea;
class Scheduler;

struct MemberDay {
  Scheduler* Member = nullptr;
  bool Active = false;
  // Read with the date: the area model in effect (none when reading it failed).
  std::shared_ptr<ModelArea> Area;
  // Read on first need (Read set); a failure while reading is kept and raised again to
  // every area that needs the facts.
  bool Read = false;
  std::optional<Error> Failure;
  bool Works = false;  // a shift with available minutes
  std::vector<int32_t> SlotMinutes;  // per time-slot template, in template order
  std::string BUID;
  bool RedistGroup = false;
  bool RedistSource = false;
  std::vector<float> GroupShares;   // 0..group count
  float NetProficiency = 0;
  std::vector<float> SourceShares;  // 0..source count

  // Back to nothing read for another member or date; the lists keep their room.
  void Renew(Scheduler* Of) {
    Member = Of;
    Active = false;
    Area.reset();
    Read = false;
    Failure.reset();
    Works = false;
    SlotMinutes.clear();
    BUID.clear();
    RedistGroup = RedistSource = false;
    GroupShares.clear();
    NetProficiency = 0;
    SourceShares.clear();
  }
};

}  // namespace qor::marrowby
