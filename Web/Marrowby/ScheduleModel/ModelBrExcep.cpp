#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"

#include <algorithm>
#include <cctype>

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::marrowby {

namespace {
constexpr KindNames kBreakExceptionNames{"Break",
                                         "",
                                         "BreakType",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         {"UserBreakException", "BUBreakException", ""},
                                         {"", "", ""},
                                         {"", "", ""},
                                         mtBreakException};
}  // namespace

ModelBrExcep::ModelBrExcep() : ModelKind(kBreakExceptionNames) {}

void ModelBrExcep::Initialize(QorWebRow& Row) {
  SchedDate = Row.Field(Variant("ScheduleDate"));
  StartTime = Row.Field(Variant("StartTime"));
  Code = SchedDate + "~" + StartTime;
  // The host's break exception tables carry no description column.
  std::string head = "," + Row.RawHead() + ",";
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  Desc = head.find(",desc,") == std::string::npos ? std::string() : Row.Field(Variant("desc"));
  Duration = Row.Field(Variant("Duration"));
  Variance = Row.Field(Variant("Variance"));
  Recurrence = Row.Field(Variant("Recurrence"));
  SchedDateEnd = Row.Field(Variant("ScheduleDateEnd"));
  BreakType = Row.Field(Variant("BreakType"));
}

void ModelBrExcep::Copy(const ModelBrExcep& Other) {
  Code = Other.Code;
  Desc = Other.Desc;
  SchedDate = Other.SchedDate;
  StartTime = Other.StartTime;
  Duration = Other.Duration;
  Variance = Other.Variance;
  SchedDateEnd = Other.SchedDateEnd;
  Recurrence = Other.Recurrence;
  BreakType = Other.BreakType;
}

ModelPtr ModelBrExcep::NewDefault(const CodeListPtr&) const { return std::make_shared<ModelBrExcep>(); }

ModelPtr ModelBrExcep::CloneRow(const WebRowPtr& Row, const WebTablePtr&, const WebTablePtr&, const CodeListPtr&) {
  auto model = std::make_shared<ModelBrExcep>();
  model->Initialize(*Row);
  return model;
}

}  // namespace qor::marrowby
