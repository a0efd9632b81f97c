// Compiling XDR schema documents: what a schema must be, and what it gives.

#include <gtest/gtest.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/XdrSchema.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::dom {
namespace {

using test::ErrorOf;

std::string Schema(const std::string& body) {
  return "<Schema xmlns=\"urn:schemas-microsoft-com:xml-data\" xmlns:dt=\"urn:schemas-microsoft-com:datatypes\">" + body +
         "</Schema>";
}

TEST(XdrSchemaTest, GivesItsDeclarations) {
  XdrSchema s = XdrSchema::Load(std::string(QOR_FIXTURES) + "/Orders.xml");
  EXPECT_EQ(s.Path(), std::string(QOR_FIXTURES) + "/Orders.xml");
  const std::vector<std::string> names = s.ElementTypeNames();
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "Id");
  EXPECT_EQ(names.back(), "Orders");  // document order
  Node line = s.ElementType("Line");
  ASSERT_FALSE(line.IsNull());
  EXPECT_EQ(line.LocalName(), "ElementType");
  EXPECT_TRUE(line.OwnerDocument() == s.SchemaDocument());
  EXPECT_EQ(s.AttributeType(line, "qty").Parent(), line);      // a local one
  EXPECT_EQ(s.AttributeType(line, "code").GetAttribute("name"), "code");  // from the top
  EXPECT_TRUE(s.AttributeType(Node(), "qty").IsNull());        // local ones are not seen from the top
  EXPECT_FALSE(s.AttributeType(Node(), "priority").IsNull());
  EXPECT_TRUE(s.ElementType("Nope").IsNull());
  EXPECT_EQ(ErrorOf([] { XdrSchema().ElementType("x"); }), qor::err::ObjectVariableNotSet);
}

TEST(XdrSchemaTest, RefusesWhatIsNotAValidSchema) {
  const std::string leaf = "<ElementType name=\"a\" content=\"empty\"/>";
  const std::string cases[] = {
      "<Schema/>",                                                          // not the XDR namespace
      "<x xmlns=\"urn:schemas-microsoft-com:xml-data\"/>",
      Schema("<ElementType/>"),                                             // unnamed
      Schema(leaf + leaf),                                                  // declared twice
      Schema("<ElementType name=\"r\" content=\"full\"/>"),
      Schema("<ElementType name=\"r\" model=\"half\"/>"),
      Schema("<ElementType name=\"r\" order=\"all\"/>"),
      Schema("<ElementType name=\"r\" content=\"mixed\" order=\"seq\"/>"),  // mixed is always "many"
      Schema("<ElementType name=\"r\" dt:type=\"integer\"/>"),              // not a data type
      Schema("<ElementType name=\"r\" content=\"eltOnly\"><element type=\"b\"/></ElementType>"),  // undeclared
      Schema(leaf + "<ElementType name=\"r\" content=\"eltOnly\"><element/></ElementType>"),
      Schema(leaf + "<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\" minOccurs=\"2\"/></ElementType>"),
      Schema(leaf + "<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\" maxOccurs=\"9\"/></ElementType>"),
      Schema(leaf + "<ElementType name=\"r\" content=\"textOnly\"><element type=\"a\"/></ElementType>"),
      Schema(leaf + "<ElementType name=\"r\" content=\"eltOnly\"><element type=\"p:a\"/></ElementType>"),  // prefix
      Schema("<ElementType name=\"r\"><attribute type=\"x\"/></ElementType>"),
      Schema("<AttributeType name=\"x\"/><ElementType name=\"r\"><attribute type=\"x\"/><attribute type=\"x\"/></ElementType>"),
      Schema("<AttributeType name=\"x\" required=\"true\"/>"),
      Schema("<AttributeType name=\"x\" dt:type=\"int\" default=\"one\"/>"),
      Schema("<AttributeType name=\"x\" dt:type=\"enumeration\" dt:values=\"a b\" default=\"c\"/>"),
      Schema("<AttributeType name=\"x\" dt:maxLength=\"ten\"/>"),
      Schema("<element type=\"a\"/>"),                                      // not at the top
  };
  for (const std::string& text : cases) {
    Document doc = Document::Parse(text);
    ASSERT_FALSE(doc.Error().Failed()) << text;
    EXPECT_EQ(ErrorOf([&] { XdrSchema::Compile(doc); }), err::SchemaInvalid) << text;
  }
  // A content model too large to be checked quickly.
  std::string many = "<ElementType name=\"a\" content=\"empty\"/><ElementType name=\"r\" content=\"eltOnly\">";
  for (int i = 0; i < 1100; ++i) many += "<element type=\"a\" minOccurs=\"0\"/>";
  EXPECT_EQ(ErrorOf([&] { XdrSchema::Compile(Document::Parse(Schema(many + "</ElementType>"))); }), err::SchemaInvalid);
  // A document that failed to parse raises its own parse error.
  EXPECT_EQ(ErrorOf([] { XdrSchema::Compile(Document::Parse("<a")); }), Document::Parse("<a").Error().errorCode);
  EXPECT_EQ(ErrorOf([] { XdrSchema::Load("/nonexistent/schema.xml"); }), err::SchemaUnavailable);
}

TEST(XdrSchemaTest, AcceptsTheFormsXdrAllows) {
  const std::string text = Schema(
      "<description>d</description>"
      "<ElementType name=\"late\" content=\"empty\"/>"  // referenced before and after
      "<ElementType name=\"r\" content=\"eltOnly\" order=\"seq\" model=\"closed\">"
      "  <description>r</description>"
      "  <attribute type=\"local\"/><AttributeType name=\"local\"><datatype dt:type=\"int\"/></AttributeType>"
      "  <group order=\"one\" minOccurs=\"0\" maxOccurs=\"*\"><element type=\"late\"/><group><element type=\"v\"/></group></group>"
      "  <element type=\"o:ext\" xmlns:o=\"urn:other\"/>"
      "</ElementType>"
      "<ElementType name=\"v\"><datatype dt:type=\"bin.hex\"/></ElementType>"
      "<x:foreign xmlns:x=\"urn:anything\"/>");
  XdrSchema s = XdrSchema::Compile(Document::Parse(text));
  EXPECT_EQ(s.ElementTypeNames(), (std::vector<std::string>{"late", "r", "v"}));
}

}  // namespace
}  // namespace qor::dom
