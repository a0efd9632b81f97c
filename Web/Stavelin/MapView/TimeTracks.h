#pragma once
// TimeTracks: the reported positions of one technician's track, in the order they were added.

#include "Web/Stavelin/MapView/TimeTrack.h"
#include "Web/Stavelin/Model/EntryList.h"

namespace qor::stavelin {

class TimeTracks : public EntryList<TimeTrack> {
 public:
  std::string TypeName() const override { return "TimeTracks"; }
};

}  // namespace qor::stavelin
