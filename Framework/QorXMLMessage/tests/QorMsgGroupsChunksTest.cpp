// Groups, binary chunks and transforms of message elements.
#include <gtest/gtest.h>

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/QorMsgValidElements.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Runtime/TextFile.h"

namespace qor {
namespace {

using test::Bytes;
using test::BytesOf;

class QorMsgGroupsChunksTest : public test::MsgFixture {
 protected:
  void SetUp() override {
    MsgFixture::SetUp();
    msg.InitMessage("Orders");
    body = msg.RootElement();
  }
  static std::string Names(const std::shared_ptr<QorMsgElement>& element) {
    std::string names;
    for (int32_t i = 1; i <= element->Count(); ++i) names += element->ChildElements(Variant(i))->ElementName() + " ";
    return names;
  }
  QorMessage msg;
  std::shared_ptr<QorMsgElement> body;
  test::TempFolder files;
};

TEST_F(QorMsgGroupsChunksTest, GroupsAreAlternatives) {
  const std::shared_ptr<QorMsgElement> payment = body->ChildElements(Variant("Payment"));
  EXPECT_EQ(Names(payment), "Cash ");
  EXPECT_EQ(payment->Node().GetAttribute("level"), "low");
  EXPECT_EQ(payment->NumberOfGroups(), 2);
  EXPECT_EQ(payment->CurrentGroup(), 1);
  EXPECT_EQ(payment->ChildElements(Variant("Cash"))->GroupNumber(), 1);
  EXPECT_EQ(body->GroupNumber(), 0);
  EXPECT_EQ(body->ChildElements(Variant("Id"))->GroupNumber(), 0);
  payment->ReplaceGroup(2);
  EXPECT_EQ(Names(payment), "Card Expiry ");
  EXPECT_EQ(payment->CurrentGroup(), 2);
  EXPECT_EQ(payment->ChildElements(Variant("Card"))->GroupNumber(), 2);
  payment->ReplaceGroup(2);
  EXPECT_EQ(Names(payment), "Card Expiry ");
  payment->ReplaceGroup(1);
  EXPECT_EQ(Names(payment), "Cash ");
  EXPECT_TRUE(msg.RootNode().OwnerDocument().ValidateOnParse());
  EXPECT_EQ(test::DescriptionOf([&] { payment->ReplaceGroup(0); }), "Invalid group number specified.");
  EXPECT_EQ(test::ErrorOf([&] { payment->ReplaceGroup(3); }), qorMsgErrorInvalidGroup);
  EXPECT_EQ(test::ErrorOf([&] { payment->KnownGroupElements(3); }), qorMsgErrorInvalidGroup);
  EXPECT_EQ(payment->KnownGroupElements(1)->Count(), 1);
  // A message still valid after the switch reads back.
  QorMessage back;
  back.LoadMessageFromString(msg.XML());
  EXPECT_EQ(Names(back.RootElement()->ChildElements(Variant("Payment"))), "Cash ");
  // The builder makes the first group's required members, at every depth.
  const std::shared_ptr<QorMsgElement> deep = body->ChildElements(Variant("Deep"));
  EXPECT_EQ(Names(deep), "Payment Id ");
  EXPECT_EQ(Names(deep->ChildElements(Variant("Payment"))), "Cash ");
}

TEST_F(QorMsgGroupsChunksTest, ChunksReadFromACursor) {
  const std::shared_ptr<QorMsgElement> blob = body->ChildElements(Variant("Blob"));
  blob->SetValue(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(BytesOf(blob->GetChunk(4)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(BytesOf(blob->GetChunk(4)), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_TRUE(blob->GetChunk(0).IsEmpty());
  EXPECT_EQ(BytesOf(blob->GetChunk(4)), (std::vector<int>{8, 9}));
  EXPECT_EQ(BytesOf(blob->GetChunk(4)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(BytesOf(blob->GetChunk(4, Variant(8))), (std::vector<int>{8, 9}));
  // A new view starts at 0.
  EXPECT_EQ(BytesOf(body->ChildElements(Variant("Blob"))->GetChunk(2)), (std::vector<int>{0, 1}));
  EXPECT_EQ(test::DescriptionOf([&] { body->ChildElements(Variant("Name"))->GetChunk(2); }),
            "Error accessing binary data in element \"Name\".  Either element is empty or is not a compatible data "
            "type.");
}

TEST_F(QorMsgGroupsChunksTest, ChunksAppend) {
  for (const char* type : {"Blob", "Hex"}) {
    const std::shared_ptr<QorMsgElement> element = body->ChildElements(Variant(type));
    element->AppendChunk(Bytes({1, 2, 3, 4, 5}));
    element->AppendChunk(Bytes({6, 7, 8}));
    EXPECT_EQ(BytesOf(element->Value()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << type;
    element->AppendChunk(Bytes({9, 9, 9}), true);
    EXPECT_EQ(BytesOf(element->Value()), (std::vector<int>{9, 9, 9})) << type;
    element->AppendChunk(Variant("aé"), true);
    EXPECT_EQ(BytesOf(element->Value()), (std::vector<int>{0x61, 0, 0xE9, 0})) << type;
  }
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant("Id"))->AppendChunk(Bytes({1})); }), qorMsgErrorBadBinary);
}

TEST_F(QorMsgGroupsChunksTest, ChunksGoToAndComeFromFiles) {
  const std::shared_ptr<QorMsgElement> blob = body->ChildElements(Variant("Blob"));
  blob->SetValue(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const std::string file = files / "chunk.bin";
  // Exactly the bytes asked for, and the file holds nothing else afterwards.
  TextFile::WriteAllText(file, std::string(20, 'x'));
  blob->SaveChunk(file, Variant(2), Variant(3));
  EXPECT_EQ(TextFile::ReadAllText(file), std::string("\x02\x03\x04", 3));
  blob->SaveChunk(file);
  EXPECT_EQ(TextFile::ReadAllText(file).size(), 10u);
  blob->SaveChunk(file, Variant(7));
  EXPECT_EQ(TextFile::ReadAllText(file), std::string("\x07\x08\x09", 3));
  blob->SaveChunk(file, Variant(8), Variant(5));
  EXPECT_EQ(TextFile::ReadAllText(file), std::string("\x08\x09", 2));
  blob->SaveChunk(file, Variant(12));
  EXPECT_EQ(TextFile::ReadAllText(file), std::string("\x08\x09", 2));

  TextFile::WriteAllText(file, "ABCDEF");
  blob->LoadChunk(file);
  EXPECT_EQ(BytesOf(blob->Value()), (std::vector<int>{'A', 'B', 'C', 'D', 'E', 'F'}));
  blob->LoadChunk(file, Variant(3), Variant(2));
  EXPECT_EQ(BytesOf(blob->Value()), (std::vector<int>{'C', 'D'}));
  // Never past the end of the file, wherever the read starts.
  blob->LoadChunk(file, Variant(5), Variant(10));
  EXPECT_EQ(BytesOf(blob->Value()), (std::vector<int>{'E', 'F'}));
  const std::shared_ptr<QorMsgElement> name = body->ChildElements(Variant("Name"));
  name->LoadChunk(file, Variant(2), Variant(3), Variant(64));
  EXPECT_EQ(name->TextValue(), "BCD");
  EXPECT_EQ(test::ErrorOf([&] { blob->LoadChunk(files / "missing.bin"); }), err::FileNotFound);
  EXPECT_EQ(test::ErrorOf([&] { name->SaveChunk(file); }), qorMsgErrorBadBinary);
}

TEST_F(QorMsgGroupsChunksTest, TransformsTakeAStylesheetByFileTextOrElement) {
  body->ChildElements(Variant("Id"))->SetValue(Variant(42));
  EXPECT_EQ(body->TransformXML(Fixture("IdText.xsl")), "Id=42");
  EXPECT_EQ(body->TransformXMLFromString(TextFile::ReadAllText(Fixture("IdText.xsl"))), "Id=42");
  int32_t number = 0;
  test::DescriptionOf([&] { body->TransformXMLFromString("<xsl:stylesheet"); }, &number);
  EXPECT_EQ(number, qorMsgErrorLoadingXML);
  test::DescriptionOf([&] { body->TransformXML(files / "missing.xsl"); }, &number);
  EXPECT_EQ(number, qorMsgErrorLoadingXML);
  // Stylesheets read no other file.
  const std::string reader =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output "
      "method=\"text\"/><xsl:template match=\"/\"><xsl:value-of select=\"document('" +
      Fixture("Orders.xml") + "')\"/></xsl:template></xsl:stylesheet>";
  EXPECT_NE(test::ErrorOf([&] { body->TransformXMLFromString(reader); }), 0);
}

}  // namespace
}  // namespace qor
