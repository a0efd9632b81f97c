#include "Framework/QorXMLMessage/QorMsgElementInfo.h"

#include <gtest/gtest.h>

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/QorMsgValidAttributes.h"
#include "Framework/QorXMLMessage/QorMsgValidElements.h"
#include "Framework/QorXMLMessage/QorMsgAttributes.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"

namespace qor {
namespace {

class QorMsgInfoTest : public test::MsgFixture {
 protected:
  void SetUp() override {
    MsgFixture::SetUp();
    msg.InitMessage("Orders");
    body = msg.RootElement();
  }
  std::shared_ptr<QorMsgElementInfo> Info(const char* child) {
    return body->ChildElements(Variant(child))->Info();
  }
  QorMessage msg;
  std::shared_ptr<QorMsgElement> body;
};

TEST_F(QorMsgInfoTest, ElementInfoReadsTheElementType) {
  struct Case { const char* child; bool children; bool value; bool open; const char* type; };
  const Case cases[] = {
      {"Id", false, true, false, "int"},      {"Bare", false, false, false, "none"},
      {"Comment", true, true, false, "none"}, {"Bag", true, false, true, "none"},
      {"Empty", false, false, false, "none"}, {"Blob", false, true, false, "bin.base64"},
  };
  for (const Case& c : cases) {
    const auto info = Info(c.child);
    EXPECT_EQ(info->Name(), c.child);
    EXPECT_EQ(info->CanHaveChildren(), c.children) << c.child;
    EXPECT_EQ(info->CanHaveValue(), c.value) << c.child;
    EXPECT_EQ(info->IsOpenModel(), c.open) << c.child;
    EXPECT_EQ(info->DataType(), c.type) << c.child;
  }
  EXPECT_EQ(Info("Id")->MinLength(), -1);
  EXPECT_EQ(Info("Name")->MinLength(), 1);
  EXPECT_EQ(Info("Name")->MaxLength(), 40);
  EXPECT_EQ(Info("Name")->Description(), "The name of the order or line.");
  EXPECT_EQ(Info("Id")->Description(), "");
  // Occurrences come from the parent type's reference; the body and group members have 1.
  EXPECT_EQ(Info("Line")->MaxOccurrences(), -1);
  EXPECT_EQ(Info("Line")->MinOccurrences(), 0);
  EXPECT_EQ(Info("Id")->MinOccurrences(), 1);
  EXPECT_EQ(body->Info()->MaxOccurrences(), 1);
  EXPECT_EQ(body->Info()->MinOccurrences(), 1);
  const auto cash = body->ChildElements(Variant("Payment"))->ChildElements(Variant("Cash"))->Info();
  EXPECT_EQ(cash->MaxOccurrences(), 1);
  EXPECT_EQ(cash->MinOccurrences(), 1);
}

// An element's information is one object for the element's life, however late it is first
// asked for; a message answers a context before its first load too.
TEST_F(QorMsgInfoTest, ElementInfoIsOneObjectAndAMessageAlwaysHasAContext) {
  const std::shared_ptr<QorMsgElement> id = body->ChildElements(Variant("Id"));
  const std::shared_ptr<QorMsgElementInfo> first = id->Info();
  EXPECT_EQ(id->Info(), first);
  EXPECT_EQ(body->Info(), body->Info());
  EXPECT_NE(body->Info(), first);
  EXPECT_EQ(first->Name(), "Id");
  // The information a loaded message's element gives is that of its own type.
  QorMessage loaded;
  loaded.LoadMessageFromString(msg.XML());
  EXPECT_EQ(loaded.RootElement()->ChildElements(Variant("Id"))->Info()->DataType(), "int");
  EXPECT_EQ(loaded.RootElement()->Info(), loaded.RootElement()->Info());
  const QorMessage fresh;
  ASSERT_NE(fresh.Context(), nullptr);
  ASSERT_NE(fresh.Context()->index, nullptr);
  EXPECT_EQ(fresh.Context()->index->Count(), 0);
  EXPECT_TRUE(fresh.Context()->message.IsNull());
  EXPECT_NE(loaded.Context()->index->Count(), 0);
  EXPECT_FALSE(loaded.Context()->message.IsNull());
}

TEST_F(QorMsgInfoTest, ValidChildrenAreSampledWithoutTouchingTheMessage) {
  const std::string before = msg.XML();
  const auto valid = body->KnownValidChildren();
  EXPECT_EQ(valid->Count(), 14);
  EXPECT_EQ(valid->Element(Variant(2))->Name(), "Name");
  EXPECT_EQ(valid->Element(Variant("2"))->Name(), "Name");
  EXPECT_EQ(valid->Element(Variant("Line"))->MaxOccurrences(), -1);
  EXPECT_EQ(valid->NewEnum().size(), 14u);
  EXPECT_EQ(&valid->NewEnum(), &valid->NewEnum());
  EXPECT_TRUE(valid->Exists("Line"));
  EXPECT_FALSE(valid->Exists("Li'ne"));
  EXPECT_EQ(test::DescriptionOf([&] { valid->Element(Variant(15)); }), "Child 15 does not exist.");
  EXPECT_EQ(test::ErrorOf([&] { valid->Element(Variant("Nothing")); }), qorMsgErrorNoChild);
  EXPECT_EQ(msg.XML(), before);
  // A group's members, each with occurrences 1.
  const auto members = body->ChildElements(Variant("Payment"))->KnownGroupElements(2);
  EXPECT_EQ(members->Count(), 2);
  EXPECT_EQ(members->Element(Variant("Expiry"))->MinOccurrences(), 1);
}

TEST_F(QorMsgInfoTest, AttributeInfoReadsReferenceAndType) {
  const auto attributes = body->Attributes()->KnownValidAttributes();
  EXPECT_EQ(attributes->Count(), 5);
  EXPECT_EQ(attributes->Attrib(Variant(1))->Name(), "kind");
  EXPECT_EQ(attributes->NewEnum().size(), 5u);
  EXPECT_TRUE(attributes->Exists("status"));
  EXPECT_FALSE(attributes->Exists("code"));
  EXPECT_EQ(test::DescriptionOf([&] { attributes->Attrib(Variant("code")); }), "Attribute 'code' does not exist.");
  EXPECT_EQ(test::ErrorOf([&] { attributes->Attrib(Variant(6)); }), qorMsgErrorNoAttribute);

  const auto fixed = attributes->Attrib(Variant("fixed"));
  EXPECT_TRUE(fixed->Required());
  EXPECT_EQ(fixed->DefaultValue(), "F1");
  EXPECT_TRUE(fixed->ReadOnly());
  EXPECT_EQ(fixed->DataType(), "none");
  const auto status = attributes->Attrib(Variant("status"));
  EXPECT_FALSE(status->Required());
  EXPECT_EQ(status->DefaultValue(), "green");
  EXPECT_EQ(status->Values(), (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_TRUE(status->ValidateValue("GREEN", false, false));
  EXPECT_FALSE(status->ValidateValue("", false, false));
  EXPECT_FALSE(status->ValidateValue("purple", false, false));
  EXPECT_EQ(test::DescriptionOf([&] { status->ValidateValue("purple", true, false); }),
            "Attribute 'status' cannot have value 'purple' as it does not correspond to type 'enumeration.'");
  EXPECT_EQ(test::DescriptionOf([&] { fixed->ValidateValue("F1", true, false); }),
            "Attribute 'fixed' is read-only and must contain the value 'F1.'");
  EXPECT_TRUE(fixed->ValidateValue("F1", true, true));
  const auto label = attributes->Attrib(Variant("label"));
  EXPECT_FALSE(label->ValidateValue("", false, false));
  EXPECT_TRUE(label->ValidateValue("a", false, false));
  // A required attribute without a default is not read-only; a local type wins.
  const auto line = body->AddChild("Line")->Attributes()->KnownValidAttributes();
  EXPECT_TRUE(line->Attrib(Variant("code"))->Required());
  EXPECT_FALSE(line->Attrib(Variant("code"))->ReadOnly());
  EXPECT_EQ(line->Attrib(Variant("kind"))->DefaultValue(), "line");
}

}  // namespace
}  // namespace qor
