#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using MasterDataTest = BoardTest;

const char* kRegionalHead =
    "Languagecode,DateFormat,TimeFormat,DecimalSeparator,CurrencySymbol,GroupSeparator,DecimalDigits,DigitsPerGroup,"
    "LeadingZero,SpeedInKMS";

// A master-data answer of the given tables for "#", and nothing for other units.
// The answer to the start-up's master-data request: the tables given and the (empty) tables the
// selection dialog lists.
void AnswerTables(FakeHost& host, std::vector<std::string> tables) {
  for (const char* name : {"BusinessUnit", "Role", "UserKey1", "UserKey2", "JobType", "JobClass", "RoutingArea",
                           "WorkOrderKey1", "WorkOrderKey2"})
    tables.push_back(TableXml(name, "Code,Desc", {}));
  host.Answer("GetMasterData", [tables](const SVParams& p) { return p.BUID == "#" ? DocXml(tables) : ""; });
}

TEST_F(MasterDataTest, OnlyMissingTablesAreAskedFor) {
  board->ResetControl();
  host->log.clear();
  std::string buid = "PVN", tables = "UserStatus,JobType", user;
  std::shared_ptr<QorWebData> data;
  board->Selector()->GetMasterData.Raise(buid, tables, data, user);
  EXPECT_TRUE(host->Requests().empty());  // all held: answered at once
  EXPECT_EQ(data, board->MasterData());
  EXPECT_EQ(user, "20017");

  tables = "UserStatus,Extra1,JobType,Extra2,Extra1";
  board->Selector()->GetMasterData.Raise(buid, tables, data, user);
  auto asked = host->Of("GetMasterData");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].params.BUID, "PVN");
  EXPECT_EQ(asked[0].params.TableNames.AsString(), "Extra1,Extra2,Extra1");
  EXPECT_TRUE(board->MasterData()->Exists("Extra2"));
}

// A host that answers with more tables than were asked for (here the held "UserStatus" beside
// the missing "Reason" it never sends) at every board request: each table is held once, the
// first copy's rows stay, and the document does not grow from one request to the next.
TEST_F(MasterDataTest, ATableHeldAlreadyIsNotInsertedAgain) {
  board->ResetControl();
  host->Answer("GetMasterData", [](const SVParams&) {
    return DocXml({TableXml("UserStatus", "UserStatus,DisplayCode", {"LATE,LT"}), TableXml("Extra", "Code", {"B"}),
                   TableXml("Extra", "Code", {"C"})});
  });
  host->log.clear();
  if (board->MasterData()->Exists("Reason")) board->MasterData()->RemoveTable(Variant("Reason"));
  const int32_t before = board->MasterData()->Count();
  const bool heldUserStatus = board->MasterData()->Exists("UserStatus");
  const std::string userStatus =
      heldUserStatus ? board->MasterData()->Table(Variant("UserStatus"))->XML() : std::string();
  for (int round = 0; round < 3; ++round) {
    std::shared_ptr<QorWebData> data;
    std::string user;
    board->GantScheds1().GetMasterData.Raise("#", "Reason", data, user);
    EXPECT_FALSE(board->MasterData()->Exists("Reason"));
    EXPECT_EQ(board->MasterData()->Count(), before + (heldUserStatus ? 1 : 2)) << "round " << round;
  }
  EXPECT_EQ(host->Of("GetMasterData").size(), 3u);  // "Reason" is still missing, so asked for each time
  auto extra = board->MasterData()->Table(Variant("Extra"));
  ASSERT_EQ(extra->Count(), 1);
  EXPECT_EQ(extra->Row(1)->Field(Variant("Code")), "B");
  if (heldUserStatus) {
    EXPECT_EQ(board->MasterData()->Table(Variant("UserStatus"))->XML(), userStatus);
  }
}

// The boards' requests: the tables a board names are brought up to date and it gets the
// control's document and the user's id; one of a unit gets that unit's answer; a stopped
// control, whose boards empty after its master data, asks nothing.
TEST_F(MasterDataTest, TheBoardsAskForTheTablesTheyNameAndAStoppedControlForNone) {
  board->ResetControl();
  host->log.clear();
  host->Answer("GetMasterData", [](const SVParams& p) {
    return DocXml({TableXml(p.BUID == "#" ? "Reason" : "Unit" + p.BUID, "Code", {"A"})});
  });
  for (GantScheds* scheds : {&board->GantScheds1(), &board->PoolScheds1()}) {
    board->MasterData()->RemoveTable(Variant("Reason"));
    std::shared_ptr<QorWebData> data;
    std::string user;
    scheds->GetMasterData.Raise("#", "Reason", data, user);
    EXPECT_EQ(data, board->MasterData());
    EXPECT_EQ(user, "20017");
    EXPECT_TRUE(board->MasterData()->Exists("Reason"));
    std::shared_ptr<QorWebData> unit;
    scheds->GetMasterDataAnyBUID.Raise("PVN", "Reason", unit);
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->Exists("UnitPVN"));
    EXPECT_FALSE(board->MasterData()->Exists("UnitPVN"));
  }
  EXPECT_EQ(host->Requests(), (std::vector<std::string>(4, "GetMasterData")));
  host->log.clear();
  board->StopControl();
  EXPECT_TRUE(host->Requests().empty());
  EXPECT_EQ(board->MasterData()->Count(), 0);
}

