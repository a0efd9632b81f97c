#pragma once
// IModel: what every model kind of the calendar answers, so that one loader (Archetype) and
// one collection (Models) serve the nine kinds alike. A kind names its master tables (the
// definitions, the member lists, the weekly and pattern tables and the assignment tables per
// member kind; an empty name means the kind has no such table) and builds its models:
// Clone makes a model from a definition row (or hands out the kind's shared default model
// when there is no row), Merge folds a further definition row into a model.
//
// Member kinds: 0 a technician (user), 1 a business unit, 2 a truck; any other value gives
// empty names.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor {
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class codelist;
class IModel;

using ModelPtr = std::shared_ptr<IModel>;
using WebRowPtr = std::shared_ptr<QorWebRow>;
using WebTablePtr = std::shared_ptr<QorWebTable>;
using CodeListPtr = std::shared_ptr<codelist>;

// The model kinds, as ModelType answers them.
enum ModelKindType : int32_t {
  mtShift = 0,
  mtQuotaArea = 1,
  mtQuotaGroup = 2,
  mtQuotaSource = 3,
  mtRoutingArea = 4,
  mtProficiency = 5,
  mtBreakException = 6,
  mtPlantArea = 7,
  mtMarketArea = 8,
};

class IModel : public Object {
 public:
  virtual std::string ModelCode() const = 0;
  virtual void SetModelCode(const std::string& Code) = 0;
  virtual std::string ModelDesc() const = 0;
  // A new model of this kind built from the definition row; without a row the kind's
  // default model, one object shared by every such call on this model.
  virtual ModelPtr Clone(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                         const CodeListPtr& Codes) = 0;
  virtual std::string ModelName() const = 0;
  virtual std::string ModelListName() const = 0;
  virtual std::string PreBaseName() const = 0;
  virtual std::string BaseName() const = 0;
  virtual std::string WeeklyName() const = 0;
  virtual std::string PatternName() const = 0;
  // The assignment tables of a member kind. The shift kind also notes which were asked.
  virtual std::string SchedName(int32_t MemberKind) = 0;
  virtual std::string ExceptionName(int32_t MemberKind) = 0;
  virtual std::string ExtraName(int32_t MemberKind) = 0;
  virtual std::string SkillName() const = 0;
  virtual std::string SkillExceptionName() const = 0;
  virtual int32_t ModelType() const = 0;
  // Folds a further definition row into this model (the area kinds; the others do nothing).
  virtual void Merge(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                     const CodeListPtr& Codes) = 0;
  // A new default model of the kind, set up as Clone without a row sets up the shared one,
  // but an object of its own: the collection gives one to each code that has no definition.
  virtual ModelPtr NewDefault(const CodeListPtr& Codes) const = 0;
};

}  // namespace qor::marrowby
