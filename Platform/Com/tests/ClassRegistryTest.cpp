#include "Platform/Com/ClassRegistry.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

namespace qor::com {
namespace {

struct Thing {
  int value = 7;
};

constexpr const char* kId = "{11111111-2222-3333-4444-555555555555}";
constexpr const char* kOther = "{11111111-2222-3333-4444-666666666666}";

class ClassRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    registry.Unregister(kId);
    registry.Unregister(kOther);
  }
  ClassRegistry& registry = ClassRegistry::Instance();
};

TEST_F(ClassRegistryTest, CreatesByIdentifierAndByNameIgnoringLetterCase) {
  registry.Register("11111111-2222-3333-4444-555555555555", "Lib.Thing", ClassFactory::Of<Thing>(), "Lib");
  EXPECT_TRUE(registry.IsRegistered("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(registry.ClassIdFromName("lib.THING"), kId);
  auto a = registry.CreateObject("LIB.thing").As<Thing>();
  auto b = registry.CreateInstance("{11111111-2222-3333-4444-555555555555}").As<Thing>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);  // a new instance each time
  EXPECT_EQ(a->value, 7);
  EXPECT_EQ(registry.CreateObject("Lib.Thing").As<int>(), nullptr);  // not handed out as int
  int found = 0;
  for (const ClassEntry& c : registry.Classes()) {
    if (c.ClassId == kId) {
      ++found;
      EXPECT_EQ(c.Name, "Lib.Thing");
      EXPECT_EQ(c.Module, "Lib");
    }
  }
  EXPECT_EQ(found, 1);
}

TEST_F(ClassRegistryTest, UnknownClassesAndBadIdentifiersRaise) {
  EXPECT_EQ(test::ErrorOf([&] { registry.CreateObject("Lib.Nothing"); }), err::CantCreateObject);
  EXPECT_EQ(test::ErrorOf([&] { registry.CreateInstance(kId); }), err::CantCreateObject);
  for (const char* bad : {"", "{11111111-2222-3333-4444-55555555555}", "11111111x2222-3333-4444-555555555555",
                          "{11111111-2222-3333-4444-55555555555g}", "{11111111-2222-3333-4444-555555555555"}) {
    EXPECT_EQ(test::ErrorOf([&] { registry.IsRegistered(bad); }), err::InvalidProcedureCall) << bad;
  }
  EXPECT_EQ(test::ErrorOf([&] { registry.Register(kId, "", ClassFactory::Of<Thing>()); }),
            err::InvalidProcedureCall);
  EXPECT_EQ(test::ErrorOf([&] { registry.Register(kId, "Lib.Empty", ClassFactory()); registry.CreateInstance(kId); }),
            err::CantCreateObject);
  EXPECT_EQ(test::ErrorOf([&] { registry.Register(kId, "Lib.Nil", ClassFactory([] { return Object(); })); registry.CreateInstance(kId); }),
            err::CantCreateObject);
}

TEST_F(ClassRegistryTest, RegisteringAgainReplacesAndUnregisteringForgetsTheName) {
  registry.Register(kId, "Lib.Old", ClassFactory::Of<Thing>());
  registry.Register(kId, "Lib.New", ClassFactory::Of<Thing>());
  EXPECT_EQ(test::ErrorOf([&] { registry.ClassIdFromName("Lib.Old"); }), err::CantCreateObject);
  EXPECT_EQ(registry.ClassIdFromName("Lib.New"), kId);
  // A name taken over by another identifier removes the class that held it.
  registry.Register(kOther, "Lib.New", ClassFactory::Of<Thing>());
  EXPECT_FALSE(registry.IsRegistered(kId));
  EXPECT_EQ(registry.ClassIdFromName("Lib.New"), kOther);
  registry.Unregister(kOther);
  registry.Unregister(kOther);  // twice is nothing
  EXPECT_EQ(test::ErrorOf([&] { registry.CreateObject("Lib.New"); }), err::CantCreateObject);
  EXPECT_FALSE(registry.IsRegistered(kOther));
}

}  // namespace
}  // namespace qor::com
