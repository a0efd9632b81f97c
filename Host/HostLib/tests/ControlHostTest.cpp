#include "Host/HostLib/Controls/ControlHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ClassRegistry.h"
#include "Platform/Forms/UserControl.h"
#include "Web/ControlKit/HostRequests.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

// A control that is not the board, made by the registry like any control: a roster that
// asks for profiles (answered from the folder as it stands) and for a clock it reads from a
// field of its own, and reports its steps through a text event.
struct RosterParams {
  std::string Who;
  bool WantTime = false;
  std::string Answer;
  std::string Time;
};
constexpr kit::HostEvent kRosterEvents[] = {
    {3, "GetProfiles", kit::EventArg::Record, {"Answer"}},
    {1, "note", kit::EventArg::Text},
    {4, "GetNothing", kit::EventArg::Record, {"Answer"}},
};
constexpr kit::RecordField<RosterParams> kRosterFields[] = {
    kit::Field<&RosterParams::Who>("Who"), kit::Field<&RosterParams::WantTime>("WantTime"),
    kit::Field<&RosterParams::Answer>("Answer"), kit::Field<&RosterParams::Time>("Time")};
struct RosterRequests {
  using Record = RosterParams;
  static constexpr kit::EventTable Events{kRosterEvents};
  static constexpr kit::RecordTable<RosterParams> Fields{kRosterFields};
};

class Roster : public kit::HostedControl {
 public:
  forms::UserControl& Window() override { return window_; }
  void ResetControl() override {
    requests_.TextOf("note").Raise("starting");
    RosterParams profiles;
    profiles.Who = "kbrandt";
    profiles.WantTime = true;
    requests_.Raise("GetProfiles", profiles);
    answers.push_back(profiles.Answer.substr(0, 13) + "|" + profiles.Time);
    RosterParams nothing;
    requests_.Raise("GetNothing", nothing);
    answers.push_back(nothing.Answer + "|" + nothing.Time);
    started_ = true;
  }
  bool IsStarted() const override { return started_; }
  kit::EventTable HostEvents() const override { return RosterRequests::Events; }
  void ConnectHost(HostHandler handler) override { requests_.ConnectHost(std::move(handler)); }

  static inline std::vector<std::string> answers;  // what each request got: answer|time

 private:
  forms::UserControl window_{"Roster1", "Roster"};
  kit::HostRequests<RosterRequests, bool> requests_{"Roster", [](RosterParams&, const std::string&) { return false; }};
  bool started_ = false;
};

const char* const kRosterId = "{0B0B0B0B-1111-2222-3333-444455556666}";

ControlKind RosterKind() {
  return {"roster", "", "Test.Roster",
          [](const com::Object& o) { return o.As<kit::HostedControl>(); },
          200, 100, "Answer", "WantTime", "Time"};
}

class ControlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::ClassRegistry::Instance().Register(kRosterId, "Test.Roster",
                                            com::ClassFactory::Of<Roster, kit::HostedControl>());
    Roster::answers.clear();
  }
  void TearDown() override { com::ClassRegistry::Instance().Unregister(kRosterId); }
};

// One host serves a control it knows only by its kind: the events are named from the
// control's table (the text event too), the folder's answer goes into the kind's answer
// field, and the current time only to a request that sets the kind's flag.
TEST_F(ControlHostTest, AControlThatIsNotTheBoardIsMadeByNameAndAnswered) {
  ControlHost host(RosterKind(), std::string(QOR_SAMPLES) + "/day");
  host.Control().ResetControl();
  EXPECT_TRUE(host.Control().IsStarted());
  const std::string time = host.Answers().CurrentTime();
  ASSERT_FALSE(time.empty());
  EXPECT_EQ(Roster::answers, (std::vector<std::string>{"<WebProfiles>|" + time, "|"}));
  EXPECT_EQ(host.Log().Text(),
            "1 note (1)\n"
            "    note: starting\n"
            "2 GetProfiles (3)\n"
            "    Who: kbrandt\n"
            "    WantTime: True\n"
            "    answer: GetProfiles.xml, as it stands\n"
            "3 GetNothing (4)\n");
}

// A test answers a request itself through Intercept, by field name; the folder is not asked.
TEST_F(ControlHostTest, InterceptAnswersInsteadOfTheFolder) {
  ControlHost host(RosterKind(), std::string(QOR_FIXTURES) + "/answers");
  host.Intercept = [](const LoggedRequest& request, kit::RequestRecord& record) {
    if (request.Event != "GetProfiles") return false;
    record.SetText("Answer", "mine");
    return true;
  };
  host.Control().ResetControl();
  EXPECT_EQ(Roster::answers, (std::vector<std::string>{"mine|", "|"}));
  EXPECT_EQ(host.Log().Entries().at(1).AnswerFile, "");
}

// The made class must be the kind's control, and the folder a folder.
TEST_F(ControlHostTest, AWrongClassOrFolderIsRefused) {
  ControlKind wrong = RosterKind();
  wrong.Take = [](const com::Object&) { return std::shared_ptr<kit::HostedControl>(); };
  EXPECT_EQ(qor::test::ErrorOf([&] { ControlHost host(wrong, std::string(QOR_FIXTURES) + "/answers"); }), 429);
  EXPECT_EQ(qor::test::ErrorOf([&] { ControlHost host(RosterKind(), std::string(QOR_FIXTURES) + "/none"); }), 76);
}

}  // namespace
}  // namespace qor::host
