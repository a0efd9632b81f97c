#include "Framework/QorXMLMessage/QorMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class QorMessageTest : public test::MsgFixture {
 protected:
  void SetUp() override {
    MsgFixture::SetUp();
    SetFolder(MsgFolders::kMsgPath, messages.path().string());
  }
  test::TempFolder messages;
};

TEST_F(QorMessageTest, ANewMessageIsBuiltFromItsSchema) {
  QorMessage msg;
  msg.InitMessage("Orders");
  EXPECT_EQ(msg.SchemaFile(), "Orders");
  EXPECT_EQ(msg.MsgType(), "Order");
  EXPECT_EQ(msg.Class(), "Order");
  EXPECT_EQ(msg.Version(), "1.0.0");
  EXPECT_EQ(msg.Encoding(), "iso-8859-1");
  EXPECT_EQ(msg.RootElement(), msg.RootElement());
  EXPECT_EQ(msg.RootElement()->ElementName(), "Order");
  const std::string xml = msg.XML();
  EXPECT_TRUE(StartsWith(xml, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><QorMessage version=\"1.0.0\" msgType=\"Order\" "))
      << xml;
  // The minimal body: the required child and the required or defaulted attributes.
  EXPECT_NE(xml.find("<Order xmlns=\"ref-schema:\" kind=\"std\" fixed=\"F1\" status=\"green\"><Id/></Order>"),
            std::string::npos)
      << xml;
  QorMessage line;
  line.InitMessage(Fixture("Orders.xml"), "Line");
  EXPECT_EQ(line.SchemaFile(), Fixture("Orders.xml"));
  // A local AttributeType wins; a required attribute without default is empty.
  EXPECT_NE(line.XML().find("<Line xmlns=\"ref-schema:\" code=\"\" kind=\"line\"><Id/></Line>"), std::string::npos)
      << line.XML();
}

TEST_F(QorMessageTest, SchemasThatCannotServeAreRefused) {
  struct Case { const char* schema; const char* root; int32_t error; };
  const Case cases[] = {
      {"Duplicate", "", qorMsgErrorDuplicateSchema},
      {"NoTypes", "", qorMsgErrorInvalidSchema},
      {"BadAttribute", "", qorMsgErrorUnknownAttribute},
      {"Orders", "Nothing", qorMsgErrorUnknownElement},
      {"Missing", "", qorMsgErrorLoadingSchema},
  };
  for (const Case& c : cases) {
    QorMessage msg;
    EXPECT_EQ(test::ErrorOf([&] { msg.InitMessage(c.schema, c.root); }), c.error) << c.schema;
    EXPECT_EQ(test::ErrorOf([&] { msg.RootElement(); }), qorMsgErrorNotInitialized);
  }
  int32_t number = 0;
  EXPECT_EQ(test::DescriptionOf([] { QorMessage().InitMessage("Duplicate"); }, &number),
            "Bad schema.  ElementType 'ITEM' exists more than once");
}

