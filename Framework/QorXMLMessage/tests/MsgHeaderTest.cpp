#include "Framework/QorXMLMessage/Internal/MsgHeader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor {
namespace {

using namespace MsgHeader;

// True when text has the shape: "9" a digit, "x" a lower-case hexadecimal digit, others themselves.
bool HasShape(const std::string& text, const std::string& shape) {
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool ok = shape[i] == '9'   ? std::isdigit(c) != 0
                    : shape[i] == 'x' ? std::isdigit(c) != 0 || (c >= 'a' && c <= 'f')
                                      : text[i] == shape[i];
    if (!ok) return false;
  }
  return true;
}

class MsgHeaderTest : public test::MsgFixture {
 protected:
  static std::vector<std::string> AttributeNames(const dom::Node& element) {
    std::vector<std::string> names;
    for (size_t i = 0; i < element.AttributeCount(); ++i) names.push_back(element.AttributeAt(i).NodeName());
    return names;
  }
};

TEST_F(MsgHeaderTest, ABodyGetsAnEnvelopeWithTheHeaderInOrder) {
  dom::Document document = dom::Document::Parse("<Order xmlns=\"x-schema:/s/orders.xml\"><Id>1</Id></Order>");
  BuildHeader(document, "Orders");
  const dom::Node envelope = document.DocumentElement();
  EXPECT_EQ(envelope.NodeName(), "QorMessage");
  EXPECT_EQ(envelope.FirstChild().NodeName(), "Order");
  const std::vector<std::string> order = {"version",        "msgType", "uniqueID", "subType", "timeStamp", "schemaURL",
                                          "deliveryOptions", "deliveryResult", "tag", "class", "encoding"};
  EXPECT_EQ(AttributeNames(envelope), order);
  EXPECT_EQ(envelope.GetAttribute("version"), "1.0.0");
  EXPECT_EQ(envelope.GetAttribute("msgType"), "Order");
  EXPECT_EQ(envelope.GetAttribute("class"), "Order");
  EXPECT_EQ(envelope.GetAttribute("schemaURL"), "Orders");
  EXPECT_EQ(envelope.GetAttribute("subType"), "");
  EXPECT_EQ(envelope.GetAttribute("tag"), "");
  EXPECT_EQ(envelope.GetAttribute("deliveryOptions"), "0");
  EXPECT_EQ(envelope.GetAttribute("deliveryResult"), "0");
  EXPECT_EQ(envelope.GetAttribute("encoding"), "iso-8859-1");
  EXPECT_TRUE(HasShape(envelope.GetAttribute("uniqueID"), "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"));
  EXPECT_TRUE(HasShape(envelope.GetAttribute("timeStamp"), "9999-99-99 99:99:99"));
  EXPECT_NE(NewUniqueID(), NewUniqueID());
  CheckHeader(document);
}

TEST_F(MsgHeaderTest, AnEnvelopeKeepsItsAttributesAndGetsTheMissingOnesLast) {
  dom::Document document = dom::Document::Parse(
      "<QorMessage timeStamp=\"2020-01-02 03:04:05\" uniqueID=\"u1\" tag=\"t\"><Order/></QorMessage>");
  BuildHeader(document, "Orders");
  const dom::Node envelope = document.DocumentElement();
  const std::vector<std::string> order = {"timeStamp", "uniqueID",        "tag",            "version",
                                          "msgType",   "subType",         "schemaURL",      "deliveryOptions",
                                          "deliveryResult", "class", "encoding"};
  EXPECT_EQ(AttributeNames(envelope), order);
  EXPECT_EQ(envelope.GetAttribute("uniqueID"), "u1");
  EXPECT_EQ(envelope.GetAttribute("timeStamp"), "2020-01-02 03:04:05");
  EXPECT_EQ(envelope.GetAttribute("msgType"), "QorMessage");
}

TEST_F(MsgHeaderTest, OnlyTheHeadersOwnNamesCountAsPresent) {
  // A prefixed attribute or a declaration of the same local name is not the header's: the
  // header's own attribute is still added, after them.
  dom::Document document = dom::Document::Parse(
      "<QorMessage xmlns:p=\"urn:p\" p:version=\"9\" class=\"c\" version=\"2\" p:tag=\"t\" encoding=\"e\">"
      "<Order/></QorMessage>");
  BuildHeader(document, "Orders");
  const dom::Node envelope = document.DocumentElement();
  const std::vector<std::string> order = {"xmlns:p",  "p:version", "class",     "version",         "p:tag",
                                          "encoding", "msgType",   "uniqueID",  "subType",         "timeStamp",
                                          "schemaURL", "deliveryOptions", "deliveryResult", "tag"};
  EXPECT_EQ(AttributeNames(envelope), order);
  EXPECT_EQ(envelope.GetAttribute("version"), "2");
  EXPECT_EQ(envelope.GetAttribute("class"), "c");
  EXPECT_EQ(envelope.GetAttribute("tag"), "");
  CheckHeader(document);
}

