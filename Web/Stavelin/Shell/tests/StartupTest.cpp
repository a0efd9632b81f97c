#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Toolbar.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kStartTables =
    "SMS,TimeSlot,UserStatus,Reason,RegionalFormats,BusinessUnit,Role,UserKey1,UserKey2,JobType,JobClass,"
    "RoutingArea,WorkOrderKey1,WorkOrderKey2,Fsr,PaymentCategory,PaymentType,EquipmentType,EquipmentLocation,"
    "ProcessingCode,CommentType,Rate,Package,MCADisallowScreen,MCAFieldEdit,MCADataType,MCAOption,MCAParameter,"
    "MCARule,MCAScreen,Campaign,MCARule,MCARuleInvoke,Reason,MCAField,ReturnReason,IVRCallType,IVRCallStatus,"
    "Material,MaterialCategory,SignalMeasure,SignalRequirement,SignalLocation,MaterialClass,MaterialReturnReason,"
    "MessageImportance";

using StartupTest = BoardTest;

TEST_F(StartupTest, FirstAndSecondResetAskInOrderAndOnlyForWhatIsMissing) {
  board->ResetControl();
  // The start-up's requests, then the accepted selection's full reload.
  EXPECT_EQ(host->Requests(),
            (Names{"GetSessionInfo", "GetMasterData", "GetTranslationTable", "GetProfiles", "GetMasterData",
                   "GetMasterData", "GetUsers", "GetWorkOrders", "GetMasterData", "GetWorkOrders", "GetWorkOrders",
                   "DispatcherSubscription",
                   "SubscribeMessages", "GetWOMResponses"}));
  auto master = host->Of("GetMasterData");
  EXPECT_EQ(master[0].params.BUID, "#");
  // The close-out entry asks for the SMS table at every reset.
  EXPECT_EQ(master[2].params.BUID + " " + master[2].params.TableNames.AsString(), "# SMS");
  // The mail store asks for the distribution lists it lacks.
  EXPECT_EQ(master[3].params.TableNames.AsString(), "MessagingDistributionList");
  EXPECT_EQ(master[0].params.TableNames.AsString(), kStartTables);  // duplicates asked twice
  EXPECT_EQ(master[1].params.BUID, "PV");
  EXPECT_EQ(master[1].params.TableNames.AsString(), "FMConfig");
  auto xlat = host->Of("GetTranslationTable")[0].params;
  EXPECT_EQ(xlat.ApplicationID, "FM");
  EXPECT_EQ(xlat.LanguageID, "EN");
  EXPECT_EQ(host->Of("GetProfiles")[0].params.ProfileName, "Default");
  // Fields the requests do not need stay empty.
  EXPECT_TRUE(host->Of("GetSessionInfo")[0].params.LoginID.empty());
  EXPECT_TRUE(board->IsStarted());
  EXPECT_EQ(board->FullReloads(), 1);  // the accepted selection's full reload
  EXPECT_EQ(board->MousePointer(), 0);

  host->log.clear();
  board->ResetControl();
  EXPECT_EQ(host->Requests(),
            (Names{"GetSessionInfo", "GetTranslationTable", "GetMasterData", "GetUsers", "GetWorkOrders",
                   "GetWorkOrders", "GetWorkOrders", "DispatcherSubscription", "SubscribeMessages",
                   "GetWOMResponses"}));
  EXPECT_EQ(board->FullReloads(), 2);
}

TEST_F(StartupTest, CancelledSelectionWaitsWithOnlyTheToolbar) {
  FakeHost::SelectionAnswer(false);
  board->ResetControl();
  EXPECT_FALSE(board->IsStarted());
  EXPECT_EQ(board->FullReloads(), 0);
  EXPECT_TRUE(board->tbMain().Enabled());
  EXPECT_FALSE(board->GantScheds1().Enabled());
  EXPECT_FALSE(board->stlRefresh().Enabled());
  // Started before: a cancelled reset keeps it started and everything on.
  FakeHost::SelectionAnswer(true);
  board->ResetControl();
  FakeHost::SelectionAnswer(false);
  board->ResetControl();
  EXPECT_TRUE(board->IsStarted());
  EXPECT_TRUE(board->GantScheds1().Enabled());
}

