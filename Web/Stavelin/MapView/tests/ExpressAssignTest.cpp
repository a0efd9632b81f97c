#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/frmExpressAssign.h"
#include "testing/QorFixtures.h"

namespace qor::stavelin::test {
namespace {

using ExpressAssignTest = NeighbourTest;

TEST_F(ExpressAssignTest, TheSortedListAnswersTheLoginOfTheEntryChosen) {
  const std::vector<std::shared_ptr<FSR>> techs = {MakeTech(1, "jdoe", "Jane", "Doe"),
                                                   MakeTech(2, "asmith", "Al", "Smith")};
  struct Case {
    const char* name;
    int choose;  // the entry chosen; -1 leaves the first one chosen
    bool ok;
    bool answer;
    std::string login;
  };
  const Case cases[] = {
      {"first preselected", -1, true, true, "asmith"},
      {"lower entry", 1, true, true, "jdoe"},
      {"cancel", 1, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    forms::Driver::OnForm<frmExpressAssign>("frmExpressAssign", [&](frmExpressAssign& f) {
      for (int i = 0; i < f.cmbUsers.ListCount(); ++i) shown.push_back(f.cmbUsers.List(i));
      EXPECT_EQ(f.cmbUsers.ListIndex(), 0);
      if (c.choose >= 0) {
        // The person types the start of the login: the search finds it.
        forms::InputRouter::KeyPress(f, 'j');
        EXPECT_EQ(f.cmbUsers.ListIndex(), c.choose);
      }
      if (c.ok && c.choose < 0) forms::Render(f).WriteToPng(std::string(QOR_OUTPUT) + "/express-assign.png");
      forms::UserInput::Click(c.ok ? f.Command2 : f.Command1);
    });
    std::string login = "unset";
    EXPECT_EQ(frmExpressAssign::GetTechnician(techs, login, nullptr), c.answer);
    EXPECT_EQ(shown, (std::vector<std::string>{"asmith - Smith, Al", "jdoe - Doe, Jane"}));
    EXPECT_EQ(login, c.login);
  }
  // OK on an empty list is a Cancel.
  forms::Driver::OnForm<frmExpressAssign>("frmExpressAssign",
                                          [](frmExpressAssign& f) { forms::UserInput::Click(f.Command2); });
  std::string login;
  EXPECT_FALSE(frmExpressAssign::GetTechnician({}, login, nullptr));
  EXPECT_EQ(login, "");
}

}  // namespace
}  // namespace qor::stavelin::test