TEST_F(MsgHeaderTest, TheCheckWantsTheTenAttributesButNotTheEncoding) {
  const std::string full =
      "version=\"\" msgType=\"\" uniqueID=\"\" subType=\"\" timeStamp=\"\" schemaURL=\"\" deliveryOptions=\"\" "
      "tag=\"\" class=\"\" deliveryResult=\"\"";
  CheckHeader(dom::Document::Parse("<QorMessage " + full + "><Order/></QorMessage>"));
  EXPECT_EQ(test::ErrorOf([&] { CheckHeader(dom::Document::Parse("<Other " + full + "/>")); }),
            qorMsgErrorInvalidMessage);
  EXPECT_EQ(test::ErrorOf([&] {
              CheckHeader(dom::Document::Parse("<QorMessage " + Replace(full, "tag=\"\"", "") + "/>"));
            }),
            qorMsgErrorInvalidMessage);
}

TEST_F(MsgHeaderTest, OutgoingTextNamesItsSchemasInTheRefForm) {
  struct Case { const char* text; const char* result; const char* location; };
  const Case cases[] = {
      // The body's schema becomes "ref-schema:"; a descendant of the same schema (any case) loses its declaration.
      {"<Q><Order xmlns=\"x-schema:/s/orders.xml\"><Bag xmlns=\"x-schema:/S/Orders.XML\"/></Order></Q>",
       "<Q><Order xmlns=\"ref-schema:\"><Bag/></Order></Q>", "/s/orders.xml"},
      // Another file of the same folder is named by its file name, one elsewhere by its location.
      {"<Order xmlns=\"x-schema:/s/orders.xml\"><Bag\txmlns=\"x-schema:/s/other.xml\"/>"
       "<Bag xmlns=\"x-schema:/t/other.xml\"/></Order>",
       "<Order xmlns=\"ref-schema:\"><Bag xmlns=\"ref-schema:other.xml\"/><Bag xmlns=\"ref-schema:/t/other.xml\"/>"
       "</Order>",
       "/s/orders.xml"},
      // Forms already in the ref form, and empty locations, stay; an empty declaration is the default schema.
      {"<Order xmlns=\"ref-schema:\"><A xmlns=\"x-schema:\"/></Order>", "<Order xmlns=\"ref-schema:\"><A xmlns=\"x-schema:\"/></Order>",
       "Orders"},
      {"<Order xmlns=\"\"/>", "<Order xmlns=\"ref-schema:\"/>", "Orders"},
      // Prefixed declarations are not the schema's.
      {"<p:Order xmlns:p=\"urn:x\" xmlns=\"x-schema:/s/a.xml\"/>", "<p:Order xmlns:p=\"urn:x\" xmlns=\"ref-schema:\"/>",
       "/s/a.xml"},
  };
  for (const Case& c : cases) {
    std::string location;
    EXPECT_EQ(NamespacesToRefForm(c.text, location, "Orders"), c.result) << c.text;
    EXPECT_EQ(location, c.location) << c.text;
  }
  for (const char* text : {"<Order xmlns=\"urn:orders\"/>", "<Order xmlns=\"x-schema:/s/a.xml/>"}) {
    std::string location;
    EXPECT_EQ(test::ErrorOf([&] { NamespacesToRefForm(text, location, "Orders"); }), qorMsgErrorNoSchema) << text;
  }
}

TEST_F(MsgHeaderTest, OutgoingTextWithoutADeclarationGetsOneOnItsBody) {
  std::string location;
  EXPECT_EQ(NamespacesToRefForm("<QorMessage a=\"1\"><Order><Id>1</Id></Order></QorMessage>", location, "Orders"),
            "<QorMessage a=\"1\"><Order xmlns=\"ref-schema:\"><Id>1</Id></Order></QorMessage>");
  EXPECT_EQ(location, Fixture("Orders.xml"));
  EXPECT_EQ(test::ErrorOf([&] { NamespacesToRefForm("<Order/>", location, ""); }), qorMsgErrorNoSchema);
  int32_t number = 0;
  EXPECT_EQ(test::DescriptionOf([&] { NamespacesToRefForm("<QorMessage/>", location, "Orders"); }, &number),
            "Error loading XML document: Error -1, Required root element is missing.  Line 1, Pos 1, "
            "Source:<QorMessage/>");
  EXPECT_EQ(number, qorMsgErrorLoadingXML);
  const std::string text = test::DescriptionOf([&] { NamespacesToRefForm("<Order>", location, "Orders"); }, &number);
  EXPECT_EQ(number, qorMsgErrorLoadingXML);
  EXPECT_TRUE(text.find("  Line 1, Pos ") != std::string::npos && text.find("Source:<Order>") != std::string::npos)
      << text;
}

