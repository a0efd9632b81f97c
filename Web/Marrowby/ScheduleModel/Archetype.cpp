#include "Web/Marrowby/ScheduleModel/Archetype.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

Archetype::~Archetype() { Terminate(); }

WebTablePtr Archetype::TableByName(MasterDataController& Store, const std::string& Name) {
  if (Name.empty()) return nullptr;
  if (!Store.Tables() || !Store.Tables()->Exists(Name)) Raise(kErrArchetypeNoTable, Name);
  return Store.Table(Name);
}

std::shared_ptr<Archetype::SkillDictionary> Archetype::CodeDictionary(MasterDataController& Store,
                                                                         const std::string& Name) {
  auto dictionary = std::make_shared<SkillDictionary>();
  if (Name.empty()) return dictionary;
  const WebTablePtr table = TableByName(Store, Name);
  for (const WebRowPtr& row : table->NewEnum())
    dictionary->Add(row->Field(Variant(int32_t{1})), row->Field(Variant(int32_t{2})));
  return dictionary;
}

void Archetype::Initialize(MasterDataController& Store, ModelPtr Kind, int32_t LoadType, CodeListPtr Codes) {
  if (!Kind) Raise(err::ObjectVariableNotSet, "Archetype.Initialize");
  IModel& kind = *Kind;
  WebTablePtr preBase = TableByName(Store, kind.PreBaseName());
  WebTablePtr base = TableByName(Store, kind.BaseName());
  WebTablePtr model = TableByName(Store, kind.ModelName());
  WebTablePtr list = TableByName(Store, kind.ModelListName());
  WebTablePtr weekly = TableByName(Store, kind.WeeklyName());
  WebTablePtr pattern = TableByName(Store, kind.PatternName());
  WebTablePtr schedule = TableByName(Store, kind.SchedName(LoadType));
  WebTablePtr exception = TableByName(Store, kind.ExceptionName(LoadType));
  WebTablePtr extra = TableByName(Store, kind.ExtraName(LoadType));
  QorWebData& document = *Store.Tables();
  WebTablePtr skill = document.Exists("UserSkill") ? TableByName(Store, kind.SkillName()) : nullptr;
  WebTablePtr skillException =
      document.Exists("UserSkillException") ? TableByName(Store, kind.SkillExceptionName()) : nullptr;
  std::shared_ptr<SkillDictionary> skillBase = skill ? CodeDictionary(Store, "Skill") : nullptr;

  kind_ = std::move(Kind);
  PreBaseTable = std::move(preBase);
  BaseTable = std::move(base);
  ModelTable = std::move(model);
  ListTable = std::move(list);
  WeeklyTable = std::move(weekly);
  PatternTable = std::move(pattern);
  ScheduleTable = std::move(schedule);
  ExceptionTable = std::move(exception);
  ExtraTable = std::move(extra);
  SkillTable = std::move(skill);
  SkillExceptionTable = std::move(skillException);
  SkillBase = std::move(skillBase);
  if (ModelSet) ModelSet->Terminate();
  ModelSet = std::make_shared<Models>();
  ModelSet->Initialize(kind_, *this, std::move(Codes));
}

void Archetype::Terminate() {
  if (ModelSet) ModelSet->Terminate();
}

}  // namespace qor::marrowby