TEST_F(MasterDataTest, BusinessUnitsFindTheirSignalMeasurementUnit) {
  const std::string head = "BUID,ParentBUID,Partition";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<std::string, std::string>> expected;  // BUID, SMIBU
  };
  const Case cases[] = {
      {"tree", {"A,A,X", "B,A,X|smi", "C,B,", "D,A,SMIX"}, {{"A", ""}, {"B", "B"}, {"C", "B"}, {"D", ""}, {"Z", ""}}},
      {"cycle", {"A,B,X", "B,A,Y", "C,A,SMI"}, {{"A", ""}, {"B", ""}, {"C", "C"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board->StopControl();
    AnswerTables(*host, {TableXml("OriginalBusinessUnit", head, c.rows)});
    board->ResetControl();  // ends (a cycle does not hang it)
    EXPECT_TRUE(board->IsStarted());
    for (auto [buid, smi] : c.expected) {
      std::string id = buid;
      EXPECT_EQ(board->GetSMIBU(id), smi) << buid;
    }
  }
  // A parent that is not a unit of the table ends the reset after the master data.
  board->StopControl();
  host->log.clear();
  AnswerTables(*host, {TableXml("OriginalBusinessUnit", head, {"A,Q,X"})});
  board->ResetControl();
  EXPECT_EQ(host->Requests(), (std::vector<std::string>{"GetSessionInfo", "GetMasterData"}));
  // The failure that ended it is not dropped: it stays readable as the last error.
  EXPECT_EQ(Err().Number, err::InvalidProcedureCall) << Err().Description;
  // A lookup of an unknown unit answers empty and leaves its failure there too.
  Err().Clear();
  std::string unknown = "Z";
  EXPECT_EQ(board->GetSMIBU(unknown), "");
  EXPECT_NE(Err().Number, 0);
}

TEST_F(MasterDataTest, RegionalSettingsPreferTheUsersLanguage) {
  const std::string en = "EN,m/d/yyyy,h:nn,.,$,\",\",2,3,True,False";
  const std::string es = "ES,dd/mm/yyyy,hh:nn,\",\",€,.,3,,False,True";
  struct Case {
    const char* what;
    std::string language;
    std::vector<std::string> rows;
    std::string dateFormat;
    int16_t digits, perGroup;
    bool kms;
  };
  const Case cases[] = {
      {"EN then ES", "ES", {en, es}, "dd/mm/yyyy", 3, 0, true},
      {"ES then EN", "ES", {es, en}, "dd/mm/yyyy", 3, 0, true},
      {"only EN", "DE", {en}, "m/d/yyyy", 2, 3, false},
      {"EN user, last EN wins", "EN", {en, "EN,yyyy-mm-dd,HH:nn,.,$,\",\",1,x,True,True"}, "yyyy-mm-dd", 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board->StopControl();
    host->Answer("GetSessionInfo", SessionXml("A", c.language));
    AnswerTables(*host, {TableXml("OriginalBusinessUnit", "BUID,ParentBUID,Partition", {"PV,PV,"}),
                         TableXml("RegionalFormats", kRegionalHead, c.rows)});
    board->ResetControl();
    const auto& r = board->Regional();
    EXPECT_EQ(r.DateFormat, c.dateFormat);
    EXPECT_EQ(r.DecimalDigits, c.digits);
    EXPECT_EQ(r.DigitsPerGroup, c.perGroup);
    EXPECT_EQ(r.SpeedInKMS, c.kms);
    EXPECT_EQ(r.DateTimeFormat, r.DateFormat + " " + r.TimeFormat);
  }
  // The thread's number settings are this board's.
  EXPECT_EQ(board->Context().RegionalNumbers().DecimalDigits, 1);
}

TEST_F(MasterDataTest, TranslationTableIsReplacedAndHandedToTheBoards) {
  board->ResetControl();
  EXPECT_EQ(board->Translator()->Phrase("SV-RefreshAll13", "x"), "¡Listo!") << "fixture phrase";
  host->Answer("GetTranslationTable",
               TableXml("TranslationTable", "PhraseCode,PhraseText", {"SV-RefreshAll1,Recibiendo ahora"}));
  board->ResetControl();
  auto table = board->MasterData()->Table(Variant("TranslationTable"));
  EXPECT_EQ(table->Count(), 1);
  EXPECT_EQ(board->Translator()->Phrase("SV-RefreshAll13", "x"), "x");
  EXPECT_EQ(board->GantScheds1().Xlat(), board->Translator());
  EXPECT_EQ(board->PoolScheds1().Xlat(), board->Translator());
  EXPECT_EQ(board->PoolScheds1().MasterData(), board->MasterData());
}

}  // namespace
}  // namespace qor::stavelin::test
