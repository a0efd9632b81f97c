#include "Platform/Runtime/Variant.h"

#include <gtest/gtest.h>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

struct NamedThing : Object {
  std::string TypeName() const override { return "QorRegValue"; }
};

TEST(VariantTest, KindsAnswerTheirTypeCodesAndNames) {
  struct Case { Variant v; int32_t type; const char* name; bool number; };
  const Case cases[] = {
      {Variant(), vbEmpty, "Empty", false},
      {Variant::Null(), vbNull, "Null", false},
      {Variant(true), vbBoolean, "Boolean", false},
      {Variant(uint8_t{7}), vbByte, "Byte", true},
      {Variant(int16_t{7}), vbInteger, "Integer", true},
      {Variant(7), vbLong, "Long", true},
      {Variant(1.5f), vbSingle, "Single", true},
      {Variant(1.5), vbDouble, "Double", true},
      {Variant(Currency{15000}), vbCurrency, "Currency", true},
      {Variant(Date{1.0}), vbDate, "Date", false},
      {Variant("2"), vbString, "String", false},
      {Variant(nullptr), vbObject, "Nothing", false},
      {Variant(std::make_shared<NamedThing>()), vbObject, "QorRegValue", false},
      {Variant::Missing(), vbError, "Error", false},
      {Variant(VariantArray(0, 2)), vbArray + vbVariant, "Variant()", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.VarType(), c.type) << c.name;
    EXPECT_EQ(c.v.TypeName(), c.name);
    EXPECT_EQ(c.v.IsNumberValue(), c.number) << c.name;
  }
  EXPECT_TRUE(Variant::Missing().IsMissing());
  EXPECT_FALSE(Variant::Error(5).IsMissing());
  EXPECT_TRUE(Variant(nullptr).IsNothing());
}

TEST(VariantTest, WrongKindReadRaisesTypeMismatch) {
  try {
    (void)Variant("x").AsLong();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 13);
  }
  auto thing = std::make_shared<NamedThing>();
  Variant v(thing);
  EXPECT_EQ(v.AsObjectOf<NamedThing>(), thing);
  EXPECT_EQ(Variant(7).AsObjectOf<NamedThing>(), nullptr);
}

TEST(VariantTest, ArraysHaveBoundsAndValueSemantics) {
  VariantArray never;
  EXPECT_FALSE(never.IsSized());
  EXPECT_THROW(never.UBound(), Error);

  Variant a(VariantArray::FromList({Variant(1), Variant("b")}, 1));
  EXPECT_EQ(a.AsArray().LBound(), 1);
  EXPECT_EQ(a.AsArray().UBound(), 2);
  Variant copy = a;
  copy.MutableArray()[1] = Variant(9);
  EXPECT_EQ(a.AsArray()[1].AsLong(), 1);  // the original is not touched by the copy's write
  EXPECT_EQ(copy.AsArray()[1].AsLong(), 9);
  EXPECT_THROW(a.AsArray()[3], Error);

  VariantArray empty(0, -1);  // sized to no elements, as Split of "" gives
  EXPECT_TRUE(empty.IsSized());
  EXPECT_EQ(empty.Count(), 0u);
  EXPECT_EQ(empty.UBound(), -1);

  // Bytes as Byte elements from 0, a high byte not taken as negative; none: sized, empty.
  const VariantArray bytes = VariantArray::OfBytes(std::string("a\0\xFF", 3));
  ASSERT_EQ(bytes.UBound(), 2);
  EXPECT_EQ(bytes[1].VarType(), vbByte);
  EXPECT_EQ(CByte(bytes[2]), 255);
  EXPECT_TRUE(VariantArray::OfBytes("").IsSized());
  EXPECT_EQ(VariantArray::OfBytes("").UBound(), -1);

  VariantArray grid({{0, 1}, {1, 3}});
  grid.At({1, 3}) = Variant("last");
  EXPECT_EQ(grid.Items().back().AsString(), "last");  // first index varies fastest
  grid.ReDim(1, 4, true);
  EXPECT_EQ(grid.At({1, 3}).AsString(), "last");
  EXPECT_EQ(grid.UBound(2), 4);
}

}  // namespace
}  // namespace qor