TEST_F(MsgHeaderTest, IncomingTextNamesItsSchemasInTheSchemaForm) {
  const std::string folder = MsgFolders::ResolveSchemaLocation("");
  const std::string own = folder + "Orders.xml";
  EXPECT_EQ(NamespacesToSchemaForm("<QorMessage><Order xmlns=\"ref-schema:\"><Bag xmlns=\"ref-schema:Other\"/>"
                                   "<Bag xmlns=\"x-schema:" + LCase(folder) + "other.xml\"/></Order></QorMessage>",
                                   own),
            "<QorMessage><Order xmlns=\"x-schema:" + LCase(own) + "\"><Bag xmlns=\"x-schema:" + folder +
                "Other.xml\"/><Bag xmlns=\"x-schema:" + LCase(folder) + "other.xml\"/></Order></QorMessage>");
  // The legacy envelope is renamed and what follows its end is dropped.
  EXPECT_EQ(NamespacesToSchemaForm("<KVRMessage a=\"1\"><Order xmlns=\"ref-schema:\"/></KVRMessage>\r\n", own),
            "<QorMessage a=\"1\"><Order xmlns=\"x-schema:" + LCase(own) + "\"/></QorMessage>");
  const std::string declared = "<?xml version=\"1.0\"?><KVRMessage><Order xmlns=\"ref-schema:\"/></KVRMessage>";
  EXPECT_EQ(NamespacesToSchemaForm(declared, own).find("<KVRMessage>"), declared.find("<KVRMessage>"));
  EXPECT_EQ(test::ErrorOf([&] { NamespacesToSchemaForm("<KVRMessage><Order xmlns=\"ref-schema:\"/>", own); }),
            qorMsgErrorInvalidMessage);
  EXPECT_EQ(test::ErrorOf([&] { NamespacesToSchemaForm("<Order/>", own); }), qorMsgErrorNoSchema);
  EXPECT_EQ(test::ErrorOf([&] { NamespacesToSchemaForm("<Order xmlns=\"ref-schema:Other/>", own); }),
            qorMsgErrorNoSchema);
  // Other values stay as they are.
  EXPECT_EQ(NamespacesToSchemaForm("<Order xmlns=\"urn:x\"/>", own), "<Order xmlns=\"urn:x\"/>");
}

TEST_F(MsgHeaderTest, IncomingTextCannotNameSchemasOutsideTheSchemaFolder) {
  const std::string own = Fixture("Orders.xml");
  for (const char* value : {"ref-schema:/etc/passwd", "ref-schema:../../x", "x-schema:/etc/hosts",
                            "x-schema:http://host/Orders.xml", "ref-schema:https://host/Orders",
                            "x-schema:file:///etc/passwd"}) {
    const std::string text = std::string("<Order xmlns=\"") + value + "\"/>";
    EXPECT_EQ(test::ErrorOf([&] { NamespacesToSchemaForm(text, own); }), qorMsgErrorLoadingSchema) << value;
  }
  // The message's own schema too, whether it came from "schemaURL" or from the namespaces.
  std::string text;
  EXPECT_EQ(test::ErrorOf([&] {
              PrepareMessageText("<QorMessage schemaURL=\"/etc/passwd\"><Order xmlns=\"ref-schema:\"/></QorMessage>",
                                 text, true, "");
            }),
            qorMsgErrorLoadingSchema);
  EXPECT_EQ(test::ErrorOf([&] { PrepareMessageText("<Order xmlns=\"x-schema:/etc/passwd\"/>", text, true, ""); }),
            qorMsgErrorLoadingSchema);
}

