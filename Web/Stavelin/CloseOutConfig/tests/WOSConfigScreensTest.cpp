/*
 * Checks how a run turns screen set-up rows, field definitions, edit rows and options of the
 * master data into the screens and fields of a close-out. A test either closes the order with the
 * tables as they stand, or calls Prepare, edits rows and then calls Run, since the run reads them.
 * Results are read from ScreenList() and MasterFieldList(), often as joined names so that order
 * counts too. The master fields are kept per key and outlive a close-out. A test that runs with
 * several versions of the master data therefore passes a new key each time, and other tests check
 * that one close-out's changes do not leak into the next.
 */
#include <gtest/gtest.h>

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"

namespace qor::stavelin::test {
namespace {

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class WOSConfigScreensTest : public ConfigTest {};

// WO-0003: business unit PVN, an installation (INS) of class RES.
TEST_F(WOSConfigScreensTest, ScreensByKindWeightAndStableOrder) {
  struct Case {
    const char* kind;
    const char* screens;
    const char* statusFields;  // the fields of "WorkOrderStatus"
  };
  // An empty kind filters least: it has both EventTimes and NDXOEventTimes, but no reason list on
  // WorkOrderStatus. The other kinds each drop screens, as "ND" drops the payment, equipment,
  // material and task screens.
  const Case cases[] = {
      // "soon" sorts as 0, "6.5" as 6 (halves to even); equal orders keep the set-up's order.
      {"CP",
       "PaymentsList,JobDetail,JobSubscriber,EventTimes,EquipmentList,EquipmentAdd,EquipmentEdit,EquipmentDelete,"
       "MaterialList,MaterialAdd,CommentsList,CommentsAdd,TasksList,WorkOrderStatus,Survey",
       "CompleteReasonList"},
      {"XO",
       "WorkOrderStatus,NDXOEventTimes,JobDetail,JobSubscriber,EquipmentList,EquipmentAdd,EquipmentEdit,"
       "EquipmentDelete,CommentsList,CommentsAdd,Survey",
       "CancelReasonList"},
      {"ND", "WorkOrderStatus,NDXOEventTimes,JobDetail,JobSubscriber,CommentsList,CommentsAdd,Survey",
       "NotDoneReasonList"},
      {"",
       "WorkOrderStatus,NDXOEventTimes,PaymentsList,JobDetail,JobSubscriber,EventTimes,EquipmentList,EquipmentAdd,"
       "EquipmentEdit,EquipmentDelete,MaterialList,MaterialAdd,CommentsList,CommentsAdd,TasksList,Survey",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(Close("700003", c.kind));
    EXPECT_EQ(Screens(), c.screens);
    // The code is passed in lower case on purpose, as the lookup must ignore case.
    EXPECT_EQ(Names(*config->ScreenList().item(Variant("workorderstatus"))->fields()), c.statusFields);
    const bool complete = std::string(c.kind) == "CP";
    // Only a complete lets the two job screens be edited; a cancel, a not-done and an empty kind
    // all make them read-only.
    EXPECT_EQ(config->ScreenList().item(Variant("JobDetail"))->ReadOnly(), !complete);
    EXPECT_EQ(config->ScreenList().item(Variant("JobSubscriber"))->ReadOnly(), !complete);
    // The order of this screen depends on the kind: 9 puts it behind the lists in a complete, and
    // -2 puts it first in the other cases.
    EXPECT_EQ(config->ScreenList().item(Variant("WorkOrderStatus"))->order(), complete ? 9 : -2);
    // Taking the screen at the last position proves that Survey ends the list. Its own order is 1,
    // so it is not sorted in among the others.
    const auto survey = config->ScreenList().item(Variant(config->ScreenList().Count()));
    EXPECT_EQ(survey->Name(), "Survey");
    EXPECT_EQ(survey->Title(), "Survey");
    EXPECT_EQ(Names(*survey->fields()), "SurveyName,SurveyText,SurveyValue,SurveyExpectedValues");
  }
}

TEST_F(WOSConfigScreensTest, AScreensSetUpRowGivesItsPropertiesAndFields) {
  ASSERT_TRUE(Close("700003", "CP"));
  struct Case {
    const char* code;
    bool readOnly;
    int32_t category;
    bool useOutlet;
    // In the rows below, type 1 goes with the two job screens, 2 with the lists and the survey,
    // and 3 with the add and edit screens.
    int32_t order, type;
    const char* keyFields;
    const char* fields;
  };
  const Case cases[] = {
      {"JobDetail", false, 1, false, 1, 1, "", "AccountID,CustLastName,StreetAddress,CampaignList"},
      {"JobSubscriber", false, 1, false, 2, 1, "", "CustLastName,ContactPhone"},  // "7" names no field
      // The unit's row (weight 4) wins over the general one; "-1" reads as read-only; the
      // return reason is added.
      {"EquipmentEdit", true, 2, true, 4, 3, "", "EquipmentID,EquipmentType,Location,EquipReturnReason"},
      {"EquipmentList", false, 2, true, 4, 2, "OutletNum;EquipmentID", "EquipmentID,EquipmentType,OutletList,Location"},
      // The job type's row (weight 2) wins over the job class's (1).
      {"MaterialList", false, 3, true, 5, 2, "MaterialCode", "MaterialCode,MaterialQty"},
      {"PaymentsList", false, 4, false, 0, 2, "", "PaymentType,PaymentAmount,PaymentCardNumber"},
      {"CommentsList", false, 6, false, 6, 2, "", "CommentType,CommentText"},
      {"CommentsAdd", false, 6, false, 6, 3, "", "CommentType,CommentText"},  // equal weights: the first row
      // Code lists go per outlet as the option "UseOutlet" says (its first row: on).
      {"TasksList", false, 12, true, 7, 2, "", "TaskList,TASK_SUMMARY"},
      {"Survey", false, 0, false, 1, 2, "", "SurveyName,SurveyText,SurveyValue,SurveyExpectedValues"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The code is looked up in capitals, while Name must still give the spelling of the set-up
    // row.
    const auto screen = config->ScreenList().item(Variant(UCase(c.code)));
    // For an unknown code item returns null and does not throw, so the test must stop here before
    // it uses the pointer.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), c.code);
    EXPECT_EQ(screen->ReadOnly(), c.readOnly);
    EXPECT_EQ(screen->Category(), c.category);
    EXPECT_EQ(screen->UseOutlet(), c.useOutlet);
    EXPECT_EQ(screen->order(), c.order);
    EXPECT_EQ(screen->ScreenType(), c.type);
    EXPECT_EQ(Join(screen->KeyFields(), ";"), c.keyFields);
    EXPECT_EQ(Names(*screen->fields()), c.fields);
  }
  EXPECT_EQ(config->ScreenList().item(Variant("EquipmentList"))->Title(), "Equipment");
  EXPECT_EQ(Names(*config->ScreenList().item(Variant("JobDetail"))->InfoFields()), "JobInfo");
  // A text of digits is a code to item but a position to Exists.
  EXPECT_EQ(config->ScreenList().item(Variant("1")), nullptr);
  EXPECT_TRUE(config->ScreenList().Exists(Variant(" 1 ")));
  // A number is a position: PaymentsList has order 0 and comes first, so JobDetail with order 1 is
  // second.
  EXPECT_EQ(config->ScreenList().item(Variant(2))->Name(), "JobDetail");
  EXPECT_FALSE(config->ScreenList().Exists(Variant("MobileOnly")));
  EXPECT_FALSE(config->ScreenList().Exists(Variant("NoStatus")));
}

TEST_F(WOSConfigScreensTest, AnSMSErrorIsShownOnTheJobDetailOnce) {
  // The pass without an error comes first and both use the same key. The second pass therefore
  // also shows that fields kept from the first do not hide the new one.
  for (const char* error : {"", "Billing rejected the order"}) {
    Prepare("700003");
    order->Row(1)->SetField(Variant("SMSError"), error);
    ASSERT_TRUE(Run("CP"));
    // The extra field must come after those of the set-up, and just once.
    EXPECT_EQ(Names(*config->ScreenList().item(Variant("JobDetail"))->fields()),
              *error ? "AccountID,CustLastName,StreetAddress,CampaignList,SMSError"
                     : "AccountID,CustLastName,StreetAddress,CampaignList")
        << error;
  }
}

TEST_F(WOSConfigScreensTest, ACancelLeavesTheReturnReasonRequiredForTheNextCloseOut) {
  ASSERT_TRUE(Close("700003", "XO"));
  // Held by value, so the pointer can still be compared after the second close-out below.
  const auto cached = config->MasterFieldList()->item(Variant("EquipReturnReason"));
  const auto& screens = config->ScreenList();
  const auto onEdit = screens.item(Variant("EquipmentEdit"))->fields()->item(Variant("EquipReturnReason"));
  const auto onDelete = screens.item(Variant("EquipmentDelete"))->fields()->item(Variant("EquipReturnReason"));
  // The close-out relaxes Required on a copy of its own, which the edit and delete screens share.
  // The cached field must stay required, because later close-outs with the same key start from it.
  EXPECT_FALSE(onEdit->Required());
  EXPECT_EQ(onEdit, onDelete);  // one view of the field in the close-out
  EXPECT_TRUE(cached->Required());

  ASSERT_TRUE(Close("700003", "CP"));
  // The next close-out must find the same cached object, still required, and relax its own view
  // once more. If the cancel had changed the cached field itself, the check on Required after it
  // would fail.
  EXPECT_EQ(config->MasterFieldList()->item(Variant("EquipReturnReason")), cached);
  EXPECT_TRUE(cached->Required());
  EXPECT_FALSE(config->ScreenList().item(Variant("EquipmentDelete"))->fields()->item(Variant("EquipReturnReason"))->Required());
  // The other fields are the cached objects themselves.
  EXPECT_EQ(config->ScreenList().item(Variant("EquipmentList"))->fields()->item(Variant("Location")),
            config->MasterFieldList()->item(Variant("Location")));
}

TEST_F(WOSConfigScreensTest, AnotherKeysFieldsNeverTakeTheLastCloseOutsCopies) {
  // This cancel leaves behind a relaxed copy of EquipReturnReason, which the run below must not
  // pick up.
  ASSERT_TRUE(Close("700003", "XO"));
  const auto copy = config->ScreenList().item(Variant("EquipmentDelete"))->fields()->item(Variant("EquipReturnReason"));
  Prepare("700003");
  auto fields = master->Table(Variant("MCAField"));
  for (int32_t i = 1; i <= fields->Count(); ++i) {
    if (fields->Row(i)->Field(Variant("Code")) == "JobInfo") {
      // A definition is a list of name=value parts split by "|". This one makes JobInfo show
      // EquipReturnReason, so that the information field has to find a field of which the last
      // close-out made a copy.
      fields->Row(i)->SetField(Variant("Definition1"), "Application=FM|Display=EquipReturnReason|Category=Info");
    }
  }
  // The new key forces the fields to be built again from the changed table.
  ASSERT_TRUE(Run("ND", "PVN-2"));
  const auto shown = config->MasterFieldList()->item(Variant("JobInfo"))->InfoFieldList()->item(Variant(1));
  EXPECT_NE(shown, copy);
  // The information field must point to the field built for its own key. With the old copy it
  // would show a field of another unit that is no longer required.
  EXPECT_EQ(shown, config->MasterFieldList()->item(Variant("EquipReturnReason")));
  EXPECT_TRUE(shown->Required());
}

TEST_F(WOSConfigScreensTest, FieldsFromTheirDefinitionsEditRowsAndOptions) {
  ASSERT_TRUE(Close("700003", "CP"));
  const WOSFieldList& fields = *config->MasterFieldList();
  struct Case {
    const char* code;
    int32_t category, dataType, length, maxLength;
    bool editable, required;
    const char* dbTable;
    const char* dbField;
  };
  // Required and Editable do not depend on each other: EquipmentType is required but cannot be
  // edited, and ContactPhone is the reverse. Length and MaxLength are equal except for
  // CommentText, with 60 and 255.
  const Case cases[] = {
      {"AccountID", 0, 0, 12, 12, false, false, "WO", "AccountID"},    // the first row of the code
      {"CustLastName", 0, 0, 20, 20, false, false, "WO", "CustLastName"},
      {"StreetAddress", 0, 0, 30, 30, false, false, "location", "Street"},  // names converted exactly
      {"EquipmentID", 0, 3, 25, 25, true, true, "Equipment", "EquipmentID"},  // edit code with blanks
      {"EquipmentType", 1, 0, 12, 12, false, true, "Equipment", "EquipmentType"},  // "combo"
      {"Location", 1, 0, 12, 12, false, true, "Equipment", "Location"},          // "EquipLocReqd"
      {"EquipReturnReasonList", 1, 0, 0, 0, false, false, "Equipment", "EquipReturnReasonList"},
      {"CampaignList", 1, 0, 0, 0, false, false, "WO", "CampaignCode"},  // "CampaignReqd" is "Y": off
      {"PaymentAmount", 0, 1, 10, 10, true, true, "Payments", "PaymentAmount"},
      {"PaymentCardNumber", 0, 3, 19, 19, true, true, "Payments", "PaymentCardNumber"},  // unknown word
      {"MaterialQty", 0, 6, 5, 5, true, true, "Material", "MaterialQty"},
      {"ContactPhone", 0, 2, 14, 14, true, false, "WO", "ContactPhone"},  // "FMX" holds "FM"
      {"CommentText", 5, 3, 60, 255, true, true, "Comments", "CommentText"},  // the first edit row
      {"ActSTDateTime", 4, 0, 0, 0, false, true, "WO", "ActSTDateTime"},
      {"TaskList", 6, 0, 0, 0, false, false, "Tasks", "TaskList"},
      {"TASK_SUMMARY", 0, 0, 40, 40, false, false, "Tasks", "Code:Description"},
      {"JobInfo", 2, 0, 0, 0, false, false, "", "JobInfo"},
      {"SMSError", 0, 0, 80, 80, false, false, "WO", "SMSError"},  // its edit row is not read
      {"SurveyValue", 1, 0, 30, 30, false, true, "Survey", "SurveyValue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(fields.Exists(std::string(c.code)));
    const auto& f = fields.item(Variant(c.code));
    EXPECT_EQ(f->Category(), c.category);
    EXPECT_EQ(f->DataType(), c.dataType);
    EXPECT_EQ(f->Length(), c.length);
    EXPECT_EQ(f->MaxLength(), c.maxLength);
    EXPECT_EQ(f->Editable(), c.editable);
    EXPECT_EQ(f->Required(), c.required);
    EXPECT_EQ(f->DBTable(), c.dbTable);
    EXPECT_EQ(f->DBField(), c.dbField);
  }
  for (const char* absent : {"MobileRef", "NoCategory", "Nope"}) EXPECT_FALSE(fields.Exists(std::string(absent))) << absent;
  EXPECT_EQ(fields.item(Variant("AccountID"))->Label(), "Account");
  EXPECT_EQ(fields.item(Variant("CustLastName"))->Label(), "CustLastName");
  // An amount takes digits and a point. A field whose type word is unknown has no list of allowed
  // characters, so its text is empty.
  EXPECT_EQ(fields.item(Variant("PaymentAmount"))->AllowedValue(), "0123456789.");
  EXPECT_EQ(fields.item(Variant("PaymentCardNumber"))->AllowedValue(), "");
  const auto& type = fields.item(Variant("EquipmentType"));
  EXPECT_EQ(Join(*type->DisplayFields(), ";"), "EquipType;Description");
  EXPECT_EQ(Join(*type->DBDisplayFields(), ";"), "EquipmentType");
  EXPECT_EQ(Join(*fields.item(Variant("Location"))->DisplayFields(), ";"), "Code;Description");
  // A field without display fields has no value here at all, which is not the same as an empty
  // list; check has_value before reading it.
  EXPECT_FALSE(fields.item(Variant("EquipReturnReason"))->DisplayFields().has_value());
  const auto& outlet = fields.item(Variant("OutletList"));
  EXPECT_TRUE(outlet->IsOutletList());
  EXPECT_FALSE(outlet->OutletZero());  // " 1" is not "1"
  EXPECT_EQ(outlet->MaxOutlet(), 6);
  EXPECT_EQ(outlet->MaxEquipCount(), 4);
  // An information field shows fields defined after it; unknown names are passed over.
  EXPECT_EQ(Names(*fields.item(Variant("JobInfo"))->InfoFieldList()), "AccountID,ContactPhone");
  EXPECT_EQ(fields.item(Variant("SurveyExpectedValues"))->WhereClause(), "Survey:SurveyName");
  EXPECT_EQ(fields.item(Variant(1))->Name(), "AccountID");
  // As in the rule list, a text of digits is a code for item and a position for Exists. Here an
  // unknown code throws, whereas the screen list returns null.
  EXPECT_THROW(fields.item(Variant("1")), Error);
  EXPECT_TRUE(fields.Exists(Variant("1")));
}

TEST_F(WOSConfigScreensTest, OnlyTheText0MakesAScreenEditable) {
  struct Case {
    const char* readOnly;
    bool expected;
  };
  // The value is compared as text, not as a number: " 0" would read as zero, but its blank makes
  // the screen read-only, and so does an empty value.
  const Case cases[] = {{"0", false}, {"", true}, {"1", true}, {"-1", true}, {" 0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.readOnly + "\"");
    Prepare("700003");
    auto setup = master->Table(Variant("MCAScreenSetup"));
    for (int32_t i = 1; i <= setup->Count(); ++i) {
      // Each CommentsList row is changed, so the result does not depend on which of them wins by
      // weight.
      if (setup->Row(i)->Field(Variant("MCAScreen")) == "CommentsList") setup->Row(i)->SetField(Variant("ReadOnly"), c.readOnly);
    }
    // The value becomes part of the key, giving "PVN", "PVN0", "PVN1" and so on, so no case shares
    // its key with another.
    ASSERT_TRUE(Run("CP", std::string("PVN") + c.readOnly));
    EXPECT_EQ(config->ScreenList().item(Variant("CommentsList"))->ReadOnly(), c.expected);
  }
}

TEST_F(WOSConfigScreensTest, WithoutSetUpRowsOnlyTheSurveyScreenIsThere) {
  Prepare("700003");
  auto setup = master->Table(Variant("MCAScreenSetup"));
  while (setup->Count() > 0) setup->RemoveRow(1);
  ASSERT_TRUE(Run("CP"));
  // The survey screen does not come from the set-up table, so it is there even when that table is
  // empty, with the default properties checked below.
  EXPECT_EQ(Screens(), "Survey");
  const auto survey = config->ScreenList().item(Variant(1));
  EXPECT_EQ(survey->Category(), 0);
  EXPECT_FALSE(survey->UseOutlet());
  EXPECT_FALSE(survey->ReadOnly());
  EXPECT_EQ(survey->InfoFields()->Count(), 0);
  // Its activity alone: the survey rule, none of the event times.
  EXPECT_EQ(Rules(), "Survey/Q1:8,Survey/Q9:8");
}

TEST_F(WOSConfigScreensTest, TheCampaignAndCommentOptionsDecideTheirFields) {
  struct Case {
    const char* campaignReqd;  // "Enabled" of the option
    bool campaigns;            // the master table "Campaign" keeps its rows
    const char* allowCommentEmpty;
    bool campaignList, campaignRequired, commentRequired;
  };
  // The first case has campaigns and needs none, so the list is there but optional. The second has
  // no campaigns and needs none, so the field is dropped. The third needs one, so the list stays,
  // required, even with no rows. For comments only "1" lifts the requirement here; "0" and an
  // empty value keep it.
  const Case cases[] = {
      {"0", true, "0", true, false, true},
      {"0", false, "1", false, false, false},
      {"1", false, "", true, true, true},
  };
  int32_t run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(run);
    Prepare("700003");
    auto options = master->Table(Variant("MCAOption"));
    options->AddRow(Variant(std::string("CampaignReqd,,") + c.campaignReqd + ",PVN"));
    options->AddRow(Variant(std::string("AllowCommentEmpty,,") + c.allowCommentEmpty + ",PVN"));
    // The existing campaign option is removed so that the row added above decides. The loop runs
    // backwards because removing a row moves the later ones up, and a forward loop would skip the
    // next row.
    for (int32_t i = options->Count(); i >= 1; --i) {
      if (options->Row(i)->Field(Variant("Description")) == "Campaign required") options->RemoveRow(i);
    }
    auto campaigns = master->Table(Variant("Campaign"));
    while (!c.campaigns && campaigns->Count() > 0) campaigns->RemoveRow(1);
    ASSERT_TRUE(Run("CP", "PVN-" + std::to_string(run++)));
    const WOSFieldList& fields = *config->MasterFieldList();
    // Must stop the test on a mismatch, because item throws for a code that the field list does
    // not have.
    ASSERT_EQ(fields.Exists(std::string("CampaignList")), c.campaignList);
    if (c.campaignList) {
      EXPECT_EQ(fields.item(Variant("CampaignList"))->Required(), c.campaignRequired);
    }
    EXPECT_EQ(fields.item(Variant("CommentText"))->Required(), c.commentRequired);
  }
}

TEST_F(WOSConfigScreensTest, ReasonListsNeedReasonsOfTheKind) {
  Prepare("700003");
  // Without a complete reason the complete list is dropped; with the reasons table gone all are.
  auto reasons = master->Table(Variant("Reason"));
  for (int32_t i = reasons->Count(); i >= 1; --i) {
    if (reasons->Row(i)->Field(Variant("JobStatus")) == "CP") reasons->RemoveRow(i);
  }
  ASSERT_TRUE(Run("CP"));
  EXPECT_EQ(Names(*config->ScreenList().item(Variant("WorkOrderStatus"))->fields()), "");
  // The same tables serve a second kind: only the "CP" reasons were removed, so the not-done list
  // still has its reasons and stays on the screen.
  ASSERT_TRUE(Run("ND"));
  EXPECT_EQ(Names(*config->ScreenList().item(Variant("WorkOrderStatus"))->fields()), "NotDoneReasonList");
}

}  // namespace
}  // namespace qor::stavelin::test
