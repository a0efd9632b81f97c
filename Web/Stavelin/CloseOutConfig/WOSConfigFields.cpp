// WOSConfig: the business unit's fields and the screens' field lists.

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"
#include "Web/Stavelin/Common/frmError.h"

namespace qor::stavelin {

using closeout::WholeOf;

namespace {

// The control kind of a category word; -1 when the word is none of them.
int32_t GetFieldCategory(const std::string& Code, const std::string& Word) {
  if (Code == "TASK_SUMMARY") return 0;
  for (const char* list : {"FaultList", "RateList", "FindingList", "FixList", "ProblemList", "TaskList"}) {
    if (Code == list) return 6;
  }
  const std::string word = UCase(Word);
  constexpr const char* kWords[] = {"REGULAR", "COMBO", "INFO", "OPTIONAL", "DATETIME", "TEXTAREA"};
  for (int32_t i = 0; i < 6; ++i) {
    if (word == kWords[i]) return i;
  }
  return -1;
}

int32_t DataTypeOf(const std::string& Word) {
  const std::string word = UCase(Word);
  constexpr const char* kWords[] = {"CURRENCY", "PHONENUM", "ALPHANUMERIC", "NUMERIC", "ASCII", "INTEGER", "DATETIME"};
  for (int32_t i = 0; i < 7; ++i) {
    if (word == kWords[i]) return i + 1;
  }
  return 3;
}

}  // namespace

void WOSConfig::CreateField(QorWebData& MasterData) {
  masterFieldList_ = std::make_shared<WOSFieldList>();
  masterFieldList_->SetEncryptKey(Parameter("EncryptKey"));
  // No "MCAField" table is a business unit without fields of its own (nothing to report).
  if (!MasterData.Exists("MCAField")) return;
  try {
    const auto rows = MasterData.Table(Variant("MCAField"));
    WOSSplitDefinition definition;
    const bool campaignReqd = Option("CampaignReqd", false);
    for (int32_t i = 1; i <= rows->Count(); ++i) {
      TryStep([&] {
        auto row = rows->Row(i);
        const std::string code = Trim(row->Field(Variant("code")));
        if (code == "CampaignList" && !campaignReqd && MasterRows("Campaign") == 0) return;
        if (!definition.ParseDefinition(row->Field(Variant("Definition1")))) return;
        const int32_t category = GetFieldCategory(code, definition.fldCat());
        if (category < 0) return;
        if (masterFieldList_->Exists(code)) return;
        WOSField field;
        field.SetName(code);
        field.SetLength(WholeOf(definition.Size()));
        field.SetMaxLength(field.Length());
        field.SetDBField(definition.DBField().empty() ? code : definition.DBField());
        std::string table = definition.Table();
        if (table == "WorkOrder" || table == "Detail" || table == "Customer" || table == "Location") table = "WO";
        field.SetDBTable(table);
        field.SetMasterTable(definition.MasterTable());
        field.SetKeyField(definition.KeyField());
        field.SetDisplayFields(definition.DisplayFields());
        field.SetDBDisplayFields(definition.DBDisplayFields());
        field.SetWhereClause(definition.WhereClause());
        field.SetRequired(definition.Required());
        field.SetEncrypt(definition.Encrypt());
        field.SetCategory(category);
        if (code == "CommentText") field.SetRequired(!Option("AllowCommentEmpty", false));
        if (code == "OutletList" || code == "OutletEquipList") {
          field.SetIsOutletList(true);
          field.SetOutletZero(Option("OutletZero", false));
          field.SetMaxOutlet(WholeOf(Parameter("MaxOutletList")));
          field.SetMaxEquipCount(WholeOf(Parameter("MaxEquipmentCount")));
        }
        if (code != "SMSError") GetFieldEdit(field);
        field.SetLabel(GetCaption(code));
        if (code == "CampaignList") field.SetRequired(campaignReqd);
        if (code == "EquipReturnReasonList") field.SetRequired(false);
        if (code == "Location") field.SetRequired(equipLocReqd_);
        masterFieldList_->NewField(field)->SetTag(row);
      });
    }
    // Information fields show fields of the whole list, also ones defined after them.
    for (const auto& field : *masterFieldList_) {
      if (field->Category() != 2) continue;
      std::string names;
      if (field->DisplayFields()) {
        for (const std::string& name : *field->DisplayFields()) names += name + ":";
      }
      field->SetInfoFieldList(BuildFieldList(names, ":", "", ""));
    }
  } catch (const Error& e) {
    Err().Set(e);
    frmError::ReportError(e.Number(), e.Description(), "CreateField", xlat_, nullptr);
  }
}

void WOSConfig::GetFieldEdit(WOSField& Field) const {
  const auto* found = fieldEditColl_->Lookup(Field.Name());
  if (!found) {
    Field.SetDataType(0);
    return;
  }
  QorWebRow& edit = **found;
  Field.SetEditable(closeout::FieldOf(edit, "Editable") == "1");
  Field.SetLength(WholeOf(closeout::FieldOf(edit, "FieldLength")));
  Field.SetMaxLength(WholeOf(closeout::FieldOf(edit, "MaxFieldLength")));
  if (Field.Length() > Field.MaxLength()) Field.SetLength(Field.MaxLength());
  const std::string type = closeout::FieldOf(edit, "MCADataType");
  Field.SetDataType(DataTypeOf(type));
  const std::string* allowed = dataTypeColl_->Lookup(type);
  Field.SetAllowedValue(allowed ? *allowed : std::string());
}

bool WOSConfig::ReasonRowsFor(const std::string& Kind) const {
  bool found = false;
  TryStep([&] { found = md_->Table(Variant("Reason"))->Find("JobStatus", Kind)->Count() > 0; });
  return found;
}

std::shared_ptr<WOSField> WOSConfig::FieldOfCloseOut(const std::string& Code) const {
  if (const auto* own = ownFields_.Lookup(Code)) return *own;
  return masterFieldList_->item(Variant(Code));
}

std::shared_ptr<WOSFieldList> WOSConfig::BuildFieldList(const std::string& Codes, const std::string& Separator,
                                                        const std::string& Kind, const std::string& Screen) const {
  auto list = std::make_shared<WOSFieldList>();
  list->SetEncryptKey(Parameter("EncryptKey"));
  for (const std::string& code : Split(Codes, Separator)) {
    // By name only: a part of digits names no field (it is no position in the list).
    if (!masterFieldList_->Exists(code)) continue;
    const std::string name = UCase(code);
    const auto reasonList = [&](const char* field, const char* kind) { return name == UCase(field) && Kind != kind; };
    if (reasonList("NotDoneReasonList", "ND") || reasonList("CancelReasonList", "XO") ||
        reasonList("CompleteReasonList", "CP")) {
      continue;
    }
    if ((name == "NOTDONEREASONLIST" || name == "CANCELREASONLIST" || name == "COMPLETEREASONLIST") &&
        !ReasonRowsFor(Kind)) {
      continue;
    }
    if ((Screen == "EquipmentEdit" || Screen == "EquipmentDelete") && name == "EQUIPRETURNREASONLIST" &&
        MasterRows("ReturnReason") == 0) {
      continue;
    }
    if (list->Exists(code)) continue;
    list->AddField(FieldOfCloseOut(code));
  }
  return list;
}

}  // namespace qor::stavelin
