// Handles: shared views, lifetimes past their document, removal, moves between documents,
// copies and namespaces. Run under AddressSanitizer and LeakSanitizer to prove nothing dangles
// or leaks.

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <functional>

#include "Platform/Dom/Annotation.h"
#include "Platform/Dom/Document.h"
#include "Platform/Dom/tests/DomTesting.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/NodeList.h"

namespace qor::dom {
namespace {

const char* kData =
    "<WebData><WebTable><Name>T</Name><Head>a,b</Head><Rows><Row>1,x</Row><Row>2,y</Row></Rows></WebTable></WebData>";

using qor::test::ErrorOf;

TEST(NodeViews, TwoHandlesOfOneNodeSeeEachOthersChanges) {
  Document d = MustParse(kData);
  Node a = d.SelectSingleNode("//Row");
  Node b = d.DocumentElement().SelectSingleNode("WebTable/Rows/Row[index()=0]");
  ASSERT_TRUE(a == b);
  a.SetText("9,z");
  b.SetAttribute("k", "v");
  EXPECT_EQ(b.Text(), "9,z");
  EXPECT_EQ(a.GetAttribute("k"), "v");
  EXPECT_NE(d.Xml().find("<Row k=\"v\">9,z</Row>"), std::string::npos);
}

TEST(NodeLifetime, HandlesOutliveTheirDocument) {
  Node row, text, attr;
  {
    Document d = MustParse(kData);
    row = d.SelectSingleNode("//Row");
    row.SetAttribute("n", "1");
    text = row.FirstChild();
    attr = row.AttributeNode("n");
  }
  EXPECT_EQ(row.Text(), "1,x");
  EXPECT_EQ(text.Value(), "1,x");
  EXPECT_EQ(attr.Value(), "1");
  EXPECT_EQ(row.OwnerDocument().DocumentElement().NodeName(), "WebData");
  EXPECT_EQ(row.Parent().NodeName(), "Rows");
}

TEST(NodeLifetime, RemovedNodesStayReadableAndCanBeInsertedAgain) {
  Document d = MustParse(kData);
  Node rows = d.SelectSingleNode("//Rows");
  Node first = rows.FirstChild();
  Node removed = rows.RemoveChild(first);
  EXPECT_TRUE(removed == first);
  EXPECT_TRUE(first.Parent().IsNull());
  EXPECT_EQ(first.Xml(), "<Row>1,x</Row>");
  EXPECT_EQ(rows.Xml(), "<Rows><Row>2,y</Row></Rows>");
  rows.AppendChild(first);
  EXPECT_EQ(rows.Xml(), "<Rows><Row>2,y</Row><Row>1,x</Row></Rows>");
  EXPECT_EQ(ErrorOf([&] { rows.RemoveChild(d.DocumentElement()); }), err::NotAChild);

  // A removed subtree whose handles are all gone is freed at once; one still held is not.
  Node table = d.SelectSingleNode("//WebTable");
  Node keptRow = table.SelectSingleNode("Rows/Row");
  d.DocumentElement().RemoveChild(table);
  table = Node();
  EXPECT_EQ(keptRow.Text(), "2,y");
  EXPECT_EQ(keptRow.Parent().Parent().NodeName(), "WebTable");
  d.DocumentElement().AppendChild(d.CreateElement("Gone"));
  d.DocumentElement().RemoveChild(d.DocumentElement().LastChild());
}

TEST(NodeLifetime, SetTextKeepsOldChildrenHeldByHandles) {
  Document d = MustParse("<a>x<b>y</b></a>");
  Node a = d.DocumentElement();
  Node b = a.LastChild();
  a.SetText("new");
  EXPECT_EQ(a.Xml(), "<a>new</a>");
  EXPECT_EQ(b.Xml(), "<b>y</b>");
  a.SetText("");
  EXPECT_EQ(a.Xml(), "<a/>");
  a.AppendChild(b);
  EXPECT_EQ(a.Xml(), "<a><b>y</b></a>");
}

TEST(NodeLifetime, AdjacentTextNodesStaySeparateNodes) {
  Document d;
  Node e = d.CreateElement("e");
  Node t1 = e.AppendChild(d.CreateTextNode("a"));
  Node t2 = e.AppendChild(d.CreateTextNode("b&"));
  Node t0 = e.InsertBefore(d.CreateTextNode("<"), t1);
  EXPECT_EQ(e.ChildNodes().Length(), 3u);
  EXPECT_EQ(e.Xml(), "<e>&lt;ab&amp;</e>");
  t2.SetValue("c");
  EXPECT_EQ(e.Text(), "<ac");
  EXPECT_EQ(t0.NextSibling(), t1);
}

TEST(NodeMoves, ElementsMoveBetweenDocumentsInBothDirections) {
  Node table;
  Document saved;
  {
    Document source = MustParse(kData);
    table = source.SelectSingleNode("//WebTable");
    // As a document saves one element: the element moves to a new document as its root.
    saved.AppendChild(table);
    EXPECT_EQ(source.Xml(), "<WebData/>");
  }
  EXPECT_TRUE(saved.DocumentElement() == table);
  EXPECT_TRUE(table.OwnerDocument() == saved);
  EXPECT_EQ(table.SelectNodes("Rows/Row").size(), 2u);

  Node row = table.SelectSingleNode("Rows/Row");
  {
    Document other = MustParse("<Other><Rows/></Other>");
    other.SelectSingleNode("//Rows").AppendChild(row);
    EXPECT_EQ(other.Xml(), "<Other><Rows><Row>1,x</Row></Rows></Other>");
    // And back again into the first document, while the second goes away.
    table.SelectSingleNode("Rows").InsertBefore(row, table.SelectSingleNode("Rows/Row"));
  }
  saved = Document();
  EXPECT_EQ(table.Xml(), "<WebTable><Name>T</Name><Head>a,b</Head><Rows><Row>1,x</Row><Row>2,y</Row></Rows></WebTable>");
  EXPECT_TRUE(row.Parent().Parent() == table);
}

TEST(NodeMoves, MovedNodesKeepTheirNamespacesAfterTheOldTreeIsFreed) {
  Document d = MustParse("<r><a xmlns:p='u:p' xmlns='u:d'><p:b p:x='1'/><c/></a></r>");
  Node r = d.DocumentElement();
  Node b = r.SelectSingleNode("a/p:b");
  Node c = r.SelectSingleNode("a/c");
  r.AppendChild(b);
  r.RemoveChild(r.FirstChild());  // the old parent has no handle left and is freed
  EXPECT_EQ(b.NamespaceURI(), "u:p");
  EXPECT_EQ(b.Xml(), "<p:b xmlns:p=\"u:p\" p:x=\"1\"/>");
  EXPECT_EQ(c.NamespaceURI(), "u:d");
  EXPECT_EQ(c.Xml(), "<c xmlns=\"u:d\"/>");
  Document other;
  other.AppendChild(c);
  EXPECT_EQ(other.Xml(), "<c xmlns=\"u:d\"/>");
}

TEST(NodeCopies, DeepCopiesAreIndependentWithinAndAcrossDocuments) {
  Document d = MustParse(kData);
  Node table = d.SelectSingleNode("//WebTable");
  Node copy = table.CloneNode(true);
  EXPECT_TRUE(copy.Parent().IsNull());
  EXPECT_EQ(copy.Xml(), table.Xml());
  copy.SelectSingleNode("Name").SetText("Copy");
  EXPECT_EQ(table.SelectSingleNode("Name").Text(), "T");
  d.DocumentElement().AppendChild(copy);
  EXPECT_EQ(d.SelectNodes("//WebTable").size(), 2u);

  Document other = MustParse("<WebData/>");
  Node inserted = other.DocumentElement().AppendChild(table.CloneNode(true));
  inserted.SelectSingleNode("Rows/Row").SetText("changed");
  EXPECT_EQ(table.SelectSingleNode("Rows/Row").Text(), "1,x");
  EXPECT_EQ(table.CloneNode(false).Xml(), "<WebTable/>");

  Document whole = Document(d.CloneNode(true));
  whole.DocumentElement().RemoveChild(whole.DocumentElement().FirstChild());
  EXPECT_EQ(d.SelectNodes("//WebTable").size(), 2u);
  EXPECT_EQ(whole.SelectNodes("//WebTable").size(), 1u);
}

TEST(NodeTree, RefusedInsertionsChangeNothing) {
  Document d = MustParse("<a><b k='1'><c/></b></a>");
  Node a = d.DocumentElement();
  Node c = a.SelectSingleNode("b/c");
  const std::string before = d.Xml();
  struct Case {
    const char* what;
    std::function<void()> op;
    int error;
  } cases[] = {
      {"ancestor below descendant", [&] { c.AppendChild(a); }, err::HierarchyRequest},
      {"node below itself", [&] { c.AppendChild(c); }, err::HierarchyRequest},
      {"second root element", [&] { d.AppendChild(d.CreateElement("x")); }, err::HierarchyRequest},
      {"text at top level", [&] { d.AppendChild(d.CreateTextNode("t")); }, err::HierarchyRequest},
      {"document as child", [&] { a.AppendChild(Document()); }, err::HierarchyRequest},
      {"attribute as child", [&] { a.AppendChild(a.SelectSingleNode("b").AttributeNode("k")); }, err::HierarchyRequest},
      {"child of a text", [&] { d.CreateTextNode("t").AppendChild(d.CreateElement("x")); }, err::HierarchyRequest},
      {"reference not a child", [&] { a.InsertBefore(d.CreateElement("x"), c); }, err::NotAChild},
      {"replace a non-child", [&] { a.ReplaceChild(d.CreateElement("x"), c); }, err::NotAChild},
      {"value of an element", [&] { a.SetValue("v"); }, err::WrongNodeType},
      {"bad element name", [&] { d.CreateElement("a b"); }, err::InvalidName},
      {"prefix without namespace", [&] { d.CreateElementNS("", "p:x"); }, err::InvalidName},
      {"null handle", [&] { Node().Xml(); }, qor::err::ObjectVariableNotSet},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ErrorOf(k.op), k.error) << k.what;
    EXPECT_EQ(d.Xml(), before) << k.what;
  }
}

TEST(NodeTree, ReplaceChildKeepsThePlaceAndHandsBackTheOldNode) {
  Document d = MustParse("<a><b/><c/><d/></a>");
  Node a = d.DocumentElement();
  Node old = a.SelectSingleNode("c");
  Node back = a.ReplaceChild(d.CreateElement("x"), old);
  EXPECT_TRUE(back == old);
  EXPECT_EQ(a.Xml(), "<a><b/><x/><d/></a>");
  a.ReplaceChild(old, a.FirstChild());  // a detached node replaces b
  EXPECT_EQ(a.Xml(), "<a><c/><x/><d/></a>");
  // The document element may be replaced by another element.
  d.ReplaceChild(d.CreateElement("root"), a);
  EXPECT_EQ(d.Xml(), "<root/>");
}

TEST(NodeNamespaces, NamesPartsAndDeclarationsAsAttributes) {
  Document d = MustParse("<Body xmlns='x-schema:m.xml' xmlns:dt='urn:dt' a='1' dt:type='int'><p:c xmlns:p='u:p'/></Body>");
  Node body = d.DocumentElement();
  EXPECT_EQ(body.NamespaceURI(), "x-schema:m.xml");
  ASSERT_EQ(body.AttributeCount(), 4u);
  struct Expect {
    const char* name;
    const char* local;
    const char* prefix;
    const char* value;
  } expected[] = {{"xmlns", "", "xmlns", "x-schema:m.xml"},
                  {"xmlns:dt", "dt", "xmlns", "urn:dt"},
                  {"a", "a", "", "1"},
                  {"dt:type", "type", "dt", "int"}};
  for (std::size_t i = 0; i < 4; ++i) {
    Node at = body.AttributeAt(i);
    EXPECT_EQ(at.Type(), NodeType::Attribute);
    EXPECT_EQ(at.NodeName(), expected[i].name);
    EXPECT_EQ(at.LocalName(), expected[i].local);
    EXPECT_EQ(at.Prefix(), expected[i].prefix);
    EXPECT_EQ(at.Value(), expected[i].value);
    EXPECT_TRUE(body.AttributeNode(expected[i].name) == at);
  }
  EXPECT_TRUE(body.AttributeAt(4).IsNull());
  EXPECT_EQ(body.AttributeNode("dt:type").NamespaceURI(), "urn:dt");
  // A name is found only whole, prefix and all (HasAttribute answers as AttributeNode does).
  const struct {
    std::string name;
    bool found;
  } names[] = {{"a", true},        {"dt:type", true},  {"xmlns", true},   {"xmlns:dt", true}, {"type", false},
               {"dt:a", false},    {"dt:typ", false},  {"dt:types", false}, {"d:type", false}, {"dt:", false},
               {":type", false},   {"ab", false},      {"", false},       {std::string("a\0", 2), false},
               {"xmlns:p", false}, {"dt:type:x", false}};
  for (const auto& n : names) {
    EXPECT_EQ(body.HasAttribute(n.name), n.found) << n.name;
    EXPECT_EQ(!body.AttributeNode(n.name).IsNull(), n.found) << n.name;
  }
  Node c = body.FirstChild();
  EXPECT_EQ(c.NodeName(), "p:c");
  EXPECT_EQ(c.LocalName(), "c");
  EXPECT_EQ(c.Prefix(), "p");
  EXPECT_EQ(c.NamespaceURI(), "u:p");
  // A prefix bound in scope gives a new attribute its namespace.
  c.SetAttribute("dt:size", "2");
  EXPECT_EQ(c.AttributeNode("dt:size").NamespaceURI(), "urn:dt");
  // A declaration in use stays; its URI cannot change.
  body.RemoveAttribute("xmlns");
  EXPECT_EQ(body.GetAttribute("xmlns"), "x-schema:m.xml");
  EXPECT_EQ(ErrorOf([&] { body.SetAttribute("xmlns", "other"); }), err::NamespaceConflict);
}

TEST(NodeNamespaces, CreatedElementsDeclareTheirNamespaceOnce) {
  Document d;
  Node body = d.CreateElementNS("x-schema:m.xml", "Body");
  Node child = body.AppendChild(d.CreateElementNS("x-schema:m.xml", "Child"));
  body.AppendChild(d.CreateElementNS("x-schema:other.xml", "Other"));
  EXPECT_EQ(body.Xml(), "<Body xmlns=\"x-schema:m.xml\"><Child/><Other xmlns=\"x-schema:other.xml\"/></Body>");
  EXPECT_EQ(child.NamespaceURI(), "x-schema:m.xml");
  EXPECT_EQ(child.Xml(), "<Child xmlns=\"x-schema:m.xml\"/>");

  // A default declaration set as an attribute does not change the element's own namespace.
  Document plain = MustParse("<Body a='1'><c/></Body>");
  Node root = plain.DocumentElement();
  root.SetAttribute("xmlns", "ref-schema:");
  EXPECT_EQ(root.NamespaceURI(), "");
  EXPECT_EQ(root.Xml(), "<Body xmlns=\"ref-schema:\" a=\"1\"><c/></Body>");
  root.SetAttribute("xmlns", "ref-schema:x");  // unused, so it may change
  root.RemoveAttribute("xmlns");
  EXPECT_EQ(root.Xml(), "<Body a=\"1\"><c/></Body>");
}

struct Tag : Annotation {
  explicit Tag(int v) : value(v) {}
  int value;
};

TEST(NodeAnnotations, DataStaysWithTheNodeAndGoesWithIt) {
  Document d = MustParse(kData);
  std::weak_ptr<Annotation> watch;
  {
    Node row = d.SelectSingleNode("//Row");
    auto tag = std::make_shared<Tag>(7);
    watch = tag;
    row.SetAnnotation(tag);
    EXPECT_EQ(static_cast<Tag*>(d.SelectSingleNode("//Row").GetAnnotation().get())->value, 7);
    EXPECT_EQ(row.CloneNode(true).GetAnnotation(), nullptr);
    row.Parent().RemoveChild(row);
  }
  EXPECT_TRUE(watch.expired());  // the removed row had no handle left and was freed
}


TEST(NodeStructureStamp, ChangesWhenElementsMoveAndNotForText) {
  Document d = Document::Parse(kData);
  Document other = Document::Parse("<Other/>");
  Node rows = d.SelectSingleNode("//Rows");
  Node first = rows.FirstChild();
  const auto start = rows.StructureStamp();
  first.SetAttribute("a", "1");
  EXPECT_EQ(rows.StructureStamp(), start);  // attributes and text are not structure
  Node removed = rows.RemoveChild(first);
  const auto afterRemove = rows.StructureStamp();
  EXPECT_NE(afterRemove, start);
  rows.AppendChild(removed);
  EXPECT_NE(rows.StructureStamp(), afterRemove);
  // A move into another document gives both documents stamps never seen before.
  const auto before = rows.StructureStamp();
  other.DocumentElement().AppendChild(rows.FirstChild());
  EXPECT_NE(rows.StructureStamp(), before);
  EXPECT_NE(other.StructureStamp(), rows.StructureStamp());
  EXPECT_EQ(Node().StructureStamp(), 0u);
}


TEST(NodeChangeStamp, ChangesWithEveryChangeThroughAnyHandleAndNotWithReads) {
  // Each change is made on a fresh parse through handles other than the one whose stamp is
  // read; the row's text is unchanged by some of them, the stamp changes all the same.
  struct Case {
    const char* what;
    std::function<void(Document&, Node row)> change;
  };
  const Case cases[] = {
      {"SetText", [](Document&, Node row) { row.SetText("1,z"); }},
      {"SetText of the same text", [](Document&, Node row) { row.SetText("1,x"); }},
      {"SetValue of the text node", [](Document&, Node row) { row.FirstChild().SetValue("9"); }},
      {"SetAttribute", [](Document&, Node row) { row.SetAttribute("a", "1"); }},
      {"RemoveAttribute", [](Document& d, Node) { d.SelectSingleNode("//Row").RemoveAttribute("k"); }},
      {"SetValue of an attribute", [](Document&, Node row) { row.AttributeNode("k").SetValue("w"); }},
      {"AppendChild of a text", [](Document& d, Node row) { row.AppendChild(d.CreateTextNode(",more")); }},
      {"RemoveChild of the text", [](Document&, Node row) { row.RemoveChild(row.FirstChild()); }},
      {"the text moved to another document",
       [](Document&, Node row) { Document::Parse("<o/>").DocumentElement().AppendChild(row.FirstChild()); }},
      {"ReplaceChild", [](Document& d, Node row) { row.ReplaceChild(d.CreateTextNode("r"), row.FirstChild()); }},
      {"MoveChildrenToEnd", [](Document& d, Node) {
         Node rows = d.SelectSingleNode("//Rows");
         rows.MoveChildrenToEnd({rows.FirstChild()});
       }},
      {"a change elsewhere in the document", [](Document& d, Node) { d.SelectSingleNode("//Name").SetText("U"); }},
  };
  for (const Case& c : cases) {
    Document d = MustParse("<WebTable><Name>T</Name><Rows><Row k=\"v\">1,x</Row><Row>2,y</Row></Rows></WebTable>");
    Node row = d.SelectSingleNode("//Row");
    const auto before = row.ChangeStamp();
    EXPECT_NE(before, 0u);
    // Reads, copies and finds change nothing.
    std::string scratch;
    (void)row.Text();
    (void)row.TextView(scratch);
    (void)d.Xml();
    (void)row.CloneNode(true);
    (void)d.SelectNodes("//Row");
    EXPECT_EQ(row.ChangeStamp(), before) << c.what;
    c.change(d, d.SelectSingleNode("//Row"));
    EXPECT_NE(row.ChangeStamp(), before) << c.what;
  }
  // Stamps differ between documents, also new ones, and follow a node into another document.
  Document a = MustParse(kData), b = MustParse(kData);
  EXPECT_NE(a.ChangeStamp(), b.ChangeStamp());
  EXPECT_NE(Document().ChangeStamp(), Document().ChangeStamp());
  Node row = a.SelectSingleNode("//Row");
  const auto inA = row.ChangeStamp();
  b.SelectSingleNode("//Rows").AppendChild(row);
  EXPECT_EQ(row.ChangeStamp(), b.ChangeStamp());
  EXPECT_NE(a.ChangeStamp(), inA);
  EXPECT_NE(row.ChangeStamp(), inA);
  EXPECT_EQ(Node().ChangeStamp(), 0u);
}


TEST(NodeIsBareElement, OnlyWhatCreateElementAndSetTextMake) {
  Document d = MustParse(
      "<r xmlns:p=\"urn:p\"><Row>1,x</Row><Row/><Row a=\"1\">1</Row><Row xmlns:q=\"urn:q\">1</Row><p:Row>1</p:Row>"
      "<Row>1<!--c--></Row><Row><![CDATA[1]]></Row><Row><i>1</i></Row><Rows>1</Rows><Ro>1</Ro></r>");
  const bool expected[] = {true, true, false, false, false, false, false, false, false, false};
  std::vector<Node> children;
  for (Node c = d.DocumentElement().FirstChild(); c; c = c.NextSibling()) children.push_back(c);
  ASSERT_EQ(children.size(), std::size(expected));
  for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i].IsBareElement("Row"), expected[i]) << children[i].Xml();
  Node made = d.CreateElement("Row");
  made.SetText("a,b");
  EXPECT_TRUE(made.IsBareElement("Row"));
  EXPECT_FALSE(made.FirstChild().IsBareElement("Row"));  // a text node
  EXPECT_FALSE(Node().IsBareElement("Row"));
}