TEST_F(StartupTest, StopThenResetAsksForEverythingAgain) {
  board->ResetControl();
  ASSERT_TRUE(board->ConfigTable());
  board->StopControl();
  EXPECT_FALSE(board->IsStarted());
  EXPECT_EQ(board->MasterData()->Count(), 0);
  EXPECT_EQ(board->Profiles()->Count(), 0);
  EXPECT_FALSE(board->ConfigTable());  // no profile save into the dropped profiles
  EXPECT_FALSE(board->timRefresh()->Enabled());
  EXPECT_FALSE(board->timMsg()->Enabled());
  EXPECT_TRUE(board->tbMain().Enabled());
  EXPECT_FALSE(board->GantScheds1().Enabled());
  board->StopControl();  // twice is as once
  EXPECT_FALSE(board->IsStarted());

  host->log.clear();
  board->ResetControl();
  EXPECT_EQ(host->Requests(),
            (Names{"GetSessionInfo", "GetMasterData", "GetTranslationTable", "GetProfiles", "GetMasterData",
                   "GetMasterData", "GetUsers", "GetWorkOrders", "GetMasterData", "GetWorkOrders", "GetWorkOrders",
                   "DispatcherSubscription",
                   "SubscribeMessages", "GetWOMResponses"}));
  EXPECT_TRUE(board->IsStarted());
}

TEST_F(StartupTest, TeardownUnsubscribesEachTimeItRuns) {
  struct Case {
    std::string privileges;
    std::string userList;
  };
  for (const Case& c : {Case{"A|FMP", "kbrandt,#DISPATCH"}, Case{"A|B", "kbrandt"}}) {
    SCOPED_TRACE(c.privileges);
    auto b = std::make_unique<Stavelin>("Board");
    b->InitNew();
    FakeHost h(*b);
    h.Answer("GetSessionInfo", SessionXml(c.privileges));
    h.Answer("GetMasterData", MasterDataAnswer(Fixture("masterdata.xml")));
    b->ResetControl();
    b->DoCommit();
    b.reset();  // the host's release runs the teardown again
    auto subs = h.Of("SubscribeMessages");
    ASSERT_EQ(subs.size(), 2u);
    for (const auto& s : subs) {
      EXPECT_EQ(s.params.UserList, c.userList);
      EXPECT_EQ(s.params.LoginID, "kbrandt");
      EXPECT_EQ(s.params.OperatorID, "OP-4471");
      EXPECT_EQ(s.params.TechList, "");
      EXPECT_EQ(s.params.Expiration, "");
    }
  }
}

