/*
 * Copies one plant-area row's columns, its position and the caller's work-site flag into an area;
 * the links are set elsewhere and only cut here.
 */
#include "Web/Ashgrove/Screens/cArea.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"

namespace qor::ashgrove {

void cArea::Initialize(QorWebRow& Row, bool WSFlag) {
  Code = Trim(Row.Field(Variant("Code")));
  Desc = Row.Field(Variant("Desc"));
  PredecessorID = Row.Field(Variant("Predecessor"));
  AreaType = Row.Field(Variant("PlantAreaType"));
  RowID = Row.Index();
  WSExists = WSFlag;
}

void cArea::Terminate() {
  Predecessor = nullptr;
  Children.clear();
}

}  // namespace qor::ashgrove
