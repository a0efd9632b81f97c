#include "Platform/Runtime/VariantArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/VariantCompare.h"
#include "testing/QorTesting.h"

namespace qor {
namespace {

using test::ErrorOf;

// A byte array in its two forms: held as bytes (OfBytes, FromBytes) and as one Byte Variant
// an element (the form any other array has). Every case below runs through each.
struct Form {
  const char* name;
  std::function<VariantArray(const std::string&)> make;
  bool holdsBytes;
};

VariantArray ByteVariants(const std::string& bytes) {
  std::vector<Variant> items;
  for (const char c : bytes) items.emplace_back(static_cast<uint8_t>(c));
  // As OfBytes: sized to no elements from 0 when there are no bytes.
  return bytes.empty() ? VariantArray(0, -1) : VariantArray::FromList(std::move(items), 0);
}

const Form kForms[] = {
    {"OfBytes", [](const std::string& b) { return VariantArray::OfBytes(b); }, true},
    {"FromBytes", [](const std::string& b) { return VariantArray::FromBytes(b); }, true},
    {"Byte Variants", ByteVariants, false},
};

const std::string kBytes("a\0\xFF\x7F", 4);

// The elements as bytes, read through the Variant interface only (the test's own reading).
std::string BytesOf(const VariantArray& a) {
  std::string out;
  for (const Variant& item : a.Items()) {
    EXPECT_EQ(item.VarType(), vbByte);
    out.push_back(static_cast<char>(CByte(item)));
  }
  return out;
}

TEST(VariantArrayTest, ByteArraysReadTheSameInBothForms) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const VariantArray a = form.make(kBytes);
    EXPECT_EQ(a.HoldsBytes(), form.holdsBytes);
    EXPECT_TRUE(a.IsSized());
    EXPECT_EQ(a.Dimensions(), 1);
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 3);
    EXPECT_EQ(a.Count(), 4u);
    EXPECT_EQ(ErrorOf([&] { a.LBound(2); }), err::SubscriptOutOfRange);

    // Elements by index: Byte values, a high byte not negative, bounds checked.
    EXPECT_EQ(a[0].VarType(), vbByte);
    EXPECT_EQ(a[0].TypeName(), "Byte");
    EXPECT_EQ(CByte(a[0]), 'a');
    EXPECT_EQ(CByte(a[1]), 0);
    EXPECT_EQ(CLng(a[2]), 255);
    EXPECT_EQ(CStr(a[3]), "127");
    EXPECT_EQ(a.At({2}).VarType(), vbByte);
    for (int32_t bad : {-1, 4})
      EXPECT_EQ(ErrorOf([&] { a[bad]; }), err::SubscriptOutOfRange) << bad;
    EXPECT_EQ(ErrorOf([&] { a.At({0, 0}); }), err::SubscriptOutOfRange);

