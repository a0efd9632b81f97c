#include "Framework/QorAppSession/SessFormPlacements.h"

#include <string>

#include "Framework/QorRegistry/StoredPlacement.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

std::shared_ptr<QorWebRow> SessFormPlacements::GetFormRow(QorWebProfile& profile, const std::string& formName,
                                                          const UpdateProfiles& update) {
  bool changed = false;
  const std::shared_ptr<QorWebData> data = profile.WebData();
  std::shared_ptr<QorWebTable> table;
  if (!data->Exists(kTable)) {
    table = data->AddTable(kTable, kColumns);
    changed = true;
  } else {
    table = data->Table(Variant(kTable));
  }
  std::shared_ptr<QorWebRow> row;
  const std::shared_ptr<QorWebRows> found = table->Find("FormName", formName, qorwdsoEqual);
  if (found->Count() == 0) {
    row = table->AddRow();
    row->SetField(Variant("FormName"), formName);
    changed = true;
  } else {
    row = found->Row(1);
  }
  if (changed) update();
  return row;
}

void SessFormPlacements::SaveFormInfo(const std::shared_ptr<QorWebProfile>& profile, const forms::Form& formObj,
                                      const UpdateProfiles& update) {
  if (!profile) return;
  const std::shared_ptr<QorWebRow> row = GetFormRow(*profile, formObj.Name(), update);
  const StoredPlacement placement = StoredPlacement::Of(formObj);
  for (size_t i = 0; i < placement.fields.size(); ++i)
    row->SetField(Variant(StoredPlacement::kNames[i]), std::to_string(placement.fields[i]));
  update();
}

void SessFormPlacements::LoadFormInfo(const std::shared_ptr<QorWebProfile>& profile, forms::Form& formObj,
                                      const UpdateProfiles& update) {
  if (!profile) return;
  const std::shared_ptr<QorWebRow> row = GetFormRow(*profile, formObj.Name(), update);
  StoredPlacement placement = StoredPlacement::Of(formObj);
  for (size_t i = 0; i < placement.fields.size(); ++i) {
    const std::string text = row->Field(Variant(StoredPlacement::kNames[i]), std::to_string(placement.fields[i]));
    placement.fields[i] = CLng(Variant(text));
  }
  placement.ApplyTo(formObj);
}

}  // namespace qor
