#pragma once
// ModelKind: what the nine model kinds share: the public Code and Desc, the names of the
// kind's tables (one constant KindNames per kind) and the shared default model that Clone
// without a row hands out. Each kind adds its own fields, builds a model from a row
// (CloneRow) and sets up a default model (NewDefault).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor::marrowby {

// The table names of one kind; the assignment tables by member kind 0, 1 and 2.
struct KindNames {
  std::string_view Model, ModelList, PreBase, Base, Weekly, Pattern, Skill, SkillException;
  std::array<std::string_view, 3> Sched, Exception, Extra;
  int32_t Type;
};

class ModelKind : public IModel {
 public:
  std::string Code;
  std::string Desc;

  std::string ModelCode() const override { return Code; }
  void SetModelCode(const std::string& Value) override { Code = Value; }
  std::string ModelDesc() const override { return Desc; }
  ModelPtr Clone(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                 const CodeListPtr& Codes) override;
  std::string ModelName() const override { return std::string(names_->Model); }
  std::string ModelListName() const override { return std::string(names_->ModelList); }
  std::string PreBaseName() const override { return std::string(names_->PreBase); }
  std::string BaseName() const override { return std::string(names_->Base); }
  std::string WeeklyName() const override { return std::string(names_->Weekly); }
  std::string PatternName() const override { return std::string(names_->Pattern); }
  std::string SchedName(int32_t MemberKind) override { return ByMember(names_->Sched, MemberKind); }
  std::string ExceptionName(int32_t MemberKind) override { return ByMember(names_->Exception, MemberKind); }
  std::string ExtraName(int32_t MemberKind) override { return ByMember(names_->Extra, MemberKind); }
  std::string SkillName() const override { return std::string(names_->Skill); }
  std::string SkillExceptionName() const override { return std::string(names_->SkillException); }
  int32_t ModelType() const override { return names_->Type; }
  void Merge(const WebRowPtr&, const WebTablePtr&, const WebTablePtr&, const CodeListPtr&) override {}

 protected:
  explicit ModelKind(const KindNames& Names) : names_(&Names) {}
  // A new model of the kind built from a definition row.
  virtual ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                            const CodeListPtr& Codes) = 0;
  static std::string ByMember(const std::array<std::string_view, 3>& Names, int32_t MemberKind) {
    return MemberKind >= 0 && MemberKind < 3 ? std::string(Names[static_cast<size_t>(MemberKind)]) : std::string();
  }

 private:
  const KindNames* names_;
  ModelPtr default_;  // made by the first Clone without a row
};

}  // namespace qor::marrowby