    // All elements in storage order, through index, iteration, back and the iterators' distance.
    const auto items = a.Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items.empty());
    EXPECT_EQ(BytesOf(a), kBytes);
    EXPECT_EQ(CByte(items[2]), 255);
    EXPECT_EQ(CByte(items.back()), 0x7F);
    EXPECT_EQ(items.end() - items.begin(), 4);
    EXPECT_TRUE(Variant(uint8_t{0}).Identical(*std::find_if(items.begin(), items.end(), [](const Variant& v) {
      return CByte(v) == 0;
    })));

    // As a Variant: an array of Variants by its type, not a text or a number.
    const Variant v(a);
    EXPECT_TRUE(v.IsArray());
    EXPECT_EQ(v.VarType(), vbArray + vbVariant);
    EXPECT_EQ(v.TypeName(), "Variant()");
    EXPECT_FALSE(v.IsNumberValue());
    EXPECT_EQ(ErrorOf([&] { CStr(v); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { CLng(v); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { VariantCompare::Compare(v, Variant(1)); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { VariantCompare::Compare(v, v); }), err::TypeMismatch);

    // The same bytes are identical whichever form holds them; other bytes or lengths are not.
    for (const Form& other : kForms) {
      EXPECT_TRUE(v.Identical(Variant(other.make(kBytes)))) << other.name;
      EXPECT_FALSE(v.Identical(Variant(other.make(std::string("a\0\xFF\x7E", 4))))) << other.name;
      EXPECT_FALSE(v.Identical(Variant(other.make("a")))) << other.name;
    }
    EXPECT_FALSE(v.Identical(Variant(VariantArray::FromList({Variant(97), Variant(0), Variant(255), Variant(127)}))));

    // No bytes: sized, from 0 to -1, no elements.
    const VariantArray none = form.make("");
    EXPECT_TRUE(none.IsSized());
    EXPECT_EQ(none.LBound(), 0);
    EXPECT_EQ(none.UBound(), -1);
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_TRUE(none.Items().empty());
    EXPECT_EQ(ErrorOf([&] { none[0]; }), err::SubscriptOutOfRange);
  }
}

TEST(VariantArrayTest, WritesIntoByteArraysStoreWhatTheyAreGiven) {
  // What each write leaves: the elements as the test reads them back (a Byte as its number,
  // anything else as "type:text") and the form holding them.
  enum class Held { AsBefore, Variants, Bytes };
  struct Case {
    const char* what;
    std::function<void(VariantArray&)> write;
    std::vector<std::string> elements;
    Held held;
  };
  const Case cases[] = {
      {"Set of a Byte", [](VariantArray& a) { a.Set(1, Variant(uint8_t{200})); }, {"97", "200", "255", "127"}, Held::AsBefore},
      {"Set of a Long is no conversion", [](VariantArray& a) { a.Set(1, Variant(5)); },
       {"97", "Long:5", "255", "127"}, Held::Variants},
      {"Set of a text", [](VariantArray& a) { a.Set(3, Variant("x")); }, {"97", "0", "255", "String:x"}, Held::Variants},
      {"Set of Empty", [](VariantArray& a) { a.Set(0, Variant()); }, {"Empty:", "0", "255", "127"}, Held::Variants},
      {"a reference written with a Byte", [](VariantArray& a) { a[2] = Variant(uint8_t{1}); }, {"97", "0", "1", "127"}, Held::Variants},
      {"a reference written with a text", [](VariantArray& a) { a.At({0}) = Variant("y"); },
       {"String:y", "0", "255", "127"}, Held::Variants},
      {"the writable elements", [](VariantArray& a) { a.Items().back() = Variant(2.5); },
       {"97", "0", "255", "Double:2.5"}, Held::Variants},
      {"ReDim Preserve to fewer", [](VariantArray& a) { a.ReDim(0, 1, true); }, {"97", "0"}, Held::AsBefore},
      {"ReDim Preserve to none", [](VariantArray& a) { a.ReDim(0, -1, true); }, {}, Held::AsBefore},
      {"ReDim Preserve from 1", [](VariantArray& a) { a.ReDim(1, 3, true); }, {"97", "0", "255"}, Held::AsBefore},
      {"ReDim Preserve to more adds Empty", [](VariantArray& a) { a.ReDim(0, 4, true); },
       {"97", "0", "255", "127", "Empty:"}, Held::Variants},
      {"ReDim empties every element", [](VariantArray& a) { a.ReDim(0, 1, false); }, {"Empty:", "Empty:"}, Held::Variants},
      {"AssignBytes makes a byte array", [](VariantArray& a) { a.Set(0, Variant("x")), a.AssignBytes("\x01\x02"); },
       {"1", "2"}, Held::Bytes},
      {"AssignBytes of fewer bytes", [](VariantArray& a) { a.AssignBytes("\x05"); }, {"5"}, Held::Bytes},
      {"AssignBytes of more bytes", [](VariantArray& a) { a.AssignBytes(std::string(40, '\x06')); },
       std::vector<std::string>(40, "6"), Held::Bytes},
      // Fewer bytes, then more that still fit the block the first write made.
      {"AssignBytes of more bytes within its block", [](VariantArray& a) {
         a.AssignBytes(std::string(40, '\x06')), a.AssignBytes("\x05"), a.AssignBytes(std::string(20, '\x07'));
       }, std::vector<std::string>(20, "7"), Held::Bytes},
      // As many bytes as it holds, written over it: the bounds are OfBytes's again.
      {"AssignBytes of as many bytes after a ReDim from 1", [](VariantArray& a) {
         a.ReDim(1, 4, true), a.AssignBytes("\x01\x02\x03\x04");
       }, {"1", "2", "3", "4"}, Held::Bytes},
      // The bytes given may lie in the array's own block.
      {"AssignBytes of all its own bytes", [](VariantArray& a) {
         a.AssignBytes(a.HoldsBytes() ? a.Bytes() : std::string_view(kBytes));
       }, {"97", "0", "255", "127"}, Held::Bytes},
      {"AssignBytes of its own bytes", [](VariantArray& a) {
         const std::string rest("\x00\xFF\x7F", 3);
         a.AssignBytes(a.HoldsBytes() ? a.Bytes().substr(1) : std::string_view(rest));
       }, {"0", "255", "127"}, Held::Bytes},
  };
  for (const Form& form : kForms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form.name) + ": " + c.what);
      VariantArray a = form.make(kBytes);
      c.write(a);
      std::vector<std::string> elements;
      for (const Variant& item : std::as_const(a).Items())
        elements.push_back(item.VarType() == vbByte ? CStr(item) : item.TypeName() + ":" + CStr(item));
      EXPECT_EQ(elements, c.elements);
      EXPECT_EQ(a.Count(), c.elements.size());
      EXPECT_EQ(a.HoldsBytes(), c.held == Held::Bytes || (c.held == Held::AsBefore && form.holdsBytes));
      if (a.HoldsBytes()) {
        EXPECT_EQ(a.Bytes(), BytesOf(a));
      }
      // What AssignBytes makes is what OfBytes makes: from 0.
      if (c.held == Held::Bytes) {
        EXPECT_EQ(a.LBound(), 0);
        EXPECT_EQ(a.UBound(), static_cast<int32_t>(c.elements.size()) - 1);
      }
    }

    // A write outside the bounds raises 9 and changes nothing.
    VariantArray a = form.make(kBytes);
    for (int32_t bad : {-1, 4}) {
      EXPECT_EQ(ErrorOf([&] { a.Set(bad, Variant("z")); }), err::SubscriptOutOfRange) << form.name;
      EXPECT_EQ(ErrorOf([&] { a[bad] = Variant("z"); }), err::SubscriptOutOfRange) << form.name;
    }
    EXPECT_EQ(a.HoldsBytes(), form.holdsBytes) << form.name;
    EXPECT_EQ(BytesOf(a), kBytes) << form.name;
  }
}

