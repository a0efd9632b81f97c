#include "Web/ControlKit/HostRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Web/ControlKit/tests/TallyControl.h"
#include "testing/QorTesting.h"

namespace qor::kit::test {
namespace {

// A host of the tally that knows its record by field names only, as a host that loads the
// control from a plug-in does: it logs every event and answers "GetTally" with a reply.
struct FieldNameHost {
  explicit FieldNameHost(TallyControl& tally) {
    tally.Requests.ConnectHost([this](int id, RequestRecord* record, const std::string* text) {
      std::string line = std::to_string(id);
      if (text) line += " " + *text;
      if (record) {
        for (const auto& [name, value] : record->Filled()) line += " " + name + "=" + value;
        if (id == 5) record->SetText("Reply", reply);
      }
      log.push_back(line);
    });
  }
  std::string reply;
  std::vector<std::string> log;
};

// The one call fills nothing itself: the host sees the record as the control filled it,
// answers inside the event, and the control's own rule reads the answer under the location.
TEST(HostRequestsTest, TheTallyAsksItsHostThroughTheOneCall) {
  struct Case {
    const char* reply;
    int count;
  };
  const Case cases[] = {{"42", 42}, {"FAIL server down", -1}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    TallyControl tally;
    FieldNameHost host(tally);
    host.reply = c.reply;
    EXPECT_EQ(tally.Count("open", 3), c.count);
    EXPECT_EQ(host.log, (std::vector<std::string>{"9 counting open", "5 Query=open Limit=3"}));
    EXPECT_EQ(tally.checkedAt, std::vector<std::string>{"Count"});
  }
  // A request without an answer is raised and never checked.
  TallyControl tally;
  FieldNameHost host(tally);
  tally.Put("closed");
  EXPECT_EQ(host.log, std::vector<std::string>{"2 Query=closed Urgent=True"});
  EXPECT_TRUE(tally.checkedAt.empty());
}

// Events are found by id and by name from the table; the text event and unknown ones are no
// request, and connecting to them is error 5. One handler for all is connected in the rows'
// order and told each event's id.
TEST(HostRequestsTest, EventsByIdAndNameFollowTheTable) {
  TallyControl tally;
  auto& requests = tally.Requests;
  ASSERT_NE(requests.Find(5), nullptr);
  EXPECT_EQ(requests.Find(5), requests.Find("GetTally"));
  EXPECT_NE(requests.Find(2), requests.Find(5));
  for (int id : {9, 0, 1, 6}) EXPECT_EQ(requests.Find(id), nullptr) << id;
  EXPECT_EQ(requests.Find("gettally"), nullptr);
  EXPECT_EQ(qor::test::ErrorOf([&] { requests.Connect(9, [](TallyParams&) {}); }), 5);
  EXPECT_EQ(qor::test::ErrorOf([&] { requests.Connect("Nope", [](TallyParams&) {}); }), 5);

  std::vector<std::pair<int, std::string>> seen;
  requests.Connect("PutTally", [&](TallyParams& p) { seen.emplace_back(-2, p.Query); });
  requests.ConnectAll([&](int id, TallyParams* p, const std::string* text) {
    seen.emplace_back(id, p ? p->Query : *text);
  });
  tally.Put("a");
  tally.Count("b", 1);
  const std::vector<std::pair<int, std::string>> expected = {{-2, "a"}, {2, "a"}, {9, "counting b"}, {5, "b"}};
  EXPECT_EQ(seen, expected);
}

// The record by field name: what a host reads and writes, with the errors of a wrong name
// or a number given no number (the field keeps its value).
TEST(HostRequestsTest, AHostReadsAndWritesTheRecordByFieldName) {
  TallyParams params;
  params.Limit = 7;
  RecordOf<TallyParams> record(params, TallyRequests::Fields);
  record.SetText("Reply", "12");
  record.SetText("Urgent", "True");
  record.SetText("Weight", "2.5");
  EXPECT_EQ(params.Reply, "12");
  EXPECT_TRUE(params.Urgent);
  EXPECT_EQ(params.Weight, 2.5);
  EXPECT_EQ(record.Text("Limit"), "7");
  EXPECT_EQ(qor::test::ErrorOf([&] { record.SetText("Limit", "many"); }), 13);
  EXPECT_EQ(params.Limit, 7);
  EXPECT_EQ(qor::test::ErrorOf([&] { record.Text("Nope"); }), 5);
  EXPECT_EQ(qor::test::ErrorOf([&] { record.SetText("reply", "x"); }), 5);
  const std::vector<std::pair<std::string, std::string>> filled = {
      {"Limit", "7"}, {"Urgent", "True"}, {"Weight", "2.5"}, {"Reply", "12"}};
  EXPECT_EQ(record.Filled(), filled);
}

// Bytes go into a Variant field as a byte array (a picture a host hands back); a field of
// another kind or an unknown one takes none.
TEST(HostRequestsTest, AHostHandsBytesBackInAVariantField) {
  TallyParams params;
  RecordOf<TallyParams> record(params, TallyRequests::Fields);
  record.SetBytes("Tag", std::string("\x89P\0N", 4));
  ASSERT_TRUE(params.Tag.IsArray());
  const auto& items = params.Tag.AsArray().Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].VarType(), vbByte);
  EXPECT_EQ(CByte(items[0]), 0x89);
  EXPECT_EQ(CByte(items[2]), 0);
  record.SetBytes("Tag", "");
  EXPECT_TRUE(params.Tag.IsEmpty());
  EXPECT_EQ(qor::test::ErrorOf([&] { record.SetBytes("Reply", "x"); }), 5);
  EXPECT_EQ(qor::test::ErrorOf([&] { record.SetBytes("Nope", "x"); }), 5);
  EXPECT_EQ(params.Reply, "");
}

}  // namespace
}  // namespace qor::kit::test