TEST(NodeTextView, ViewsOnePieceAndCopiesTheRest) {
  Document d = Document::Parse("<r><a>1,x&amp;y</a><b/><c>p<i>q</i>r</c><d><![CDATA[z]]></d></r>");
  std::string scratch = "untouched";
  struct Case { const char* pattern; const char* text; bool copied; };
  const Case cases[] = {{"r/a", "1,x&y", false}, {"r/b", "", false}, {"r/c", "pqr", true}, {"r/d", "z", false}};
  for (const auto& c : cases) {
    scratch = "untouched";
    Node n = d.SelectSingleNode(c.pattern);
    EXPECT_EQ(n.TextView(scratch), c.text) << c.pattern;
    EXPECT_EQ(scratch == "untouched", !c.copied) << c.pattern;
  }
}


TEST(NodeMoveChildrenToEnd, ReordersLikeAppendingEachAndRefusesStrangers) {
  Document d = Document::Parse("<Rows><Row>1</Row>\n<Row>2</Row><!--c--><Row>3</Row></Rows>");
  Node rows = d.DocumentElement();
  std::vector<Node> all = rows.SelectNodes("Row");
  const auto stamp = rows.StructureStamp();
  rows.MoveChildrenToEnd({all[2], all[0], all[1]});
  EXPECT_EQ(rows.Xml(), "<Rows>\n<!--c--><Row>3</Row><Row>1</Row><Row>2</Row></Rows>");
  EXPECT_NE(rows.StructureStamp(), stamp);
  // Elements moved behind a first node that is not one change the structure all the same.
  const auto moved = rows.StructureStamp();
  rows.MoveChildrenToEnd({rows.FirstChild(), all[2]});
  EXPECT_EQ(rows.Xml(), "<Rows><!--c--><Row>1</Row><Row>2</Row>\n<Row>3</Row></Rows>");
  EXPECT_NE(rows.StructureStamp(), moved);
  // A node of another parent leaves everything where it stands.
  Node stranger = d.CreateElement("Row");
  EXPECT_EQ(ErrorOf([&] { rows.MoveChildrenToEnd({all[0], stranger}); }), err::NotAChild);
  EXPECT_EQ(rows.Xml(), "<Rows><!--c--><Row>1</Row><Row>2</Row>\n<Row>3</Row></Rows>");
}