TEST(VariantArrayTest, CopiesOfByteArraysAreValues) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    // A copy of the Variant shares the array until one side writes.
    const Variant original(form.make(kBytes));
    Variant copy = original;
    copy.MutableArray().Set(0, Variant(uint8_t{'b'}));
    copy.MutableArray()[1] = Variant("text");
    EXPECT_EQ(BytesOf(original.AsArray()), kBytes);
    EXPECT_EQ(original.AsArray().HoldsBytes(), form.holdsBytes);
    EXPECT_EQ(CByte(copy.AsArray()[0]), 'b');
    EXPECT_EQ(copy.AsArray()[1].AsString(), "text");

    // A copied array is its own.
    VariantArray a = form.make(kBytes);
    const VariantArray b = a;
    a.Set(2, Variant(uint8_t{3}));
    EXPECT_EQ(CByte(b[2]), 255);
    EXPECT_EQ(b.HoldsBytes(), form.holdsBytes);
  }
}

TEST(VariantArrayTest, TheByteFormKeepsItsBytesAsGiven) {
  std::string big(70000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  const VariantArray a = VariantArray::FromBytes(big);
  EXPECT_EQ(a.Bytes(), big);
  EXPECT_EQ(a.UBound(), 69999);
  EXPECT_EQ(CByte(a[69999]), static_cast<uint8_t>(69999 * 7));
  EXPECT_EQ(VariantArray::OfBytes(big).Bytes(), big);
  // Arrays of any other making are not held as bytes, even when every element is a Byte.
  EXPECT_EQ(ByteVariants("ab").Bytes(), "");
  EXPECT_FALSE(VariantArray(0, 3).HoldsBytes());
  // The shared Byte values are the values Variant makes.
  for (int b : {0, 1, 127, 128, 255})
    EXPECT_TRUE(VariantArray::ByteValue(static_cast<uint8_t>(b)).Identical(Variant(static_cast<uint8_t>(b)))) << b;
}

}  // namespace
}  // namespace qor
