// Validation against XDR schemas: on parse and of a node, the content, order and model rules,
// attributes, data types, and where a failure points.

#include <gtest/gtest.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrValidator.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::dom {
namespace {

using test::ErrorOf;

const std::string kFixtures = QOR_FIXTURES;
constexpr const char* kNs = "x-schema:orders.xml";

Document ParseValidated(const std::string& text, const SchemaCache& cache) {
  return Document::Parse(text, ParseOptions{true, cache});
}

std::string Order(const std::string& inner, const std::string& attrs = "") {
  return "<Order xmlns=\"x-schema:orders.xml\"" + attrs + ">" + inner + "</Order>";
}

// count copies of piece.
std::string CopiesOf(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

TEST(XdrValidatorTest, DocumentsOfTheSchemaAgainstItsRules) {
  SchemaCache cache(kFixtures);
  struct Case {
    std::string text;
    int32_t code;  // 0 when valid
  } cases[] = {
      {Order("<Id>1</Id>"), 0},
      {Order("\n  <Id>1</Id>\n  <!-- note -->\n"), 0},  // white space and comments anywhere
      {Order("<Id>1</Id><Due>2026-12-17T08:30:00</Due><Urgent>1</Urgent><Cost>12.5</Cost><Street>Main</Street>"
             "<Line code=\"a\"/><Line code=\"b\" qty=\"4\"/><Note>short</Note>"), 0},
      {Order("<Id>1</Id><Box>7</Box>"), 0},                                 // the other one of the group
      {Order("<Id>1</Id><Street>x</Street><Box>7</Box>"), err::ContentInvalid},  // order "one": only one
      {Order("<Id>1</Id><Note>a</Note><Line code=\"a\"/>"), err::ContentInvalid},  // order "seq"
      {Order(""), err::ContentInvalid},                                     // Id is required
      {Order("<Id>1</Id><Id>2</Id>"), err::ContentInvalid},                 // maxOccurs 1
      {Order("<Id>1</Id>text"), err::ContentInvalid},                       // eltOnly holds no text
      {Order("<Id>1</Id><Line code=\"a\">x</Line>"), err::ContentInvalid},  // empty content
      {Order("<Id><Box/></Id>"), err::ContentInvalid},                      // textOnly holds no elements
      {Order("<Id>1</Id><Unknown/>"), err::UndeclaredElement},
      {Order("<Id>1</Id><x:Other xmlns:x=\"urn:other\"/>"), err::ContentInvalid},  // closed model
      {Order("<Id>x</Id>"), err::ValueInvalid},
      {Order("<Id>2147483648</Id>"), err::ValueInvalid},
      {Order("<Id> 7 </Id>"), 0},                                           // blanks around a number
      {Order("<Id></Id>"), 0},                                              // empty text is no value
      {Order("<Id>1</Id><Due>2026-13-01</Due>"), err::ValueInvalid},
      {Order("<Id>1</Id><Urgent>yes</Urgent>"), err::ValueInvalid},
      {Order("<Id>1</Id><Cost>1.23456</Cost>"), err::ValueInvalid},
      {Order("<Id>1</Id><Photo>AAE=</Photo><Key>00ff</Key>"), 0},
      {Order("<Id>1</Id><Photo>AAE</Photo>"), err::ValueInvalid},
      {Order("<Id>1</Id><Key>0g</Key>"), err::ValueInvalid},
      {Order("<Id>1</Id><Note>123456789012345678901</Note>"), err::ValueInvalid},  // dt:maxLength 20
      // Lengths count characters, not bytes: twenty of two bytes each fit.
      {Order("<Id>1</Id><Note>" + CopiesOf("\xc3\xa9", 20) + "</Note>"), 0},
      {Order("<Id>1</Id><Note>a" + CopiesOf("\xc3\xa9", 20) + "</Note>"), err::ValueInvalid},
      {Order("<Id>1</Id>", " priority=\"high\""), 0},
      {Order("<Id>1</Id>", " priority=\"urgent\""), err::ValueInvalid},   // not in dt:values
      {Order("<Id>1</Id>", " colour=\"red\""), err::AttributeInvalid},    // closed: undeclared
      {Order("<Id>1</Id>", " xml:lang=\"en\""), 0},                       // other namespaces pass
      {Order("<Id>1</Id><Line/>"), err::AttributeInvalid},                // code is required
      {Order("<Id>1</Id><Line code=\"a\" qty=\"-1\"/>"), err::ValueInvalid},
      {"<Orders xmlns=\"x-schema:orders.xml\">" + std::string("<Order><Id>1</Id></Order><Order><Id>2</Id></Order></Orders>"), 0},
      {"<Envelope>" + Order("<Id>1</Id>") + "</Envelope>", 0},           // a vocabulary may start anywhere
      {"<Envelope>" + Order("") + "</Envelope>", err::ContentInvalid},
      {"<Order xmlns=\"urn:no-schema\"><Anything/></Order>", 0},         // a namespace without a schema
      {"<Order xmlns=\"x-schema:missing.xml\"/>", err::SchemaUnavailable},
      {"<Order xmlns=\"x-schema:../Platform/Dom/tests/fixtures/Orders.xml\"/>", err::SchemaUnavailable},
      {"<Order xmlns=\"x-schema:http://example.com/orders.xml\"/>", err::SchemaUnavailable},
  };
  for (const Case& c : cases) {
    Document doc = ParseValidated(c.text, cache);
    EXPECT_EQ(doc.Error().errorCode, c.code) << c.text << "\n" << doc.Error().reason;
    EXPECT_EQ(doc.DocumentElement().IsNull(), c.code != 0) << c.text;
    // Without validation on parse, the same text parses; explicit validation finds the same.
    Document plain = Document::Parse(c.text, ParseOptions{false, cache});
    ASSERT_FALSE(plain.Error().Failed()) << c.text;
    EXPECT_EQ(XdrValidator::Validate(plain).errorCode, c.code) << c.text;
  }
}

TEST(XdrValidatorTest, AFailurePointsAtTheElementInTheText) {
  SchemaCache cache(kFixtures);
  Document doc = ParseValidated("<Orders xmlns=\"x-schema:orders.xml\">\n  <Order><Id>1</Id></Order>\n  <Order>  <Id>x</Id></Order>\n</Orders>",
                                cache);
  const ParseError& e = doc.Error();
  EXPECT_EQ(e.errorCode, err::ValueInvalid);
  EXPECT_NE(e.reason.find("'Id'"), std::string::npos) << e.reason;
  EXPECT_NE(e.reason.find("i4"), std::string::npos) << e.reason;
  EXPECT_EQ(e.line, 3);
  EXPECT_EQ(e.linepos, 12);
  EXPECT_EQ(e.srcText, "  <Order>  <Id>x</Id></Order>");
  EXPECT_EQ(e.filepos, 76);
  EXPECT_EQ(ErrorOf([&] { e.Raise(); }), err::ValueInvalid);

  Document missing = ParseValidated(Order("<Id>1</Id>\n<Line/>"), cache);
  EXPECT_EQ(missing.Error().errorCode, err::AttributeInvalid);
  EXPECT_NE(missing.Error().reason.find("'Line'"), std::string::npos);
  EXPECT_NE(missing.Error().reason.find("'code'"), std::string::npos);
  EXPECT_EQ(missing.Error().line, 2);
  EXPECT_EQ(missing.Error().linepos, 1);

  Document early = ParseValidated(Order("<Id>1</Id><Note>a</Note><Box/>"), cache);
  EXPECT_NE(early.Error().reason.find("Expected: nothing more"), std::string::npos) << early.Error().reason;
  Document incomplete = ParseValidated(Order("<Due>2026-01-01</Due>"), cache);
  EXPECT_NE(incomplete.Error().reason.find("Expected: Id"), std::string::npos) << incomplete.Error().reason;
}

TEST(XdrValidatorTest, ExplicitValidationAfterChanges) {
  SchemaCache cache(kFixtures);
  Document doc = ParseValidated(Order("<Id>1</Id>"), cache);
  ASSERT_FALSE(doc.Error().Failed()) << doc.Error().reason;
  Node order = doc.DocumentElement();
  Node note = doc.CreateElementNS(kNs, "Note");
  order.AppendChild(note);
  EXPECT_EQ(XdrValidator::Validate(doc).errorCode, 0);
  order.AppendChild(doc.CreateElementNS(kNs, "Id"));
  ParseError e = XdrValidator::Validate(order);
  EXPECT_EQ(e.errorCode, err::ContentInvalid);
  EXPECT_EQ(e.line, 0);  // made in code
  EXPECT_EQ(e.srcText, "");
  EXPECT_EQ(XdrValidator::Validate(note).errorCode, 0);  // a node alone: its own subtree
  EXPECT_EQ(ErrorOf([] { XdrValidator::Validate(Node()); }), qor::err::ObjectVariableNotSet);
}

TEST(XdrValidatorTest, ValidationOnParseIsASettingOfTheDocument) {
  SchemaCache cache(kFixtures);
  Document doc = Document::Parse(Order(""), ParseOptions{false, cache});
  EXPECT_FALSE(doc.Error().Failed());
  EXPECT_FALSE(doc.ValidateOnParse());
  doc.SetValidateOnParse(true);
  EXPECT_TRUE(doc.Options().validateOnParse);
  EXPECT_TRUE(doc.Options().schemas == cache);
  EXPECT_EQ(Document::Parse(doc.Xml(), doc.Options()).Error().errorCode, err::ContentInvalid);
  EXPECT_TRUE(Document(doc.CloneNode(true)).ValidateOnParse());
  // A failed parse keeps the settings asked for.
  Document failed = Document::Parse(Order(""), doc.Options());
  EXPECT_TRUE(failed.ValidateOnParse());
  EXPECT_TRUE(failed.Schemas() == cache);
}

TEST(XdrValidatorTest, LoadedFilesAreValidatedToo) {
  test::TempFolder tmp;
  const std::string path = tmp / "order.xml";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(("<?xml version=\"1.0\"?>\n" + Order("<Id>x</Id>")).c_str(), f);
    std::fclose(f);
  }
  Document doc = Document::Load(path, ParseOptions{true, SchemaCache(kFixtures)});
  EXPECT_EQ(doc.Error().errorCode, err::ValueInvalid);
  EXPECT_EQ(doc.Error().line, 2);
  EXPECT_EQ(doc.Error().url, path);
  EXPECT_EQ(doc.Error().srcText, Order("<Id>x</Id>"));
  EXPECT_FALSE(Document::Load(path).Error().Failed());
}

// Schemas given as text under a namespace of their own, for the rules Orders.xml lacks.
SchemaCache CacheWith(const std::string& body) {
  SchemaCache cache;
  cache.Add("urn:t", Document::Parse("<Schema xmlns=\"urn:schemas-microsoft-com:xml-data\" "
                                     "xmlns:dt=\"urn:schemas-microsoft-com:datatypes\">" +
                                     body + "</Schema>"));
  return cache;
}

TEST(XdrValidatorTest, OrderModelAndOccurrenceRules) {
  const std::string leaves =
      "<ElementType name=\"a\" content=\"empty\"/><ElementType name=\"b\" content=\"empty\"/>"
      "<ElementType name=\"c\" content=\"empty\"/>";
  struct Case {
    std::string type;  // the ElementType "r"
    std::string children;
    bool valid;
  } cases[] = {
      {"<ElementType name=\"r\" content=\"eltOnly\" order=\"many\"><element type=\"a\"/><element type=\"b\"/></ElementType>",
       "<b/><a/><b/>", true},
      {"<ElementType name=\"r\" content=\"eltOnly\" order=\"many\"><element type=\"a\"/></ElementType>", "", true},
      {"<ElementType name=\"r\" content=\"eltOnly\" order=\"many\" model=\"closed\"><element type=\"a\"/></ElementType>", "<c/>", false},
      {"<ElementType name=\"r\" content=\"eltOnly\" order=\"one\"><element type=\"a\"/><element type=\"b\"/></ElementType>",
       "<b/>", true},
      {"<ElementType name=\"r\" content=\"eltOnly\" order=\"one\"><element type=\"a\"/><element type=\"b\"/></ElementType>",
       "", false},
      {"<ElementType name=\"r\" content=\"eltOnly\"><group order=\"seq\" maxOccurs=\"*\"><element type=\"a\"/>"
       "<element type=\"b\"/></group></ElementType>",
       "<a/><b/><a/><b/>", true},
      {"<ElementType name=\"r\" content=\"eltOnly\"><group order=\"seq\" maxOccurs=\"*\"><element type=\"a\"/>"
       "<element type=\"b\"/></group></ElementType>",
       "<a/><b/><a/>", false},
      {"<ElementType name=\"r\" content=\"eltOnly\"><group order=\"one\" minOccurs=\"0\"><element type=\"a\"/>"
       "<element type=\"b\"/></group><element type=\"c\"/></ElementType>",
       "<c/>", true},
      {"<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\" maxOccurs=\"*\"/><element type=\"a\" minOccurs=\"0\"/>"
       "</ElementType>",
       "<a/><a/><a/>", true},  // an ambiguous model is matched all the same
      // Mixed content: text and the listed elements in any order and number.
      {"<ElementType name=\"r\" content=\"mixed\"><element type=\"a\"/></ElementType>", "x<a/>y<a/>", true},
      {"<ElementType name=\"r\" content=\"mixed\"><element type=\"a\"/></ElementType>", "x", true},
      {"<ElementType name=\"r\" content=\"mixed\" model=\"closed\"><element type=\"a\"/></ElementType>", "<b/>", false},
      // An open model takes undeclared elements and attributes, but names of its own namespace
      // must be declared, and a listed element must still be in order.
      {"<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\"/></ElementType>",
       "<a/><o:x xmlns:o=\"urn:other\"/><c/>", true},
      {"<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\"/></ElementType>", "<a/><zz/>", false},
      {"<ElementType name=\"r\" content=\"eltOnly\"><element type=\"a\"/></ElementType>", "<a/><a/>", false},
      {"<ElementType name=\"r\" content=\"eltOnly\" model=\"closed\"><element type=\"a\"/></ElementType>", "<a/><c/>", false},
      {"<ElementType name=\"r\" content=\"textOnly\"/>", "text<o:x xmlns:o=\"urn:other\"/>", true},
      {"<ElementType name=\"r\" content=\"textOnly\" model=\"closed\"/>", "text<o:x xmlns:o=\"urn:other\"/>", false},
  };
  for (const Case& c : cases) {
    SchemaCache cache = CacheWith(leaves + c.type);
    Document doc = Document::Parse("<r xmlns=\"urn:t\">" + c.children + "</r>", ParseOptions{true, cache});
    EXPECT_EQ(doc.Error().errorCode == 0, c.valid) << c.type << "\n" << c.children << "\n" << doc.Error().reason;
  }
}

// What an open and a closed model let in, in each kind of content: attributes the element type
// does not list (local or top-level types, a prefixed one of the schema's namespace, one of no
// type, one of another namespace) and elements it does not list.
TEST(XdrValidatorTest, OpenAndClosedModelsInEachContentKind) {
  const char* contents[] = {"empty", "textOnly", "eltOnly", "mixed"};
  struct Extra {
    std::string attrs, children;
    bool open, closed;  // valid under each model; empty content always refuses the children
  } extras[] = {
      {" loc=\"1\"", "", true, false},  // an attribute type of its own, not listed
      {" g=\"1\"", "", true, false},    // a top-level attribute type, not listed
      {" t:g=\"1\"", "", true, false},
      {" nope=\"1\"", "", false, false},  // of its own vocabulary without a type
      {" t:nope=\"1\"", "", false, false},
      {" o:x=\"1\"", "", true, true},  // another namespace
      {"", "<o:x/>", true, false},
      {"", "<a/>", true, false},  // declared in the schema, not listed
      {"", "<zz/>", false, false},
  };
  for (const char* content : contents) {
    for (const char* model : {"open", "closed"}) {
      SchemaCache cache = CacheWith("<AttributeType name=\"g\"/><ElementType name=\"a\" content=\"empty\"/>"
                                    "<ElementType name=\"r\" content=\"" + std::string(content) + "\" model=\"" +
                                    model + "\"><AttributeType name=\"loc\"/></ElementType>");
      for (const Extra& e : extras) {
        const std::string kind = content;
        bool valid = std::string(model) == "open" ? e.open : e.closed;
        // Empty content holds no elements, text-only content none of its own namespace.
        if (!e.children.empty() && (kind == "empty" || (kind == "textOnly" && e.children != "<o:x/>"))) valid = false;
        const std::string text = "<t:r xmlns:t=\"urn:t\" xmlns=\"urn:t\" xmlns:o=\"urn:other\"" + e.attrs + ">" +
                                 e.children + "</t:r>";
        Document doc = Document::Parse(text, ParseOptions{true, cache});
        EXPECT_EQ(doc.Error().errorCode == 0, valid)
            << content << " " << model << ": " << text << "\n" << doc.Error().reason;
      }
    }
  }
}

TEST(XdrValidatorTest, AttributeRules) {
  const std::string schema =
      "<AttributeType name=\"g\" dt:type=\"int\"/>"
      "<ElementType name=\"r\" content=\"empty\">"
      "  <AttributeType name=\"kind\" dt:type=\"enumeration\" dt:values=\"x y\"/>"
      "  <AttributeType name=\"ver\" default=\"2\" required=\"yes\"/>"
      "  <AttributeType name=\"id\" dt:type=\"id\"/>"
      "  <AttributeType name=\"ref\" dt:type=\"idrefs\"/>"
      "  <attribute type=\"kind\" required=\"yes\"/><attribute type=\"ver\"/><attribute type=\"id\"/>"
      "  <attribute type=\"ref\"/><attribute type=\"g\"/>"
      "</ElementType>"
      "<ElementType name=\"o\" content=\"eltOnly\" model=\"open\"><element type=\"r\" minOccurs=\"0\" maxOccurs=\"*\"/></ElementType>";
  SchemaCache cache = CacheWith(schema);
  struct Case {
    std::string text;
    int32_t code;
  } cases[] = {
      {"<r xmlns=\"urn:t\" kind=\"x\"/>", 0},
      {"<r xmlns=\"urn:t\" kind=\"x\" ver=\"2\" g=\"5\"/>", 0},
      {"<r xmlns=\"urn:t\" kind=\"z\"/>", err::ValueInvalid},
      {"<r xmlns=\"urn:t\"/>", err::AttributeInvalid},                 // kind is required
      {"<r xmlns=\"urn:t\" kind=\"x\" ver=\"3\"/>", err::AttributeInvalid},  // required with default: fixed
      {"<r xmlns=\"urn:t\" kind=\"x\" g=\"five\"/>", err::ValueInvalid},
      {"<r xmlns=\"urn:t\" kind=\"x\" other=\"1\"/>", err::AttributeInvalid},
      {"<t:r xmlns:t=\"urn:t\" kind=\"x\" t:g=\"1\"/>", 0},           // a prefixed attribute of the schema
      {"<t:r xmlns:t=\"urn:t\" kind=\"x\" t:nope=\"1\"/>", err::AttributeInvalid},
      {"<o xmlns=\"urn:t\" g=\"1\"/>", 0},                            // open: a top-level type is enough
      {"<o xmlns=\"urn:t\" g=\"x\"/>", err::ValueInvalid},
      {"<o xmlns=\"urn:t\" nope=\"1\"/>", err::AttributeInvalid},
      {"<o xmlns=\"urn:t\"><r kind=\"x\" id=\"a\"/><r kind=\"y\" id=\"b\" ref=\"a b\"/></o>", 0},
      {"<o xmlns=\"urn:t\"><r kind=\"x\" id=\"a\"/><r kind=\"y\" id=\"a\"/></o>", err::ValueInvalid},
      {"<o xmlns=\"urn:t\"><r kind=\"x\" ref=\"c\"/></o>", err::ValueInvalid},
  };
  for (const Case& c : cases) {
    Document doc = Document::Parse(c.text, ParseOptions{true, cache});
    EXPECT_EQ(doc.Error().errorCode, c.code) << c.text << "\n" << doc.Error().reason;
  }
}

}  // namespace
}  // namespace qor::dom
