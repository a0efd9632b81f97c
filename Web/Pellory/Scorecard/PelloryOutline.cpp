// Pellory: the outline state of the grids and the current profile's settings. The fills
// call these at their places; keeping the collapsed nodes across refills and applying a
// profile's stored selection and outline belong to the profile handling, which is not built
// yet, so for now each does nothing.
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

// Will fill Keys with the keys of grid Index's collapsed nodes.
void Pellory::SaveCollapsedList(int /*Index*/, KeyedList& /*Keys*/) {}

// Will collapse the nodes of grid Index whose keys are in Keys.
void Pellory::RestoreCollapsedList(int /*Index*/, const KeyedList& /*Keys*/) {}

// Will expand grid Index and apply the current profile's stored outline of ID.
void Pellory::RestoreNodes(const std::string& /*ID*/, int /*Index*/) {}

// Will apply the current profile's "PLYSelect" (and the hierarchy's "CollapsedNodes").
void Pellory::LoadProfileSettings() {}

}  // namespace qor::pellory
