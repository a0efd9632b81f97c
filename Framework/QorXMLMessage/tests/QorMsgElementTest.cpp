#include "Framework/QorXMLMessage/QorMsgElement.h"

#include <gtest/gtest.h>

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/QorMsgFoundElements.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor {
namespace {

class QorMsgElementTest : public test::MsgFixture {
 protected:
  void SetUp() override {
    MsgFixture::SetUp();
    msg.InitMessage("Orders");
    body = msg.RootElement();
  }
  // The names of the element's children in order.
  static std::string Names(QorMsgElement& element) {
    std::string names;
    for (const auto& child : element.NewEnum()) names += child->ElementName() + " ";
    return names;
  }
  QorMessage msg;
  std::shared_ptr<QorMsgElement> body;
};

TEST_F(QorMsgElementTest, NavigationByPositionAndName) {
  EXPECT_EQ(body->Parent(), nullptr);
  const std::shared_ptr<QorMsgElement> id = body->ChildElements(Variant(1));
  EXPECT_EQ(id->ElementName(), "Id");
  EXPECT_EQ(id->Parent()->ElementName(), "Order");
  EXPECT_EQ(body->ChildElements(Variant("1"))->ElementName(), "Id");
  EXPECT_EQ(body->ChildElements(Variant("Id"))->Node(), id->Node());
  EXPECT_EQ(test::DescriptionOf([&] { body->ChildElements(Variant(0)); }), "Child 0 does not exist.");
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant(2)); }), qorMsgErrorNoChild);
  EXPECT_TRUE(body->Exists("Id"));
  EXPECT_FALSE(body->Exists("Name"));
  // Positions count element children only, however many other nodes lie between them.
  QorMessage spaced;
  spaced.SetDefaultSchemaURL("Orders");
  spaced.LoadMessageFromString("<Order fixed=\"F1\">\n  <Id>1</Id>\n  <Name>n</Name>\n  <!-- c -->\n</Order>");
  EXPECT_EQ(spaced.RootElement()->Count(), 2);
  EXPECT_EQ(spaced.RootElement()->ChildElements(Variant(2))->ElementName(), "Name");
  EXPECT_EQ(test::ErrorOf([&] { spaced.RootElement()->ChildElements(Variant(3)); }), qorMsgErrorNoChild);
}

TEST_F(QorMsgElementTest, OptionalChildrenAreMadeWhenAskedFor) {
  const std::shared_ptr<QorMsgElement> name = body->ChildElements(Variant("Name"));
  EXPECT_EQ(Names(*body), "Id Name ");
  EXPECT_EQ(name->TextValue(), "");
  // A repeatable child too; a required or undeclared one is not made.
  body->ChildElements(Variant("Line"));
  EXPECT_EQ(Names(*body), "Id Name Line ");
  const std::shared_ptr<QorMsgElement> payment = body->ChildElements(Variant("Payment"));
  EXPECT_EQ(test::ErrorOf([&] { payment->ChildElements(Variant("Card")); }), qorMsgErrorNoChild);
  EXPECT_EQ(test::DescriptionOf([&] { body->ChildElements(Variant("Nothing")); }), "Child Nothing does not exist.");
}

TEST_F(QorMsgElementTest, AddChildFollowsTheDeclarations) {
  const std::shared_ptr<QorMsgElement> line = body->AddChild("Line");
  EXPECT_EQ(line->ElementName(), "Line");
  body->AddChild("Line");
  EXPECT_EQ(Names(*body), "Id Line Line ");
  // The added child comes with its required content.
  EXPECT_EQ(line->Count(), 1);
  EXPECT_TRUE(line->Node().HasAttribute("code"));
  EXPECT_EQ(test::ErrorOf([&] { body->AddChild("Id"); }), qorMsgErrorOneElement);
  EXPECT_EQ(test::DescriptionOf([&] { body->AddChild(); }), "Invalid child '<Unspecified>'");
  EXPECT_EQ(test::DescriptionOf([&] { body->AddChild("Nothing"); }), "Invalid child 'Nothing'");
  // A name with a quote is compared, never pasted into a query.
  EXPECT_EQ(test::DescriptionOf([&] { body->AddChild("Li'ne"); }), "Invalid child 'Li'ne'");
  EXPECT_EQ(test::ErrorOf([&] { line->ChildElements(Variant(1))->AddChild("Id"); }), qorMsgErrorNoChildren);
  // Without a name, the only declared child.
  const std::shared_ptr<QorMsgElement> comment = body->ChildElements(Variant("Comment"));
  comment->AddChild();
  EXPECT_EQ(Names(*comment), "Name Name ");
}