TEST(NodeText, TextXmlCannotCarryIsRefusedAndChangesNothing) {
  Document d = Document::Parse("<r a=\"1\">old</r>");
  Node r = d.DocumentElement();
  struct Case { const char* name; std::string text; bool refused; };
  const Case cases[] = {
      {"NUL", std::string("ab\0cd", 5), true},   {"control", "a\x01", true},
      {"lone continuation", "a\x80", true},      {"overlong", "\xC0\xAF", true},
      {"surrogate", "\xED\xA0\x80", true},       {"U+FFFF", "\xEF\xBF\xBF", true},
      {"cut sequence", "\xE2\x82", true},        {"tab, CR, LF", "a\tb\rc\nd", false},
      {"accents and symbols", "é€𝄞", false},
      // Long runs are checked eight bytes at a time: a bad byte at any place of a run counts.
      {"control after a long run", "abcdefghijklmno\x1Fp", true},
      {"high byte inside a run", "abcdefg\xFFhijklmnop", true},
      {"long run with DEL and space", std::string(40, 'x') + "\x7F \x7E", false},
  };
  for (const auto& c : cases) {
    const int32_t expected = c.refused ? err::InvalidCharacter : 0;
    EXPECT_EQ(ErrorOf([&] { r.SetText(c.text); }), expected) << c.name;
    EXPECT_EQ(ErrorOf([&] { r.SetAttribute("a", c.text); }), expected) << c.name;
    EXPECT_EQ(ErrorOf([&] { d.CreateTextNode(c.text); }), expected) << c.name;
    if (c.refused) {
      EXPECT_EQ(r.Xml(), "<r a=\"1\">old</r>") << c.name;
    }
    r.SetText("old");
    r.SetAttribute("a", "1");
  }
}

