// Definitions, data types and typed values of elements and attributes.

#include <gtest/gtest.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::dom {
namespace {

using test::ErrorOf;

Document OrderDocument() {
  Document doc = Document::Parse(
      "<Order xmlns=\"x-schema:orders.xml\" priority=\"high\" xmlns:o=\"x-schema:orders.xml\" o:code=\"c\">"
      "<Id>42</Id><Photo>AAEC/w==</Photo><Line code=\"a\" qty=\"3\"/><Other/></Order>",
      ParseOptions{false, SchemaCache(QOR_FIXTURES)});
  doc.Schemas().Add("x-schema:orders.xml", "Orders.xml");
  return doc;
}

TEST(XdrNodeTest, DefinitionsOfElementsAndAttributes) {
  Document doc = OrderDocument();
  Node order = doc.DocumentElement();
  Node def = XdrNode(order).Definition();
  ASSERT_FALSE(def.IsNull());
  EXPECT_EQ(def.LocalName(), "ElementType");
  EXPECT_EQ(def.GetAttribute("name"), "Order");
  Node line = order.SelectSingleNode("Line");
  EXPECT_EQ(XdrNode(line.AttributeNode("qty")).Definition().Parent(), XdrNode(line).Definition());  // local type
  EXPECT_EQ(XdrNode(line.AttributeNode("code")).Definition().GetAttribute("name"), "code");         // top level
  EXPECT_EQ(XdrNode(order.AttributeNode("o:code")).Definition().GetAttribute("name"), "code");     // prefixed
  EXPECT_TRUE(XdrNode(order.SelectSingleNode("Other")).Definition().IsNull());   // undeclared
  EXPECT_TRUE(XdrNode(order.AttributeNode("xmlns")).Definition().IsNull());      // a declaration
  EXPECT_TRUE(XdrNode(order.FirstChild().FirstChild()).Definition().IsNull());   // a text node
  EXPECT_TRUE(XdrNode(Document::Parse("<Order xmlns=\"x-schema:orders.xml\"/>").DocumentElement()).Definition().IsNull());
  EXPECT_EQ(ErrorOf([] { XdrNode(Node()).Definition(); }), qor::err::ObjectVariableNotSet);
}

TEST(XdrNodeTest, DataTypesFromTheSchemaInlineOrGiven) {
  Document doc = OrderDocument();
  Node order = doc.DocumentElement();
  Node id = order.SelectSingleNode("Id");
  EXPECT_EQ(XdrNode(id).DataType(), "i4");
  EXPECT_EQ(XdrNode(order).DataType(), "");
  EXPECT_EQ(XdrNode(order.AttributeNode("priority")).DataType(), "enumeration");
  EXPECT_EQ(XdrNode(order.SelectSingleNode("Line").AttributeNode("qty")).DataType(), "ui2");
  Node other = order.SelectSingleNode("Other");
  XdrNode(other).SetDataType("date");
  EXPECT_EQ(XdrNode(other).DataType(), "date");
  XdrNode(other).SetDataType("");
  EXPECT_EQ(XdrNode(other).DataType(), "");
  XdrNode(id).SetDataType("string");  // over the schema's
  EXPECT_EQ(XdrNode(id).DataType(), "string");
  EXPECT_EQ(ErrorOf([&] { XdrNode(id).SetDataType("integer"); }), err::UnknownDataType);
  EXPECT_EQ(ErrorOf([&] { XdrNode(id.FirstChild()).SetDataType("int"); }), err::WrongNodeType);
  Document inl = Document::Parse("<v xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"r8\">1.5</v>");
  EXPECT_EQ(XdrNode(inl.DocumentElement()).DataType(), "r8");
  EXPECT_DOUBLE_EQ(XdrNode(inl.DocumentElement()).TypedValue().AsDouble(), 1.5);
}

// An element typed inline, with its text.
Node Typed(const std::string& type, const std::string& text) {
  Document doc;
  Node v = doc.CreateElement("v");
  doc.AppendChild(v);
  if (!type.empty()) XdrNode(v).SetDataType(type);
  v.SetText(text);
  return v;
}

TEST(XdrNodeTest, TypedValuesOfTexts) {
  struct Case {
    std::string type, text;
    qor::Variant value;
  } cases[] = {
      {"", "plain", qor::Variant("plain")},
      {"string", "", qor::Variant("")},
      {"int", "-12", qor::Variant(int32_t{-12})},
      {"i4", "+7", qor::Variant(int32_t{7})},
      {"i1", "-128", qor::Variant(int16_t{-128})},
      {"i2", "32767", qor::Variant(int16_t{32767})},
      {"ui1", "255", qor::Variant(uint8_t{255})},
      {"ui2", "65535", qor::Variant(int32_t{65535})},
      {"ui4", "4294967295", qor::Variant(4294967295.0)},
      {"i8", "-9000000000", qor::Variant(-9000000000.0)},
      {"number", "-123.456E+2", qor::Variant(-12345.6)},
      {"float", "3.14", qor::Variant(3.14)},
      {"r4", "0.5", qor::Variant(0.5f)},
      {"fixed.14.4", "9999.0044", qor::Variant(qor::Currency{99990044})},
      {"fixed.14.4", "-1.5", qor::Variant(qor::Currency{-15000})},
      {"boolean", "1", qor::Variant(true)},
      {"boolean", "0", qor::Variant(false)},
      {"date", "1994-11-05", qor::Variant(qor::DateSerial(1994, 11, 5))},
      {"dateTime", "1988-04-07T18:39:09", qor::Variant(qor::Date{qor::DateSerial(1988, 4, 7).serial + qor::TimeSerial(18, 39, 9).serial})},
      {"dateTime", "1988-04-07", qor::Variant(qor::DateSerial(1988, 4, 7))},
      {"dateTime.tz", "1988-04-07T18:39:09-08:00", qor::Variant(qor::Date{qor::DateSerial(1988, 4, 7).serial + qor::TimeSerial(18, 39, 9).serial})},
      {"time", "06:00:00", qor::Variant(qor::Date{0.25})},
      {"time.tz", "06:00Z", qor::Variant(qor::Date{0.25})},
      {"char", "A", qor::Variant(int32_t{65})},
      {"uuid", "0f8fad5b-d9cb-469f-a165-70867728950e", qor::Variant("0f8fad5b-d9cb-469f-a165-70867728950e")},
      {"nmtoken", "a-1", qor::Variant("a-1")},
      // Empty text is no value.
      {"int", "", qor::Variant::Null()},
      {"date", "", qor::Variant::Null()},
      {"boolean", " ", qor::Variant::Null()},
  };
  for (const Case& c : cases) {
    qor::Variant got = XdrNode(Typed(c.type, c.text)).TypedValue();
    EXPECT_TRUE(got.Identical(c.value)) << c.type << " '" << c.text << "' gave " << got.TypeName();
  }
}

std::vector<int> Bytes(const qor::Variant& v) {
  std::vector<int> out;
  const qor::VariantArray& a = v.AsArray();
  EXPECT_EQ(a.LBound(), 0);
  for (const qor::Variant& b : a.Items()) {
    EXPECT_EQ(b.VarType(), qor::vbByte);
    out.push_back(static_cast<uint8_t>(qor::CByte(b)));
  }
  return out;
}

TEST(XdrNodeTest, BinaryValuesAreByteArrays) {
  EXPECT_EQ(Bytes(XdrNode(Typed("bin.base64", "AAEC/w==")).TypedValue()), (std::vector<int>{0, 1, 2, 255}));
  EXPECT_EQ(Bytes(XdrNode(Typed("bin.base64", "AAEC\n/w==\n")).TypedValue()), (std::vector<int>{0, 1, 2, 255}));
  EXPECT_EQ(Bytes(XdrNode(Typed("bin.hex", "00ff10")).TypedValue()), (std::vector<int>{0, 255, 16}));
  EXPECT_EQ(Bytes(XdrNode(Typed("bin.hex", "")).TypedValue()), std::vector<int>{});
  Node photo = OrderDocument().DocumentElement().SelectSingleNode("Photo");
  EXPECT_EQ(Bytes(XdrNode(photo).TypedValue()), (std::vector<int>{0, 1, 2, 255}));

  Node v = Typed("bin.base64", "");
  XdrNode(v).SetTypedValue(qor::Variant(qor::VariantArray::FromList({uint8_t{'h'}, uint8_t{'i'}, int32_t{33}})));
  EXPECT_EQ(v.Text(), "aGkh");
  Node h = Typed("bin.hex", "");
  XdrNode(h).SetTypedValue(XdrNode(v).TypedValue());
  EXPECT_EQ(h.Text(), "686921");
  XdrNode(h).SetTypedValue(qor::Variant("0A0b"));  // encoded text is read and written anew
  EXPECT_EQ(h.Text(), "0a0b");
  EXPECT_EQ(ErrorOf([&] { XdrNode(h).SetTypedValue(qor::Variant(qor::VariantArray::FromList({int32_t{256}}))); }),
            err::ValueInvalid);
  EXPECT_EQ(ErrorOf([&] { XdrNode(h).SetTypedValue(qor::Variant(12.0)); }), err::ValueInvalid);
  EXPECT_EQ(h.Text(), "0a0b");
}

TEST(XdrNodeTest, StoredValuesTakeTheFormOfTheType) {
  struct Case {
    std::string type;
    qor::Variant value;
    std::string text;  // "!" when refused
  } cases[] = {
      {"int", qor::Variant(int32_t{5}), "5"},
      {"int", qor::Variant(2.5), "2"},  // halves to even
      {"int", qor::Variant("17"), "17"},
      {"int", qor::Variant("seven"), "!"},
      {"i1", qor::Variant(int32_t{200}), "!"},
      {"ui1", qor::Variant(int32_t{-1}), "!"},
      {"ui8", qor::Variant("18446744073709551615"), "18446744073709551615"},
      {"r8", qor::Variant(0.1), "0.1"},
      {"r4", qor::Variant(0.1f), "0.1"},
      {"float", qor::Variant("1e3"), "1e3"},
      {"fixed.14.4", qor::Variant(qor::Currency{15000}), "1.5"},
      {"fixed.14.4", qor::Variant(-2.25), "-2.25"},
      {"fixed.14.4", qor::Variant(int32_t{3}), "3"},
      {"boolean", qor::Variant(true), "1"},
      {"boolean", qor::Variant(int32_t{0}), "0"},
      {"boolean", qor::Variant("True"), "1"},
      {"boolean", qor::Variant("maybe"), "!"},
      {"date", qor::Variant(qor::DateSerial(2026, 12, 17)), "2026-12-17"},
      {"dateTime", qor::Variant(qor::Date{qor::DateSerial(2026, 12, 17).serial + 0.5}), "2026-12-17T12:00:00"},
      {"dateTime", qor::Variant("2026-12-17T08:00:00"), "2026-12-17T08:00:00"},
      {"dateTime", qor::Variant("2026-12-17 08:00:00"), "2026-12-17T08:00:00"},  // the platform's own form
      {"dateTime", qor::Variant("not a date"), "!"},
      {"time", qor::Variant(qor::Date{0.75}), "18:00:00"},
      {"char", qor::Variant(int32_t{0xE9}), "\xC3\xA9"},
      {"char", qor::Variant("ab"), "!"},
      {"uuid", qor::Variant("0f8fad5bd9cb469fa16570867728950e"), "0f8fad5bd9cb469fa16570867728950e"},
      {"uuid", qor::Variant("xyz"), "!"},
      {"string", qor::Variant(int32_t{12}), "12"},
      {"", qor::Variant(true), "True"},
      {"id", qor::Variant("two words"), "!"},
      {"int", qor::Variant(), ""},
      {"date", qor::Variant::Null(), ""},
  };
  for (const Case& c : cases) {
    Node v = Typed(c.type, "old");
    const int32_t number = ErrorOf([&] { XdrNode(v).SetTypedValue(c.value); });
    if (c.text == "!") {
      EXPECT_EQ(number, err::ValueInvalid) << c.type;
      EXPECT_EQ(v.Text(), "old") << c.type;
    } else {
      EXPECT_EQ(number, 0) << c.type;
      EXPECT_EQ(v.Text(), c.text) << c.type;
    }
  }
}

TEST(XdrNodeTest, SchemaTypesWithTheirFacetsAndValues) {
  Document doc = OrderDocument();
  Node order = doc.DocumentElement();
  Node priority = order.AttributeNode("priority");
  EXPECT_EQ(XdrNode(priority).TypedValue().AsString(), "high");
  XdrNode(priority).SetTypedValue(qor::Variant("low"));
  EXPECT_EQ(order.GetAttribute("priority"), "low");
  EXPECT_EQ(ErrorOf([&] { XdrNode(priority).SetTypedValue(qor::Variant("LOW")); }), err::ValueInvalid);
  Node note = doc.CreateElementNS("x-schema:orders.xml", "Note");
  order.AppendChild(note);
  XdrNode(note).SetTypedValue(qor::Variant(std::string(20, 'x')));
  EXPECT_EQ(ErrorOf([&] { XdrNode(note).SetTypedValue(qor::Variant(std::string(21, 'x'))); }), err::ValueInvalid);
  Node id = order.SelectSingleNode("Id");
  EXPECT_EQ(XdrNode(id).TypedValue().AsLong(), 42);
  id.SetText("forty");
  EXPECT_EQ(ErrorOf([&] { XdrNode(id).TypedValue(); }), err::ValueInvalid);
}

}  // namespace
}  // namespace qor::dom
