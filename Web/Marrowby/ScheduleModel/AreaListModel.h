#pragma once
// AreaListModel: the one design of the routing-, plant- and market-area kinds: a model code
// with a list of areas, each with a priority. The area list text is "code~priority" entries
// joined by "|" in the order the areas came in (empty without areas). Where lists are merged
// an area met twice keeps the better (lower) priority. Each kind names its tables and the
// area column of its exception rows.

#include <cstdint>
#include <string>
#include <string_view>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"

namespace qor::marrowby {

class AreaListModel : public ModelKind {
 public:
  const std::string& AreaList() const { return areaList_; }
  void SetAreaList(std::string List) { areaList_ = std::move(List); }
  // The number of entries of the area list.
  int16_t Count() const;
  // Loads the model from its row ("Code", "desc") and the members of the list table whose
  // "Model" is the code ("Code" and "Priority" as they are).
  void Initialize(QorWebRow& Row, QorWebTable& ListTable);
  // Takes Other's code and area list (not its description or position).
  void CopyCodeAndList(const AreaListModel& Other);
  // Merges an area list into this one: an area already here takes the incoming priority when
  // that is lower (as numbers); the others are added at the end in their order. An entry
  // without "~" fails (9) when its area is in both lists.
  void MergeList(const std::string& Incoming);
  // A new model of the kind: this model's code and areas merged with the exception row's
  // areas (its area column split at "|", trimmed) at the row's "Priority". This model stays
  // as it is.
  ModelPtr ExceptionModel(QorWebRow& ExceptionRow) const;

  // Folds the areas of a further definition into this model.
  void Merge(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
             const CodeListPtr& Codes) override;

 protected:
  AreaListModel(const KindNames& Names, std::string_view AreaColumn) : ModelKind(Names), areaColumn_(AreaColumn) {}
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;
  // What a kind reads of its definition row beyond the code and description.
  virtual void ReadDefinition(QorWebRow&) {}

 private:
  // A new empty model of the same kind.
  std::shared_ptr<AreaListModel> NewOfKind() const;

  std::string_view areaColumn_;
  std::string areaList_;
};

}  // namespace qor::marrowby