TEST_F(StartupTest, PrivilegesAreWholeCodes) {
  struct Case {
    std::string list;
    bool mail, rulesOff;
  };
  const Case cases[] = {
      {"A|FMP", true, false},     {"A|FMPX", false, false}, {"XFMP|B", false, false},
      {"RULESOFF", false, true},  {"NORULESOFF|FMP", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    host->Answer("GetSessionInfo", SessionXml(c.list));
    board->ResetControl();
    EXPECT_EQ(board->DispatchMail(), c.mail);
    EXPECT_EQ(board->RulesOffAllowed(), c.rulesOff);
    EXPECT_EQ(board->GantScheds1().PrivilegeList(), c.list);
    EXPECT_EQ(board->PoolScheds1().PrivilegeList(), c.list);
  }
}

TEST_F(StartupTest, SessionAnswerIsReadByColumnAndNothingOfAnEarlierSessionSurvives) {
  board->ResetControl();
  EXPECT_EQ(board->LoginID(), "kbrandt");
  EXPECT_EQ(board->UserUID(), 20017);
  EXPECT_EQ(board->OperatorID(), "OP-4471");
  EXPECT_EQ(board->BUIDUnionList(), "PV|PVN");
  EXPECT_EQ(board->Language(), "EN");
  EXPECT_EQ(board->UserBUID(), "PV");

  // Without "EnterpriseID" only the two columns before it are read.
  host->Answer("GetSessionInfo",
               TableXml("SessionInfo", "LoginID,UserUID,OperatorID,Language,PrivilegeList,UserBUID",
                        {"jdoe,7,OP-1,ES,FMP|RULESOFF,PVN"}));
  board->ResetControl();
  EXPECT_EQ(board->LoginID(), "jdoe");
  EXPECT_EQ(board->UserUID(), 7);
  EXPECT_EQ(board->OperatorID(), "");
  EXPECT_EQ(board->Language(), "");
  EXPECT_EQ(board->PrivilegeList(), "");
  EXPECT_FALSE(board->DispatchMail());
  EXPECT_EQ(board->GantScheds1().PrivilegeList(), "");

  // A session given as a document, an error table or no answer counts as none.
  for (std::string answer : {DocXml({SessionXml()}), std::string(""),
                             TableXml("Error", "ErrorNumber,ErrorDescription", {"0,none"})}) {
    host->Answer("GetSessionInfo", SessionXml());
    board->ResetControl();
    ASSERT_EQ(board->LoginID(), "kbrandt");
    host->Answer("GetSessionInfo", answer);
    board->ResetControl();
    EXPECT_EQ(board->LoginID(), "");
    EXPECT_EQ(board->UserUID(), 0);
    EXPECT_EQ(board->PrivilegeList(), "");
    EXPECT_FALSE(board->RulesOffAllowed());
  }
}

TEST_F(StartupTest, AnswersNeverLoadExternalEntities) {
  host->Answer("GetSessionInfo",
               "<!DOCTYPE WebTable [<!ENTITY who SYSTEM \"file:///etc/hostname\"><!ENTITY me \"mallory\">]>"
               "<WebTable><Name>SessionInfo</Name><Head>" +
                   std::string(kSessionHead) +
                   "</Head><Rows><Row>&who;&me;,1,E,O,T,D,N,B,U,P,EN,FMP,1,PV</Row></Rows></WebTable>");
  board->ResetControl();
  // The external entity is never loaded (the text's own internal one is its own business).
  EXPECT_EQ(board->LoginID(), "mallory");
}

TEST_F(StartupTest, ManualRefreshPeriodAndRequestTimeoutFromTheSettingsTable) {
  struct Case {
    std::string rows;
    int64_t interval;
    int32_t timeout;
  };
  const Case cases[] = {
      {"", 10000, 15},
      {"<Row>ManualRefreshPeriod,30</Row>", 30000, 15},
      {"<Row>RequestTimeout,40</Row>", 10000, 40},
      {"<Row>ManualRefreshPeriod,2.5</Row><Row>RequestTimeout,40</Row>", 2000, 40},  // half to even
      {"<Row>ManualRefreshPeriod,x</Row><Row>RequestTimeout,40</Row>", 10000, 15},
      {"<Row>ManualRefreshPeriod,3000000</Row>", 10000, 15},  // beyond 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    board->StopControl();  // the settings table is asked for again
    AnswerAll(c.rows);
    board->ResetControl();
    EXPECT_EQ(board->timResponse()->Interval(), c.interval);
    EXPECT_EQ(board->RequestTimeout(), c.timeout);
    EXPECT_EQ(board->MousePointer(), 0);  // also after a bad value
  }
}

TEST_F(StartupTest, F5RunsTheQuickReloadWhateverTheShiftKeys) {
  board->ResetControl();
  for (int shift : {0, 1, 2}) board->UserControl_KeyDown(116, static_cast<int16_t>(shift));
  board->UserControl_KeyDown(117, 0);
  EXPECT_EQ(board->QuickReloads(), 3);
  EXPECT_EQ(board->FullReloads(), 1);
  // Through the window's key routing too.
  int key = 116;
  board->KeyDown.Raise(key, 0);
  EXPECT_EQ(board->QuickReloads(), 4);
}

TEST_F(StartupTest, MissingBusinessUnitTableEndsTheReset) {
  host->Answer("GetMasterData", [](const SVParams&) {
    return DocXml({TableXml("UserStatus", "UserStatus", {"AVL"})});
  });
  board->ResetControl();
  EXPECT_EQ(host->Requests(), (Names{"GetSessionInfo", "GetMasterData"}));
  EXPECT_FALSE(board->IsStarted());
}

TEST_F(StartupTest, TwoBoardsKeepTheirOwnSession) {
  board->ResetControl();
  Stavelin second("Stavelin2");
  second.InitNew();
  FakeHost other(second);
  other.Answer("GetSessionInfo", SessionXml("A", "ES", "mruiz"));
  other.Answer("GetMasterData", MasterDataAnswer(Fixture("masterdata.xml")));
  second.ResetControl();
  EXPECT_EQ(board->LoginID(), "kbrandt");
  EXPECT_EQ(board->Language(), "EN");
  EXPECT_EQ(second.LoginID(), "mruiz");
  EXPECT_EQ(second.Language(), "ES");
  EXPECT_EQ(board->Regional().DateFormat, "m/d/yyyy");
  EXPECT_EQ(second.Regional().DateFormat, "dd/mm/yyyy");
}

}  // namespace
}  // namespace qor::stavelin::test