TEST_F(QorMessageTest, ASchemaGivenAsTextLeavesNoFileBehind) {
  test::TempFolder temp;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", temp.path().c_str(), 1);
  QorMessage msg;
  msg.InitMessageFromString(TextFile::ReadAllText(Fixture("Orders.xml")), "Line");
  EXPECT_EQ(msg.RootElement()->ElementName(), "Line");
  EXPECT_TRUE(StartsWith(msg.SchemaFile(), temp.path().string() + "/MSG"));
  EXPECT_EQ(test::ErrorOf([&] { msg.InitMessageFromString("<Schema", ""); }), qorMsgErrorLoadingSchema);
  EXPECT_EQ(test::ErrorOf([&] { msg.InitMessageFromString(TextFile::ReadAllText(Fixture("Orders.xml")), "No"); }),
            qorMsgErrorUnknownElement);
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
  if (old) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST_F(QorMessageTest, HeaderPropertiesReadAndWriteTheEnvelope) {
  QorMessage msg;
  EXPECT_EQ(test::ErrorOf([&] { msg.Version(); }), qorMsgErrorNotInitialized);
  EXPECT_EQ(test::ErrorOf([&] { msg.XML(); }), qorMsgErrorNotInitialized);
  EXPECT_EQ(test::ErrorOf([&] { msg.SaveMessage("x"); }), qorMsgErrorNotInitialized);
  EXPECT_EQ(msg.SchemaPath(), Fixture(""));
  EXPECT_EQ(msg.MsgPath(), messages.path().string() + "/");
  msg.InitMessage("Orders");
  msg.SetDeliveryOptions(3);
  EXPECT_EQ(msg.DeliveryOptions(), 3);
  EXPECT_EQ(msg.RootNode().GetAttribute("deliveryOptions"), "3");
  msg.SetTag("t1");
  msg.SetClass("c1");
  msg.SetSubType("s1");
  EXPECT_EQ(msg.Tag() + msg.Class() + msg.SubType(), "t1c1s1");
  int32_t number = 0;
  EXPECT_EQ(test::DescriptionOf([&] { msg.SetMsgType("a/b"); }, &number), "Invalid characters found in MsgType.");
  EXPECT_EQ(number, qorMsgErrorInvalidMsgType);
  EXPECT_EQ(test::DescriptionOf([&] { msg.SetSubType("a\tb"); }), "Invalid characters found in SubType.");
  EXPECT_EQ(msg.MsgType(), "Order");
  EXPECT_EQ(msg.SubType(), "s1");
  msg.RootNode().SetAttribute("deliveryResult", "");
  EXPECT_EQ(test::ErrorOf([&] { msg.DeliveryResult(); }), err::TypeMismatch);
  msg.RootNode().SetAttribute("timeStamp", "2021-03-04 05:06:07");
  EXPECT_EQ(Format(Variant(msg.TimeStamp()), "yyyy-mm-dd hh:nn:ss"), "2021-03-04 05:06:07");
}

TEST_F(QorMessageTest, SavedMessagesLoadBackWithTheirHeader) {
  QorMessage msg;
  msg.InitMessage("Orders");
  msg.SetTag("keep");
  msg.SaveMessage("Out");
  const std::string saved = TextFile::ReadAllText(messages / "Out.xml");
  EXPECT_EQ(saved, msg.XML() + "\r\n");
  QorMessage back;
  back.LoadMessage("Out");
  EXPECT_EQ(back.UniqueID(), msg.UniqueID());
  EXPECT_EQ(back.Tag(), "keep");
  EXPECT_EQ(back.SchemaFile(), "Orders");
  EXPECT_EQ(back.XML(), msg.XML());
}

TEST_F(QorMessageTest, LoadedTextIsWrappedAndChecked) {
  QorMessage msg;
  msg.SetDefaultSchemaURL("Orders");
  msg.LoadMessageFromString("<Order fixed=\"F1\"><Id>4</Id></Order>");
  EXPECT_EQ(msg.MsgType(), "Order");
  EXPECT_EQ(msg.Class(), "Order");
  EXPECT_EQ(msg.SchemaFile(), "Orders.xml");
  EXPECT_EQ(msg.RootElement()->ChildElements(Variant("Id"))->TextValue(), "4");
  // An envelope keeps its identity; the legacy envelope is renamed.
  msg.LoadMessageFromString(
      "<KVRMessage uniqueID=\"u-1\" timeStamp=\"2020-01-02 03:04:05\"><Order xmlns=\"ref-schema:Orders\" "
      "fixed=\"F1\"><Id>5</Id></Order></KVRMessage>\r\n");
  EXPECT_EQ(msg.UniqueID(), "u-1");
  EXPECT_EQ(msg.RootNode().GetAttribute("timeStamp"), "2020-01-02 03:04:05");
  EXPECT_EQ(msg.RootNode().NodeName(), "QorMessage");
  struct Case { const char* text; int32_t error; };
  const Case cases[] = {
      {"<Order xmlns=\"urn:orders\"><Id>1</Id></Order>", qorMsgErrorNoSchema},
      {"<QorMessage schemaURL=\"Orders\"><Order><Id>1</Id></Order></QorMessage>", qorMsgErrorNoSchema},
      {"<Order xmlns=\"ref-schema:/etc/passwd\"/>", qorMsgErrorLoadingSchema},
      {"<Order xmlns=\"ref-schema:\"><Id>1</Id>", qorMsgErrorLoadingXML},
  };
  for (const Case& c : cases) {
    QorMessage other;
    other.SetDefaultSchemaURL("Orders");
    EXPECT_EQ(test::ErrorOf([&] { other.LoadMessageFromString(c.text); }), c.error) << c.text;
  }
}

TEST_F(QorMessageTest, CopiesAreIndependent) {
  QorMessage msg;
  msg.InitMessage("Orders");
  msg.SetTag("t");
  msg.SetClass("c");
  msg.SetSubType("s");
  std::shared_ptr<QorMessage> clone = msg.CloneMessage();
  EXPECT_EQ(clone->UniqueID(), msg.UniqueID());
  EXPECT_EQ(clone->XML(), msg.XML());
  clone->RootElement()->AddChild("Name");
  EXPECT_EQ(msg.RootElement()->Count(), 1);
  EXPECT_EQ(clone->RootElement()->Count(), 2);

  QorMessage from;
  from.LoadMessageFromElement(*clone->RootElement()->ChildElements(Variant(1)));
  EXPECT_NE(from.UniqueID(), msg.UniqueID());
  EXPECT_EQ(from.MsgType(), "Id");
  EXPECT_EQ(from.SubType(), "");
  EXPECT_EQ(from.Class(), "c");
  EXPECT_EQ(from.Tag(), "t");
  EXPECT_EQ(from.RootElement()->ElementName(), "Id");
}

}  // namespace
}  // namespace qor
