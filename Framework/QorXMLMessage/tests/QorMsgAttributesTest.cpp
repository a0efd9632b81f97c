#include "Framework/QorXMLMessage/QorMsgAttributes.h"

#include <gtest/gtest.h>

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgAttribute.h"
#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Dom/DomErrors.h"

namespace qor {
namespace {

class QorMsgAttributesTest : public test::MsgFixture {
 protected:
  void SetUp() override {
    MsgFixture::SetUp();
    msg.InitMessage("Orders");
    attributes = msg.RootElement()->Attributes();
  }
  std::string Names() {
    std::string names;
    for (const auto& a : attributes->NewEnum()) names += a->Name() + " ";
    return names;
  }
  QorMessage msg;
  std::shared_ptr<QorMsgAttributes> attributes;
};

TEST_F(QorMsgAttributesTest, PositionsSkipTheNamespaceDeclaration) {
  EXPECT_EQ(attributes->NamespaceOffset(), 1);
  EXPECT_EQ(attributes->Count(), 3);
  EXPECT_EQ(attributes->Attrib(Variant(1))->Name(), "kind");
  EXPECT_EQ(attributes->Attrib(Variant(1))->Value(), "std");
  EXPECT_EQ(Names(), "kind fixed status ");
  EXPECT_EQ(test::ErrorOf([&] { attributes->Attrib(Variant(4)); }), qorMsgErrorNoAttribute);
  EXPECT_TRUE(attributes->Exists("fixed"));
  EXPECT_FALSE(attributes->Exists("note"));
  // A child element has no declaration of its own.
  const auto line = msg.RootElement()->AddChild("Line")->Attributes();
  EXPECT_EQ(line->NamespaceOffset(), 0);
  EXPECT_EQ(line->Attrib(Variant(1))->Name(), "code");
}

TEST_F(QorMsgAttributesTest, AddAndRemoveFollowTheDeclarations) {
  EXPECT_EQ(test::DescriptionOf([&] { attributes->AddAttribute("nope"); }),
            "An AttributeType named \"nope\" does not exist in schema.");
  EXPECT_EQ(attributes->AddAttribute("label", "x")->Value(), "x");
  EXPECT_EQ(test::DescriptionOf([&] { attributes->AddAttribute("label"); }), "Attribute 'label' already exists.");
  EXPECT_EQ(Names(), "kind fixed status label ");
  attributes->RemoveAttribute(Variant("label"));
  EXPECT_EQ(test::ErrorOf([&] { attributes->AddAttribute("label"); }), qorMsgErrorBadAttributeValue);
  EXPECT_FALSE(attributes->Exists("label"));
  // Reading a declared absent attribute makes it.
  EXPECT_EQ(attributes->Attrib(Variant("note"))->Value(), "");
  EXPECT_TRUE(attributes->Exists("note"));
  attributes->RemoveAttribute(Variant("note"));
  EXPECT_FALSE(attributes->Exists("note"));
  for (const char* name : {"kind", "fixed", "status"}) {
    EXPECT_EQ(test::DescriptionOf([&] { attributes->RemoveAttribute(Variant(name)); }),
              std::string("Attribute '") + name + "' is required.");
  }
  EXPECT_EQ(test::ErrorOf([&] { attributes->RemoveAttribute(Variant("nope")); }), qorMsgErrorNoAttribute);
  EXPECT_EQ(test::ErrorOf([&] { attributes->RemoveAttribute(Variant(9)); }), qorMsgErrorNoAttribute);

  // A typed value is stored through its type; one it refuses leaves no attribute behind.
  const auto line = msg.RootElement()->AddChild("Line")->Attributes();
  EXPECT_EQ(test::ErrorOf([&] { line->AddAttribute("count", "x"); }), dom::err::ValueInvalid);
  EXPECT_FALSE(line->Exists("count"));
  EXPECT_EQ(line->AddAttribute("count", "7")->Value(), "7");
  // An enumeration without a default cannot be made empty: reading it gives nothing.
  EXPECT_EQ(line->Attrib(Variant("status")), nullptr);
  EXPECT_FALSE(line->Exists("status"));
}

TEST_F(QorMsgAttributesTest, ValuesAreChecked) {
  const auto status = attributes->Attrib(Variant("status"));
  status->SetValue("blue");
  EXPECT_EQ(msg.RootNode().FirstChild().GetAttribute("status"), "blue");
  EXPECT_EQ(test::ErrorOf([&] { status->SetValue("purple"); }), qorMsgErrorBadAttributeValue);
  EXPECT_EQ(test::ErrorOf([&] { attributes->Attrib(Variant("fixed"))->SetValue("F1"); }), qorMsgErrorAttributeReadOnly);
  EXPECT_EQ(status->Info()->DataType(), "enumeration");
  EXPECT_EQ(status->Info(), status->Info());
}

}  // namespace
}  // namespace qor