// The check takes sixteen bytes at a time, then eight, then one: a bad byte is found at every
// offset of a text, with good text before and after it, and good text of the same length whose
// multi-byte characters straddle those steps passes.
TEST(NodeText, ABadByteIsFoundAtEveryOffset) {
  Document d = Document::Parse("<r a=\"1\">old</r>");
  Node r = d.DocumentElement();
  struct Bad { const char* name; std::string bytes; std::string good; };  // good: as long, accepted
  const Bad bads[] = {
      {"NUL", std::string(1, '\0'), "\x7F"},      {"0x01", "\x01", "\t"},
      {"0x1F", "\x1F", " "},                      {"lone 0x80", "\x80", "~"},
      {"cut sequence", "\xE2\x82", "\xC3\xA9"},   {"0xFF", "\xFF", "\n"},
      {"cut four bytes", "\xF0\x9D\x84", "\xE2\x82\xAC"},
      {"four bytes after a cut", "\xE2\x82" "abc", "\xF0\x9D\x84\x9E" "a"},
  };
  auto filler = [](size_t n) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
  };
  for (const Bad& bad : bads) {
    for (size_t at = 0; at <= 40; ++at) {
      for (size_t after : {0, 1, 17}) {
        const std::string text = filler(at) + bad.bytes + filler(after);
        const std::string good = filler(at) + bad.good + filler(after);
        ASSERT_EQ(good.size(), text.size());
        SCOPED_TRACE(std::string(bad.name) + " at " + std::to_string(at) + ", " + std::to_string(after) + " after");
        EXPECT_EQ(ErrorOf([&] { r.SetText(text); }), err::InvalidCharacter);
        EXPECT_EQ(ErrorOf([&] { r.SetAttribute("a", text); }), err::InvalidCharacter);
        EXPECT_EQ(r.Xml(), "<r a=\"1\">old</r>");
        EXPECT_EQ(ErrorOf([&] { r.SetText(good); }), 0);
        EXPECT_EQ(r.Text(), good);
        r.SetText("old");
        r.SetAttribute("a", "1");
      }
    }
  }
}


TEST(NodeBulk, ChildElementsMatchTheOneByOneReads) {
  Document d = Document::Parse("<r xmlns:p=\"u\"><a>1</a>\n<p:a>2</p:a><a>x<b>y</b></a><a/><b>3</b><a><![CDATA[z]]></a></r>");
  Node r = d.DocumentElement();
  std::vector<Node> as = r.ChildElements("a");
  ASSERT_EQ(as.size(), 4u);
  EXPECT_EQ(as, r.SelectNodes("a"));
  EXPECT_EQ(r.ChildElements("p:a").size(), 1u);
  EXPECT_TRUE(as[0].FirstChild().ChildElements("a").empty());  // text nodes have no children
  EXPECT_EQ(ErrorOf([] { Node().ChildElements("a"); }), qor::err::ObjectVariableNotSet);
}


}  // namespace
}  // namespace qor::dom