TEST_F(MsgHeaderTest, PreparedTextNamesItsSchema) {
  const std::string own = LCase(Fixture("Orders.xml"));
  std::string text;
  // No namespace and no schemaURL: the default schema, named by its file name in the schema folder.
  EXPECT_EQ(PrepareMessageText("<Order><Id>1</Id></Order>", text, true, "Orders"), "Orders.xml");
  EXPECT_EQ(text, "<Order xmlns=\"x-schema:" + own + "\"><Id>1</Id></Order>");
  // With a schemaURL the text as read is rewritten, so it must declare its namespace itself.
  EXPECT_EQ(PrepareMessageText("<QorMessage schemaURL=\"Orders\"><Order xmlns=\"\"/></QorMessage>", text, true, ""),
            "Orders");
  EXPECT_EQ(test::ErrorOf([&] {
              PrepareMessageText("<QorMessage schemaURL=\"Orders\"><Order/></QorMessage>", text, true, "Orders");
            }),
            qorMsgErrorNoSchema);
  // Text whose declarations are all of the ref form (as the bus carries it) gets the schema
  // form in each; one declaration of another form anywhere is refused as before.
  EXPECT_EQ(PrepareMessageText("<QorMessage schemaURL=\"Orders\"><Order xmlns=\"ref-schema:\"><Bag "
                               "xmlns=\"ref-schema:\"/></Order></QorMessage>",
                               text, true, ""),
            "Orders");
  EXPECT_EQ(text, "<QorMessage schemaURL=\"Orders\"><Order xmlns=\"x-schema:" + own + "\"><Bag xmlns=\"x-schema:" + own +
                      "\"/></Order></QorMessage>");
  for (const std::string body : {"<Order xmlns=\"ref-schema:\"><Bag xmlns=\"urn:x\"/></Order>",
                                 "<QorMessage schemaURL=\"Orders\"><Order xmlns=\"ref-schema:\"><Bag "
                                 "xmlns=\"urn:x\"/></Order></QorMessage>"}) {
    EXPECT_EQ(test::ErrorOf([&] { PrepareMessageText(body, text, true, "Orders"); }), qorMsgErrorNoSchema) << body;
  }
  // A location in the namespaces names the schema.
  EXPECT_EQ(PrepareMessageText("<Order xmlns=\"x-schema:" + own + "\"/>", text, true, ""), own);
  EXPECT_EQ(text, "<Order xmlns=\"x-schema:" + own + "\"/>");
  // A file is read as lines, each ended by CR LF.
  test::TempFolder folder;
  TextFile::WriteAllText(folder / "m.xml", "<Order xmlns=\"ref-schema:\">\n<Id>1</Id></Order>");
  EXPECT_EQ(PrepareMessageText(folder / "m.xml", text, false, "Orders"), "Orders");
  EXPECT_EQ(text, "<Order xmlns=\"x-schema:" + own + "\">\n<Id>1</Id></Order>\r\n");
}

TEST_F(MsgHeaderTest, TheBusFormFollowsTheSchemaFolderAndIsCheckedAtEveryText) {
  auto busText = [](const std::string& schemaName) {
    return "<QorMessage schemaURL=\"" + schemaName + "\"><Order xmlns=\"ref-schema:\"/></QorMessage>";
  };
  auto formOf = [](const std::string& location) {
    return "<QorMessage schemaURL=\"" + std::string("Orders") + "\"><Order xmlns=\"x-schema:" + LCase(location) +
           "\"/></QorMessage>";
  };
  std::string text;
  EXPECT_EQ(PrepareMessageText(busText("Orders"), text, true, ""), "Orders");
  EXPECT_EQ(text, formOf(Fixture("Orders.xml")));
  // Another schema name, then the first again.
  EXPECT_EQ(PrepareMessageText(busText("Other"), text, true, ""), "Other");
  EXPECT_NE(text.find("x-schema:" + LCase(Fixture("Other.xml")) + "\""), std::string::npos) << text;
  EXPECT_EQ(PrepareMessageText(busText("Orders"), text, true, ""), "Orders");
  EXPECT_EQ(text, formOf(Fixture("Orders.xml")));
  // The schema folder moves: the next text names the schema there.
  test::TempFolder moved;
  TextFile::WriteAllText(moved / "Orders.xml", TextFile::ReadAllText(Fixture("Orders.xml")));
  SetFolder(MsgFolders::kSchemaPath, moved / "");
  EXPECT_EQ(PrepareMessageText(busText("Orders"), text, true, ""), "Orders");
  EXPECT_EQ(text, formOf(moved / "Orders.xml"));
  // Its file goes: every later text is refused, not only the first.
  std::filesystem::remove(moved / "Orders.xml");
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(test::ErrorOf([&] { PrepareMessageText(busText("Orders"), text, true, ""); }), qorMsgErrorLoadingSchema)
        << i;
  // A cache of that folder that holds the schema already needs no file.
  dom::SchemaCache held(MsgFolders::SchemaCacheFolder());
  held.Add("x-schema:" + LCase(moved / "Orders.xml"), dom::Document::Load(Fixture("Orders.xml")));
  EXPECT_EQ(PrepareMessageText(busText("Orders"), text, true, "", &held), "Orders");
  EXPECT_EQ(text, formOf(moved / "Orders.xml"));
  // Back in the first folder, a cache of another folder does not stand in for the file check,
  // even when it holds the location.
  SetFolder(MsgFolders::kSchemaPath, Fixture(""));
  held.Add("x-schema:" + LCase(Fixture("Missing.xml")), dom::Document::Load(Fixture("Orders.xml")));
  EXPECT_EQ(PrepareMessageText(busText("Orders"), text, true, "", &held), "Orders");
  EXPECT_EQ(text, formOf(Fixture("Orders.xml")));
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(test::ErrorOf([&] { PrepareMessageText(busText("Missing"), text, true, "", &held); }),
              qorMsgErrorLoadingSchema)
        << i;
}

}  // namespace
}  // namespace qor