TEST_F(QorMsgElementTest, RemovalsKeepRequiredChildren) {
  EXPECT_EQ(test::ErrorOf([&] { body->RemoveChildKey(Variant("Id")); }), qorMsgErrorRequiredChild);
  EXPECT_EQ(test::ErrorOf([&] { body->RemoveChild(*body->ChildElements(Variant(1))); }), qorMsgErrorRequiredChild);
  EXPECT_EQ(test::ErrorOf([&] { body->RemoveChildKey(Variant("Nothing")); }), qorMsgErrorNoChild);
  const std::shared_ptr<QorMsgElement> comment = body->ChildElements(Variant("Comment"));
  EXPECT_EQ(test::ErrorOf([&] { comment->RemoveChildKey(Variant("Name")); }), qorMsgErrorRequiredChild);
  comment->AddChild("Name");
  comment->RemoveChildKey(Variant("Name"));
  EXPECT_EQ(comment->Count(), 1);
  body->AddChild("Line");
  body->RemoveChild(*body->ChildElements(Variant("Line")));
  body->RemoveChildKey(Variant("Comment"));
  EXPECT_EQ(Names(*body), "Id ");
  // An undeclared element may go when it is a child; else it is refused.
  QorMessage other;
  other.InitMessage("Other", "Extra");
  EXPECT_EQ(test::DescriptionOf([&] { body->RemoveChild(*other.RootElement()); }), "Invalid child 'Extra'");
}

TEST_F(QorMsgElementTest, InsertAndReplaceCopyChildrenUnderTheChecks) {
  QorMessage source;
  source.InitMessage("Orders");
  const std::shared_ptr<QorMsgElement> name = source.RootElement()->ChildElements(Variant("Name"));
  name->SetValue(Variant("first"));
  const std::shared_ptr<QorMsgElement> copy = body->InsertChild(*name);
  EXPECT_EQ(copy->TextValue(), "first");
  EXPECT_EQ(source.RootElement()->Count(), 2);
  EXPECT_EQ(Names(*body), "Id Name ");
  EXPECT_EQ(test::ErrorOf([&] { body->InsertChild(*name); }), qorMsgErrorOneElement);
  name->SetValue(Variant("second"));
  body->ReplaceChild(*name);
  EXPECT_EQ(body->ChildElements(Variant("Name"))->TextValue(), "second");
  EXPECT_EQ(test::DescriptionOf([&] { body->ReplaceChild(*name, 2); }), "Occurrence 2 of child 'Name' does not exist.");
  EXPECT_EQ(test::ErrorOf([&] { body->ReplaceChild(*name, 0); }), qorMsgErrorInvalidOccurrence);
  const std::shared_ptr<QorMsgElement> payment = source.RootElement()->ChildElements(Variant("Payment"));
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant("Line"))->ReplaceChild(*payment); }), qorMsgErrorNoChild);
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant("Id"))->InsertChild(*name); }), qorMsgErrorNoChildren);

  // Another schema's element: refused by a closed model, taken by an open one.
  QorMessage other;
  other.InitMessage("Other", "Extra");
  EXPECT_EQ(test::DescriptionOf([&] { body->InsertChild(*other.RootElement()); }),
            "Child 'Extra' has a different namespace/schema than element 'Order'.");
  const std::shared_ptr<QorMsgElement> bag = body->ChildElements(Variant("Bag"));
  bag->InsertChild(*other.RootElement());
  EXPECT_EQ(bag->Count(), 1);
  // The inserted copy is validated with the message: a value its type refuses stays, and fails.
  const std::shared_ptr<QorMsgElement> id = source.RootElement()->ChildElements(Variant("Id"));
  id->Node().SetText("not a number");
  const std::shared_ptr<QorMsgElement> line = body->AddChild("Line");
  EXPECT_EQ(test::ErrorOf([&] { line->ReplaceChild(*id); }), dom::err::ValueInvalid);
}

