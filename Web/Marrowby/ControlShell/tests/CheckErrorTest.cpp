// The answer check over every shape of answer: the result, the report shown and the number
// kept.
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"

#include "Framework/QorWebData/QorWebProfiles.h"

namespace qor::marrowby::test {
namespace {

struct Case {
  const char* name;
  std::string answer;
  bool result;
  const char* shownNumber;  // nullptr: no report
  const char* shownText;
  int32_t lastError;  // after the check, from 7 before it
};

const std::string kError = ErrorXml("-1", "Session gone");
const std::string kDoc = "<WebData>" + kError + "</WebData>";

class CheckErrorTest : public CalendarTest {};

TEST_F(CheckErrorTest, EveryAnswerShape) {
  const Case cases[] = {
      {"empty", "", false, nullptr, nullptr, 7},
      {"bare error table", kError, true, "-1", "Session gone", -1},
      {"error numbered 0", ErrorXml("0", "fine"), true, nullptr, nullptr, 7},
      {"table named Errors", TableXml("Errors", "ErrorNumber,ErrorDescription", {"5,x"}), false, nullptr, nullptr, 7},
      {"table named error", TableXml("error", "ErrorNumber,ErrorDescription", {"5,x"}), false, nullptr, nullptr, 7},
      {"document", kDoc, true, "-1", "Session gone", -1},
      {"profiles with a broken profile part", "<WebProfiles><Broken>" + kDoc + "</WebProfiles>", true, "-1",
       "Session gone", -1},
      {"not web data", "<html>nope</html>", false, nullptr, nullptr, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    // The number kept from an earlier report stays unless a numbered one replaces it.
    Variant seed(ErrorXml("7", "earlier"));
    calendar->CheckError(seed, "Seed");
    shown.clear();
    Variant data(c.answer);
    EXPECT_EQ(calendar->CheckError(data, "GetConfig"), c.result);
    if (c.shownNumber) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].number, c.shownNumber);
      EXPECT_EQ(shown[0].text, c.shownText);
      EXPECT_EQ(shown[0].location, "GetConfig");
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(calendar->LastErrorNumber(), c.lastError);
  }
}

// A document's "MDMErrorResponse" wins over its "Error" table and leaves the answer usable:
// number before the first comma, the rest the description; no comma gives 0 and the whole.
TEST_F(CheckErrorTest, MasterDataErrorResponseIsShownAndUsable) {
  for (const auto& [row, number, text] : {std::tuple{"12,Locked, by ann", "12", "Locked, by ann"},
                                          std::tuple{"Nothing to say", "0", "Nothing to say"}}) {
    shown.clear();
    auto doc = std::make_shared<QorWebData>();
    doc->LoadXMLString("<WebData>" + kError + "</WebData>");
    auto mdm = doc->AddTable("MDMErrorResponse", "Number,Text");
    mdm->AddRowQuick(std::string(row));
    Variant data(std::static_pointer_cast<Object>(doc));
    EXPECT_FALSE(calendar->CheckError(data, "PutMasterData"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, number);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(calendar->LastErrorNumber(), 0);
  }
}

// Objects: a table, profiles (the first profile's "Error"), anything else finds none.
TEST_F(CheckErrorTest, ObjectAnswers) {
  auto table = std::make_shared<QorWebTable>();
  table->LoadXMLString(ErrorXml("-3", "t"));
  Variant asTable(std::static_pointer_cast<Object>(table));
  EXPECT_TRUE(calendar->CheckError(asTable, "TimeOut"));
  auto profiles = std::make_shared<QorWebProfiles>();
  profiles->LoadXMLString("<WebProfiles><WebProfile><ProfileID>Default</ProfileID>" + kDoc +
                          "</WebProfile></WebProfiles>");
  Variant asProfiles(std::static_pointer_cast<Object>(profiles));
  EXPECT_TRUE(calendar->CheckError(asProfiles, "GetConfig"));
  Variant number(int32_t{5});
  EXPECT_FALSE(calendar->CheckError(number, "GetConfig"));
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace qor::marrowby::test
