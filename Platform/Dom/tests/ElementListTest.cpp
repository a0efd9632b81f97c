// Element lists: taken like ChildElements, kept in step with the changes made through them,
// and refused once the document has changed behind them. Run under AddressSanitizer to prove
// that a list never reads an element that is gone.

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <functional>
#include <string>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/ElementList.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {
namespace {

using qor::test::ErrorOf;
using Texts = std::vector<std::string_view>;
using Order = std::vector<std::size_t>;

std::vector<Node> Handles(const ElementList& list) {
  std::vector<Node> out;
  for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(list.At(i));
  return out;
}

TEST(ElementList, ListsLikeChildElementsAndReadsTextsLikeTextView) {
  Document d = Document::Parse("<r xmlns:p=\"u\"><a>1</a>\n<p:a>2</p:a><a>x<b>y</b></a><a/><b>3</b><a><![CDATA[z]]></a></r>");
  Node r = d.DocumentElement();
  ElementList as(r, "a");
  EXPECT_TRUE(as.IsCurrent());
  EXPECT_EQ(Handles(as), r.ChildElements("a"));
  EXPECT_EQ(ElementList(r, "p:a").Size(), 1u);
  EXPECT_TRUE(ElementList(r.FirstChild().FirstChild(), "a").Empty());  // a text node has no elements
  EXPECT_EQ(ErrorOf([&] { as.At(4); }), qor::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([] { ElementList(Node(), "a"); }), qor::err::ObjectVariableNotSet);
  EXPECT_FALSE(ElementList().IsCurrent());

  // Enough elements that the read-ahead runs past the end of the list.
  const std::vector<Node> originals = Handles(as);
  Node many = d.CreateElement("m");
  for (std::size_t i = 0; i < 40; ++i) many.AppendChild(originals[i % originals.size()].CloneNode(true));
  ElementList copies(many, "a");
  std::vector<std::string> seen;
  copies.VisitTexts([&](std::size_t i, std::string_view text) {
    EXPECT_EQ(i, seen.size());
    seen.emplace_back(text);
  });
  ASSERT_EQ(seen.size(), 40u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], copies.At(i).Text()) << i;
}

TEST(ElementList, FollowsItsOwnChangesAndRefusesOnceTheDocumentChangedBehindIt) {
  Document d = Document::Parse("<Rows><Row>0</Row><!--c--><Other/></Rows>");
  Node rows = d.DocumentElement();
  ElementList list(rows, "Row");

  // Appending through the list: a row is listed, another element is not; both keep it current.
  list.Append(d.CreateElement("Row"));
  list.Append(d.CreateElement("Note"));
  list.Append(list.At(0));  // a listed row appended again moves to the end of the list
  EXPECT_TRUE(list.IsCurrent());
  EXPECT_EQ(Handles(list), rows.ChildElements("Row"));
  EXPECT_EQ(list.At(1).Text(), "0");

  // Texts may change: the elements stay where they are.
  list.At(0).SetText("first");
  rows.AppendChild(d.CreateTextNode("tail"));
  EXPECT_TRUE(list.IsCurrent());

  // Removing through the list answers the element, detached and still readable.
  Node removed = list.Remove(1);
  EXPECT_EQ(removed.Text(), "0");
  EXPECT_TRUE(removed.Parent().IsNull());
  EXPECT_EQ(ErrorOf([&] { list.Remove(1); }), qor::err::SubscriptOutOfRange);
  EXPECT_EQ(Handles(list), rows.ChildElements("Row"));

  // Any element inserted or removed otherwise leaves the list out of date.
  struct Case { const char* what; std::function<void()> change; };
  const Case cases[] = {
      {"removed", [&] { rows.RemoveChild(rows.FirstChild()); }},
      {"appended", [&] { rows.AppendChild(d.CreateElement("Row")); }},
      {"replaced by text", [&] { rows.SetText("gone"); }},
      {"moved to another document", [&] { Document::Parse("<x/>").DocumentElement().AppendChild(rows.LastChild()); }},
  };
  for (const auto& c : cases) {
    d = Document::Parse("<Rows><Row>1</Row><Row>2</Row></Rows>");
    rows = d.DocumentElement();
    list = ElementList(rows, "Row");
    c.change();
    EXPECT_FALSE(list.IsCurrent()) << c.what;
    EXPECT_EQ(ErrorOf([&] { list.At(0); }), qor::err::InvalidProcedureCall) << c.what;
    EXPECT_EQ(ErrorOf([&] { list.VisitTexts([](std::size_t, std::string_view) {}); }), qor::err::InvalidProcedureCall)
        << c.what;
    EXPECT_EQ(ErrorOf([&] { list.Append(d.CreateElement("Row")); }), qor::err::InvalidProcedureCall) << c.what;
    EXPECT_EQ(ErrorOf([&] { list.Reorder(Order{0, 1}); }), qor::err::InvalidProcedureCall) << c.what;
  }
}

