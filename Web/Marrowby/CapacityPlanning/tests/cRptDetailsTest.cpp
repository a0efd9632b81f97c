#include "Web/Marrowby/CapacityPlanning/cRptDetails.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qor::marrowby::test {
namespace {

// Every field but BU, QC and PlanMins through its accessor, in the record's order.
using Field = std::string& (cRptDetails::*)();
struct Named {
  const char* name;
  Field field;
};
const std::vector<Named>& TextFields() {
  static const std::vector<Named> fields = {
      {"QA", &cRptDetails::QA},
      {"QAdesc", &cRptDetails::QAdesc},
      {"QD", &cRptDetails::QD},
      {"ts", &cRptDetails::ts},
      {"tsStartTime", &cRptDetails::tsStartTime},
      {"tsEndTime", &cRptDetails::tsEndTime},
      {"BUdesc", &cRptDetails::BUdesc},
      {"QCdesc", &cRptDetails::QCdesc},
      {"TSdesc", &cRptDetails::TSdesc},
      {"SumbyTSOne", &cRptDetails::SumbyTSOne},
      {"SumbyTSTwo", &cRptDetails::SumbyTSTwo},
      {"SumbyQGQS", &cRptDetails::SumbyQGQS},
  };
  return fields;
}

// Each field holds what was written to it alone, whichever is written first; the others read
// empty, through a record read only as well.
TEST(cRptDetailsTest, EachFieldHoldsItsOwnTextAndTheOthersReadEmpty) {
  for (const Named& written : TextFields()) {
    SCOPED_TRACE(written.name);
    cRptDetails record;
    const cRptDetails& read = record;
    EXPECT_EQ(read.QA(), "");
    EXPECT_EQ(read.InfosG(), nullptr);
    (record.*written.field)() = std::string("text of ") + written.name;
    for (const Named& other : TextFields()) {
      std::string& text = (record.*other.field)();
      EXPECT_EQ(text, other.field == written.field ? std::string("text of ") + written.name : "") << other.name;
    }
    EXPECT_EQ(read.InfosG(), nullptr);
    EXPECT_EQ(read.InfosS(), nullptr);
    EXPECT_EQ(record.BU + record.QC + record.PlanMins, "");
  }
}

// A copy holds the same texts and code records, and changing either leaves the other as it was.
TEST(cRptDetailsTest, ACopyIsARecordOfItsOwn) {
  cRptDetails record;
  record.BU = "L1";
  record.QC = "G1";
  record.PlanMins = "125";
  auto units = std::make_shared<cRptDetails::UnitRecords>();
  for (const Named& f : TextFields()) (record.*f.field)() = f.name;
  record.InfosG() = units;
  cRptDetails copy = record;
  cRptDetails assigned;
  assigned.QD() = "before";
  assigned = record;
  for (cRptDetails* other : {&copy, &assigned}) {
    EXPECT_EQ(other->BU + other->QC + other->PlanMins, "L1G1125");
    for (const Named& f : TextFields()) EXPECT_EQ((other->*f.field)(), f.name);
    EXPECT_EQ(other->InfosG(), units);
    EXPECT_EQ(other->InfosS(), nullptr);
    other->QA() = "changed";
  }
  EXPECT_EQ(record.QA(), "QA");
  cRptDetails plain;
  copy = plain;  // a copy of a record with nothing but its own fields written
  EXPECT_EQ(copy.QA() + copy.BU, "");
  EXPECT_EQ(copy.InfosG(), nullptr);
}

}  // namespace
}  // namespace qor::marrowby::test
