#include "Host/HostLib/StandIns/ErrorAnswer.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Variant.h"

namespace qor::host {

std::string ErrorAnswer(int32_t number, const std::string& description) {
  QorWebTable table;
  table.InitializeNew("Error", "ErrorNumber,ErrorDescription");
  auto row = table.AddRow();
  row->SetField(Variant("ErrorNumber"), std::to_string(number));
  row->SetField(Variant("ErrorDescription"), description);
  return table.XML();
}

}  // namespace qor::host