TEST(ElementList, AppendTextElementsReadsBackLikeOneByOne) {
  Document d = Document::Parse("<Rows><Row>0</Row><!--c--></Rows>");
  Node rows = d.DocumentElement();
  ElementList list(rows, "Row");
  const auto stamp = rows.StructureStamp();
  list.AppendTextElements(Texts{"1,a&b", "", "2,<c>"});
  EXPECT_EQ(rows.Xml(), "<Rows><Row>0</Row><!--c--><Row>1,a&amp;b</Row><Row/><Row>2,&lt;c&gt;</Row></Rows>");
  EXPECT_NE(rows.StructureStamp(), stamp);
  EXPECT_TRUE(list.IsCurrent());
  EXPECT_EQ(Handles(list), rows.ChildElements("Row"));
  EXPECT_TRUE(list.At(2).FirstChild().IsNull());
  // The new elements are ordinary nodes: they move and outlive their document and the list.
  Node kept = list.Remove(1);
  d = Document();
  list = ElementList();
  rows = Node();
  EXPECT_EQ(kept.Text(), "1,a&b");
  // A bad text or name, or a parent that cannot take elements, adds nothing.
  Node r = Document::Parse("<r/>").DocumentElement();
  ElementList rs(r, "Row");
  EXPECT_EQ(ErrorOf([&] { rs.AppendTextElements(Texts{"ok", std::string_view("a\0b", 3)}); }), err::InvalidCharacter);
  EXPECT_EQ(ErrorOf([&] { ElementList(r, "1Row").AppendTextElements(Texts{"ok"}); }), err::InvalidName);
  EXPECT_EQ(ErrorOf([&] { ElementList(r.OwnerDocument(), "Row").AppendTextElements(Texts{"ok"}); }), err::HierarchyRequest);
  EXPECT_EQ(r.Xml(), "<r/>");
  EXPECT_TRUE(rs.Empty());
}

// An appended element's text node holds its text in its own block; of every length (around
// the node's own size too) it reads, changes, copies, moves and is freed as any text node.
TEST(ElementList, AppendedTextsOfEveryLengthLiveAsAnyText) {
  for (std::size_t length : {1, 7, 15, 16, 23, 31, 32, 33, 40, 200, 5000}) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    text.back() = '&';
    Document d = Document::Parse("<Rows/>");
    ElementList list(d.DocumentElement(), "Row");
    list.AppendTextElements(Texts{text, text, text, text});
    const std::vector<Node> row = Handles(list);
    std::string scratch;
    EXPECT_EQ(row[0].TextView(scratch), text) << length;
    EXPECT_EQ(row[0].FirstChild().Value(), text) << length;
    EXPECT_EQ(row[0].Xml(), "<Row>" + text.substr(0, length - 1) + "&amp;</Row>") << length;
    // The text changed in place, replaced, added to and copied.
    Node changed = row[0].FirstChild();
    changed.SetValue(text + "+");
    EXPECT_EQ(row[0].Text(), text + "+") << length;
    row[1].SetText("new");
    EXPECT_EQ(row[1].Text(), "new") << length;
    row[2].AppendChild(d.CreateTextNode("more"));
    EXPECT_EQ(row[2].Text(), text + "more") << length;
    Node copy = row[3].CloneNode(true);
    // Moved into another document, which outlives this one.
    Document other = Document::Parse("<Other/>");
    other.DocumentElement().AppendChild(row[3]);
    EXPECT_EQ(other.DocumentElement().Text(), text) << length;
    EXPECT_EQ(copy.Text(), text) << length;
    EXPECT_EQ(changed.Value(), text + "+") << length;
  }
}

TEST(ElementList, ReordersBehindTheOtherChildrenAndRefusesABadOrder) {
  Document d = Document::Parse("<Rows><Row>1</Row>\n<Row>2</Row><!--c--><Row>3</Row></Rows>");
  Node rows = d.DocumentElement();
  ElementList list(rows, "Row");
  list.Reorder(Order{2, 0, 1});
  EXPECT_EQ(rows.Xml(), "<Rows>\n<!--c--><Row>3</Row><Row>1</Row><Row>2</Row></Rows>");
  EXPECT_TRUE(list.IsCurrent());
  EXPECT_EQ(Handles(list), rows.ChildElements("Row"));
  for (const Order& bad : {Order{0, 1}, Order{0, 0, 1}, Order{0, 1, 3}})
    EXPECT_EQ(ErrorOf([&] { list.Reorder(bad); }), qor::err::InvalidProcedureCall);
  EXPECT_EQ(rows.Xml(), "<Rows>\n<!--c--><Row>3</Row><Row>1</Row><Row>2</Row></Rows>");
  EXPECT_TRUE(list.IsCurrent());
}

}  // namespace
}  // namespace qor::dom
