#pragma once
// A form holding the detail area's controls by their names, as the entry form holds them,
// for the screen frame on its own (its tests and bench_screens).

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TabStrip.h"
#include "Web/Ashgrove/EntryControl/DetailControls.h"

namespace qor::ashgrove::test {

struct DetailHost {
  forms::Form form{"frmHost"};
  forms::TabStrip tsCommon{form, "tsCommon"};
  forms::ListView lvCommon{form, "lvCommon"};
  forms::FlexGrid fgCommon{form, "fgCommon"};
  forms::Frame fraMisc{form, "fraMisc"};
  forms::CommandButton cmdAdd{form, "cmdAdd"}, cmdEdit{form, "cmdEdit"}, cmdDelete{form, "cmdDelete"},
      cmdReset{form, "cmdReset"};
  forms::CheckBox cbWOAddEdit{form, "cbWOAddEdit"};
  DetailControls controls{tsCommon, lvCommon, fgCommon, fraMisc, cmdAdd, cmdEdit, cmdDelete, cmdReset, cbWOAddEdit};
};

}  // namespace qor::ashgrove::test
