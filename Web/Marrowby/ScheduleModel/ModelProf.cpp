/*
 * Carries a quota group's code and description from a row into a proficiency model; the percentage
 * in Prof is filled separately, by Copy or by whoever holds the model.
 */
#include "Web/Marrowby/ScheduleModel/ModelProf.h"

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::marrowby {

namespace {
constexpr KindNames kProficiencyNames{"QuotaGroup",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      {"UserQuotaProficiency", "BUQuotaProficiency", ""},
                                      {"", "", ""},
                                      {"", "", ""},
                                      mtProficiency};
}  // namespace

ModelProf::ModelProf() : ModelKind(kProficiencyNames) {}

void ModelProf::Initialize(QorWebRow& Row) {
  Code = Row.Field(Variant("code"));
  Desc = Row.Field(Variant("desc"));
}

// Copies the three texts one by one; assigning the whole object would also take over the default
// model pointer kept in the ModelKind base.
void ModelProf::Copy(const ModelProf& Other) {
  Code = Other.Code;
  Desc = Other.Desc;
  Prof = Other.Prof;
}

ModelPtr ModelProf::NewDefault(const CodeListPtr&) const { return std::make_shared<ModelProf>(); }

// The tables are not read, so null ones are accepted here.
ModelPtr ModelProf::CloneRow(const WebRowPtr& Row, const WebTablePtr&, const WebTablePtr&, const CodeListPtr&) {
  auto model = std::make_shared<ModelProf>();
  model->Initialize(*Row);
  return model;
}

}  // namespace qor::marrowby
