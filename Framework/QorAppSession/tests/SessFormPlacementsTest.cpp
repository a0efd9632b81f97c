#include "Framework/QorAppSession/SessFormPlacements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorAppSession/tests/DialogTesting.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "testing/QorTesting.h"

namespace qor::test {
namespace {

class SessFormPlacementsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    profile = std::make_shared<QorWebProfile>();
    profile->InitializeNew("Default");
  }
  std::shared_ptr<QorWebTable> Table() { return profile->WebData()->Table(Variant("qorasForms")); }
  // The row of a window, by its fields in the table's column order.
  std::vector<std::string> RowOf(int index) {
    std::vector<std::string> fields;
    const std::shared_ptr<QorWebRow> row = Table()->Row(index);
    for (int c = 1; c <= Table()->ColumnCount(); ++c) fields.push_back(row->Field(Variant(c)));
    return fields;
  }
  std::vector<double> Place(const forms::Form& f) { return {f.Left(), f.Top(), f.Width(), f.Height()}; }

  std::shared_ptr<QorWebProfile> profile;
  int updates = 0;
  SessFormPlacements::UpdateProfiles update = [this] { ++updates; };
};

TEST_F(SessFormPlacementsTest, WithoutACurrentProfileNothingHappens) {
  forms::Form f("frmMain");
  f.Move(1500, 1500, 6000, 4500);
  SessFormPlacements::SaveFormInfo(nullptr, f, update);
  SessFormPlacements::LoadFormInfo(nullptr, f, update);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(Place(f), (std::vector<double>{1500, 1500, 6000, 4500}));
}

TEST_F(SessFormPlacementsTest, SavingWritesOneRowPerWindowAndSendsTheProfiles) {
  forms::Form f("frmMain");
  f.Move(1500, 3000, 6000, 4500);  // 100, 200, 400 x 300 pixels
  f.SetWindowState(forms::vbMaximized);
  SessFormPlacements::SaveFormInfo(profile, f, update);
  EXPECT_EQ(updates, 2);  // once for the new row and table, once for the save
  ASSERT_TRUE(profile->WebData()->Exists("qorasForms"));
  std::vector<std::string> columns;
  for (int c = 1; c <= Table()->ColumnCount(); ++c) columns.push_back(Table()->ColumnName(c));
  EXPECT_EQ(columns, (std::vector<std::string>{"FormName", "Flags", "MaxPosX", "MaxPosY", "MinPosX", "MinPosY",
                                               "NormPosTop", "NormPosBottom", "NormPosLeft", "NormPosRight",
                                               "ShowState"}));
  EXPECT_EQ(RowOf(1), (std::vector<std::string>{"frmMain", "0", "-1", "-1", "-1", "-1", "200", "500", "100", "500",
                                                "3"}));
  f.SetWindowState(forms::vbNormal);
  f.Move(0, 0, 3000, 3000);
  SessFormPlacements::SaveFormInfo(profile, f, update);
  EXPECT_EQ(updates, 3);  // the row existed: once
  EXPECT_EQ(Table()->Count(), 1);
  EXPECT_EQ(RowOf(1), (std::vector<std::string>{"frmMain", "0", "-1", "-1", "-1", "-1", "0", "200", "0", "200", "1"}));
}

TEST_F(SessFormPlacementsTest, APlacementComesBackOnTheWindowOfTheSameName) {
  {
    forms::Form f("frmMain");
    f.Move(1500, 3000, 6000, 4500);
    f.SetWindowState(forms::vbMaximized);
    SessFormPlacements::SaveFormInfo(profile, f, update);
  }
  forms::Form again("frmMain");  // another window of the same name shares the row
  again.Move(0, 0, 3000, 3000);
  updates = 0;
  SessFormPlacements::LoadFormInfo(profile, again, update);
  EXPECT_EQ(updates, 0);  // the row was there: nothing sent
  EXPECT_EQ(again.WindowState(), forms::vbMaximized);
  again.SetWindowState(forms::vbNormal);
  EXPECT_EQ(Place(again), (std::vector<double>{1500, 3000, 6000, 4500}));
}

TEST_F(SessFormPlacementsTest, AWindowNeverSavedStaysWhereItIsAndGetsAnEmptyRow) {
  forms::Form f("frmList");
  f.Move(1500, 1500, 6000, 4500);
  SessFormPlacements::LoadFormInfo(profile, f, update);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Place(f), (std::vector<double>{1500, 1500, 6000, 4500}));
  EXPECT_EQ(f.WindowState(), forms::vbNormal);
  EXPECT_EQ(RowOf(1), (std::vector<std::string>{"frmList", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(SessFormPlacementsTest, APartlyFilledRowRestoresWhatItHolds) {
  forms::Form f("frmList");
  f.Move(1500, 1500, 6000, 4500);  // 100, 100, 400 x 300 pixels
  std::shared_ptr<QorWebRow> row = SessFormPlacements::GetFormRow(*profile, "frmList", update);
  row->SetField(Variant("NormPosLeft"), "10");
  row->SetField(Variant("NormPosRight"), "210");
  SessFormPlacements::LoadFormInfo(profile, f, update);
  EXPECT_EQ(Place(f), (std::vector<double>{150, 1500, 3000, 4500}));  // left and width from the row
}

TEST_F(SessFormPlacementsTest, AFieldThatIsNotAWholeNumberFailsTheLoad) {
  forms::Form f("frmList");
  f.Move(1500, 1500, 6000, 4500);
  SessFormPlacements::GetFormRow(*profile, "frmList", update)->SetField(Variant("NormPosTop"), "ten");
  EXPECT_EQ(ErrorOf([&] { SessFormPlacements::LoadFormInfo(profile, f, update); }), 13);
  EXPECT_EQ(Place(f), (std::vector<double>{1500, 1500, 6000, 4500}));
}

}  // namespace
}  // namespace qor::test
