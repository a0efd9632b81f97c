// The client-side member filter: the technicians kept for each business-unit, role and key
// filter (values named twice counting once), and the stored filters decoded from the profile.
#include "Framework/QorWebData/QorWebRow.h"
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

namespace qor::marrowby::test {
namespace {

class ClientFilterTest : public GridTest {
 protected:
  void SetUp() override {
    // UserRow gives every technician the keys K1 and K2; t5 has others.
    std::string other = UserRow("T5", "ROOT", "t5", "Eva", "Five", "LEAD");
    other.replace(other.find(",K1,K2,"), 7, ",X1,X2,");
    Data({{"User", {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH"), UserRow("T4", "ROOT", "t4", "Al", "Four", "LEAD"),
                    other}}});
    Start();
  }
};

TEST_F(ClientFilterTest, TheTechniciansKeptByEachFilter) {
  struct Case {
    const char *units, *role, *key1, *key2;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"ROOT|MID", "", "", "", {"t1", "t3", "t4", "t5"}},
      {"MID", "", "", "", {"t1", "t3"}},
      {"", "TECH", "", "", {}},  // no unit keeps no technician
      {"ROOT|MID", "LEAD", "", "", {"t4", "t5"}},
      {"ROOT|MID|MID", "LEAD|LEAD|TECH", "", "", {"t1", "t3", "t4", "t5"}},
      {"ROOT|MID", "", "X1", "", {"t5"}},
      {"ROOT|MID", "LEAD", "K1|X1", "K2", {"t4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + c.role + " " + c.key1 + " " + c.key2);
    controller->BUIDListFilter() = c.units;
    controller->RoleFilter() = c.role;
    controller->Key1Filter() = c.key1;
    controller->Key2Filter() = c.key2;
    grid.CheckClientFiltering();
    grid.RefreshControl(false);
    EXPECT_EQ(Listed(), c.rows);
  }
}

TEST_F(ClientFilterTest, StoredFiltersAreDecodedFromTheProfile) {
  struct Case {
    const char* stored;
    const char* role;
  };
  const Case cases[] = {{"0|LEAD|TECH", ""}, {"1|LEAD|TECH", "LEAD|TECH"}, {"LEAD", ""}, {"", ""}, {"1|", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    profile = std::make_shared<QorWebData>();
    auto table = profile->AddTable("RWFilter", "Role,Key1");
    table->AddRow(Variant(std::string(c.stored) + ",1|K1"));
    globals.ClientFilterApplied = true;
    controller.reset();
    Start();
    EXPECT_EQ(controller->RoleFilter(), c.role);
    EXPECT_EQ(controller->Key1Filter(), "K1");
  }
}

}  // namespace
}  // namespace qor::marrowby::test