TEST_F(QorMsgElementTest, ValuesGoThroughTheirDataTypes) {
  const std::shared_ptr<QorMsgElement> id = body->ChildElements(Variant("Id"));
  EXPECT_TRUE(id->Value().IsEmpty());
  id->SetValue(Variant(42));
  EXPECT_EQ(id->Value().VarType(), vbLong);
  EXPECT_EQ(id->Value().AsLong(), 42);
  int32_t number = 0;
  EXPECT_EQ(test::DescriptionOf([&] { id->SetValue(Variant("abc")); }, &number),
            "Value does not conform to data type 'int'.");
  EXPECT_EQ(number, qorMsgErrorInvalidValue);
  EXPECT_EQ(id->TextValue(), "42");
  const std::shared_ptr<QorMsgElement> when = body->ChildElements(Variant("When"));
  when->SetValue(Variant("2021-05-06"));
  EXPECT_TRUE(when->Value().IsDateValue());
  body->ChildElements(Variant("Flag"))->SetValue(Variant(true));
  EXPECT_EQ(body->ChildElements(Variant("Flag"))->Value().AsBool(), true);
  // Untyped text is its own value; elements without a value refuse.
  const std::shared_ptr<QorMsgElement> name = body->ChildElements(Variant("Name"));
  name->SetValue(Variant("x"));
  EXPECT_EQ(name->Value().AsString(), "x");
  EXPECT_EQ(test::ErrorOf([&] { body->Value(); }), qorMsgErrorNoValue);
  EXPECT_EQ(test::DescriptionOf([&] { body->ChildElements(Variant("Empty"))->SetValue(Variant("x")); }),
            "Element does not have a value.");
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant("Bare"))->TextValue(); }), qorMsgErrorNoValue);
  // A type that names no content model holds no children either.
  EXPECT_EQ(test::ErrorOf([&] { body->ChildElements(Variant("Bare"))->AddChild("Id"); }), qorMsgErrorNoChildren);
  // A mixed element keeps its children when its text is set.
  const std::shared_ptr<QorMsgElement> comment = body->ChildElements(Variant("Comment"));
  comment->SetValue(Variant("hello"));
  EXPECT_EQ(comment->Count(), 1);
  EXPECT_EQ(comment->Node().Xml().find("hello") != std::string::npos, true);
}

TEST_F(QorMsgElementTest, BuildingLetsPendingEventsRunBeforeTheChildIsAttached) {
  EventLoop loop;
  int32_t seen = -1;
  loop.Post([&] { seen = body->Count(); });
  body->AddChild("Line");
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(body->Count(), 2);
}

TEST_F(QorMsgElementTest, ViewsKeepTheirOwnChildCache) {
  const std::shared_ptr<QorMsgElement> other = msg.RootElement()->ChildElements(Variant(1))->Parent();
  EXPECT_EQ(Names(*body), "Id ");
  other->AddChild("Name");
  EXPECT_EQ(Names(*body), "Id ");
  EXPECT_EQ(body->Count(), 2);
  EXPECT_EQ(Names(*other), "Id Name ");
}

TEST_F(QorMsgElementTest, MarkupOfAnElementNamesItsSchemaInTheRefForm) {
  const std::shared_ptr<QorMsgElement> name = body->ChildElements(Variant("Name"));
  name->SetValue(Variant("n"));
  EXPECT_EQ(name->XML(), "<Name xmlns=\"ref-schema:\">n</Name>");
}

TEST_F(QorMsgElementTest, SearchesFindElementsByPattern) {
  body->AddChild("Line")->ChildElements(Variant("Id"))->SetValue(Variant(1));
  body->AddChild("Line")->ChildElements(Variant("Id"))->SetValue(Variant(2));
  const auto found = body->FindElements("Line/Id");
  EXPECT_EQ(found->Count(), 2);
  EXPECT_EQ(found->Element(Variant(2))->TextValue(), "2");
  EXPECT_EQ(found->Element(Variant("Id"))->TextValue(), "1");
  EXPECT_EQ(found->NewEnum().size(), 2u);
  EXPECT_EQ(test::ErrorOf([&] { found->Element(Variant(3)); }), qorMsgErrorNoChild);
  EXPECT_EQ(test::ErrorOf([&] { found->Element(Variant("id")); }), qorMsgErrorNoChild);
  // Subscripts count from 0 per parent.
  EXPECT_EQ(body->FindElements("Line[1]/Id")->Element(Variant(1))->TextValue(), "2");
}

}  // namespace
}  // namespace qor
