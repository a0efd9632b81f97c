// The meaning of XSL Patterns where it differs from XPath 1.0: subscripts from 0 per parent,
// groups indexed as a whole, the information methods, and comparisons that cast as the platform
// does. Each case is a pattern, the context and the nodes it must select.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {
namespace {

const char* kDocument =
    "<r>"
    "<x id='x1'><y n='1'>10</y><y n='2'>9</y></x>"
    "<x id='x2'><z q=\"O'Brien\"/><y n='3'>Bob</y></x>"
    "<x id='x3'><y n='4'>bob</y><y n='5'>2000-01-15</y><!--c--><![CDATA[cd]]>t<?p d?></x>"
    "</r>";

// "y3" for an element numbered by n (or id), "#text" for texts, "@n=1" for attributes.
std::string Label(const Node& n) {
  switch (n.Type()) {
    case NodeType::Attribute: return "@" + n.NodeName() + "=" + n.Value();
    case NodeType::Text:
    case NodeType::CData: return "#" + n.Value();
    case NodeType::Comment: return "!" + n.Value();
    case NodeType::ProcessingInstruction: return "?" + n.NodeName();
    default: break;
  }
  if (n.HasAttribute("n")) return n.NodeName() + n.GetAttribute("n");
  return n.HasAttribute("id") ? n.GetAttribute("id") : n.NodeName();
}

std::string Labels(const std::vector<Node>& nodes) {
  std::string out;
  for (const Node& n : nodes) out += (out.empty() ? "" : " ") + Label(n);
  return out;
}

struct Case {
  const char* pattern;
  const char* expected;
};

void Check(const Node& context, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(Labels(context.SelectNodes(c.pattern)), c.expected) << c.pattern;
    } catch (const qor::Error& e) {
      ADD_FAILURE() << c.pattern << ": " << e.Description();
    }
  }
}

class XslPatternSemantics : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = Document::Parse(kDocument);
    ASSERT_FALSE(doc.Error().Failed()) << doc.Error().reason;
    r = doc.DocumentElement();
  }
  Document doc;
  Node r;
};

TEST_F(XslPatternSemantics, SubscriptsCountFromZeroPerParentAndGroupsIndexTheWholeSet) {
  Check(r, {
               {"x/y[0]", "y1 y3 y4"},
               {"x/y[1]", "y2 y5"},
               {"x[1]/y[0]", "y3"},
               {"(x/y)[0]", "y1"},
               {"(x/y)[2]", "y3"},
               {"(x/y | x/z)[3]", "y3"},
               {"(x/y)[4]/@n", "@n=5"},
               {"x/y[end()]", "y2 y3 y5"},
               {"x/y[index() = 1]", "y2 y5"},
               {"x/y[index() $lt$ 1]", "y1 y3 y4"},
               {"x/*[index() = 1]", "y2 y3 y5"},
               {"x/*[index()='1']", "y2 y3 y5"},
               // index() and end() count among all the step's nodes, whatever filters come first.
               {"x/y[@n > 1][index() = 0]", "y3 y4"},
               {"x/y[@n < 5][end()]", "y2 y3"},
               {"x[0] | x[2]", "x1 x3"},
           });
  EXPECT_EQ(Label(r.SelectSingleNode("x[2]/*[index()='1']")), "y5");
}

TEST_F(XslPatternSemantics, ComparisonsCastByTheLiteralAndHoldForAnyNodeUnlessAllIsWritten) {
  Check(r, {
               // A string literal compares text, also in order; a number compares numbers.
               {"x/y[. < 'C']", "y1 y2 y3 y5"},
               {"x/y[. > '9']", "y3 y4"},
               {"x/y[. < 10]", "y2"},
               {"x/y[. >= 9]", "y1 y2"},
               {"x/y[@n = '01']", ""},
               {"x/y[@n = 01]", "y1"},
               {"x/y[. = 10]", "y1"},
               {"x/y[. = 'Bob']", "y3"},
               {"x/z[@q = \"O'Brien\"]", "z"},
               // Case-insensitive operators, with or without dollars.
               {"x/y[. $ieq$ 'bob']", "y3 y4"},
               {"x/y[. ieq 'BOB']", "y3 y4"},
               {"x/y[. $ine$ 'BOB']", "y1 y2 y5"},
               {"x/y[. $ilt$ 'BOC' $and$ . $igt$ 'BOA']", "y3 y4"},
               {"x/y[@n $ge$ 2 $and$ @n $le$ 4]", "y2 y3 y4"},
               {"x/y[@n ge 2 and @n lt 3]", "y2"},
               // A node set holds when any of its nodes compares so (9 is x1's second y).
               {"x[y = 9]", "x1"},
               {"x[$any$ y = 9]", "x1"},
               {"x[y = 'bob']", "x3"},
               {"x[$all$ y $gt$ 5]", "x1"},
               {"x[$all$ y $ine$ 'nothing']", "x1 x2 x3"},
               {"x[$not$ $any$ y $ieq$ 'BOB']", "x1"},
               {"x[$all$ z = '']", "x1 x2 x3"},
               // A side without nodes makes any comparison false.
               {"x/y[@m != 'a']", ""},
               {"x/y[@m != 1]", ""},
               // Dates compare as dates.
               {"x/y[date() > date('2000-01-01')]", "y5"},
               {"x/y[. $lt$ date('2000-02-01T10:00:00Z')]", "y5"},
               // Boolean operators and their aliases.
               {"x/y[@n = 1 || @n = 5]", "y1 y5"},
               {"x/y[@n = 1 $or$ @n = 5]", "y1 y5"},
               {"x/y[$not$ (@n > 1)]", "y1"},
               {"x/y[not(. = 'Bob') && . ieq 'bob']", "y4"},
           });
}

// Every operator over sets of last names with none, one, some and all of them equal to "X"
// (and an author without one): without a keyword, or with $any$, a comparison holds when some
// node compares so, so "=" and "!=" both hold where the values differ; with $all$ when every
// node does, which an empty set satisfies. Text compares by code point ('A' < 'X' < 'Z' < 'x');
// the "i" operators fold case, so "Xx" is all equal to them.
TEST(XslPatternSetComparisons, AnyNodeHoldsWithoutAKeywordAndEveryNodeWithAll) {
  Document doc = Document::Parse(
      "<r><a id='empty'/>"
      "<a id='none'><l>A</l><l>Z</l></a>"
      "<a id='one'><l>Z</l><l>X</l><l>A</l></a>"
      "<a id='some'><l>X</l><l>A</l><l>X</l></a>"
      "<a id='all'><l>X</l><l>X</l></a>"
      "<a id='Xx'><l>X</l><l>x</l></a></r>");
  ASSERT_FALSE(doc.Error().Failed()) << doc.Error().reason;
  const Node r = doc.DocumentElement();
  const struct {
    std::vector<const char*> forms;
    const char* any;
    const char* all;
  } cases[] = {
      {{"=", "$eq$", "eq"}, "one some all Xx", "empty all"},
      {{"!=", "$ne$", "ne"}, "none one some Xx", "empty none"},
      {{"<", "$lt$"}, "none one some", "empty"},
      {{"<=", "$le$"}, "none one some all Xx", "empty some all"},
      {{">", "$gt$"}, "none one Xx", "empty"},
      {{">=", "$ge$"}, "none one some all Xx", "empty all Xx"},
      {{"$ieq$", "ieq"}, "one some all Xx", "empty all Xx"},
      {{"$ine$", "ine"}, "none one some", "empty none"},
      {{"$ilt$"}, "none one some", "empty"},
      {{"$ile$"}, "none one some all Xx", "empty some all Xx"},
      {{"$igt$"}, "none one", "empty"},
      {{"$ige$"}, "none one some all Xx", "empty all Xx"},
  };
  for (const auto& c : cases) {
    for (const char* op : c.forms) {
      const std::string test = std::string(" l ") + op + " 'X']";
      const std::string plain = "a[" + test, any = "a[$any$" + test, all = "a[$all$" + test;
      Check(r, {{plain.c_str(), c.any}, {any.c_str(), c.any}, {all.c_str(), c.all}});
    }
  }
  // The case that was left out: of the last names "X" and "A" one differs.
  Check(r, {{"a[l = 'X' and l != 'X']", "one some Xx"}, {"a[not(l != 'X')]", "empty all"}});
}

// Nodes with a data type compare by their typed value, given by the schema of their namespace,
// an inline "dt:dt" or XdrNode::SetDataType; a text that is not a value of its type, the text
// types and untyped nodes compare by their text.
TEST(XslPatternTypedValues, NodesWithADataTypeCompareByTheirTypedValue) {
  SchemaCache cache;
  cache.Add("urn:typed", Document::Parse(
                             "<Schema xmlns=\"urn:schemas-microsoft-com:xml-data\" xmlns:dt=\"urn:schemas-microsoft-com:datatypes\">"
                             "<AttributeType name=\"qty\" dt:type=\"int\"/><AttributeType name=\"id\"/>"
                             "<ElementType name=\"price\" content=\"textOnly\" dt:type=\"number\"/>"
                             "<ElementType name=\"due\" content=\"textOnly\" dt:type=\"dateTime\"/>"
                             "<ElementType name=\"ok\" content=\"textOnly\" dt:type=\"boolean\"/>"
                             "<ElementType name=\"code\" content=\"textOnly\" dt:type=\"string\"/>"
                             "<ElementType name=\"item\" content=\"eltOnly\" order=\"many\"><attribute type=\"qty\"/>"
                             "<element type=\"price\"/><element type=\"due\"/><element type=\"ok\" minOccurs=\"0\"/>"
                             "<element type=\"code\"/></ElementType>"
                             "</Schema>"));
  Document doc = Document::Parse(
      "<list xmlns=\"urn:typed\">"
      "<item id=\"i1\" qty=\"010\"><price>9.50</price><due>2026-12-01T08:00:00</due><ok>1</ok><code>10</code></item>"
      "<item id=\"i2\" qty=\"9\"><price>10</price><due>2026-11-30T23:00:00</due><ok>0</ok><code>9</code></item>"
      "<item id=\"i3\" qty=\"x\"><price>cheap</price><due>soon</due><code>8</code></item>"
      "</list>",
      ParseOptions{false, cache});
  ASSERT_FALSE(doc.Error().Failed()) << doc.Error().reason;
  Check(doc.DocumentElement(), {
                                   {"item[price > '9.6']", "i2"},  // as text: none
                                   {"item[price = '9.5']", "i1"},
                                   {"item[price!value() = '10']", "i2"},
                                   {"item[price!text() = '9.5']", ""},
                                   {"item[@qty = '10']", "i1"},
                                   {"item[@qty > price]", "i1"},  // as text: i2
                                   {"item[due = '2026-12-01T08:00']", "i1"},
                                   {"item[due < date('2026-12-01')]", "i2"},
                                   {"item[ok = 'false']", "i2"},
                                   {"item[ok $ieq$ 'TRUE']", "i1"},
                                   {"item[ok = 'yes']", ""},
                                   {"item[ok = 1]", "i1"},
                                   {"item[ok!value()]", "i1"},
                                   {"item[code < '9']", "i1 i3"},  // a text type compares text
                                   // A text that is not a value of its type has no value.
                                   {"item[price = 'cheap' or due = 'soon' or @qty = 'x']", ""},
                                   {"item[price!text() = 'cheap']", "i3"},
                               });

  Document plain = Document::Parse(
      "<r xmlns:dt=\"urn:schemas-microsoft-com:datatypes\"><v id=\"a\" dt:dt=\"int\">010</v><v id=\"b\">010</v>"
      "<v id=\"c\" dt:dt=\"nonsense\">10</v></r>");
  ASSERT_FALSE(plain.Error().Failed()) << plain.Error().reason;
  const Node r = plain.DocumentElement();
  Check(r, {{"v[. = '10']", "a c"}});
  XdrNode(r.SelectSingleNode("v[@id = 'b']")).SetDataType("i2");
  Check(r, {{"v[. = '10']", "a b c"}, {"v[. > '9']", "a b"}});
}

TEST_F(XslPatternSemantics, MethodsAndCollections) {
  Check(r, {
               {"x/y[text() = 'Bob']", "y3"},
               {"x/*[nodeName() = 'z']", "z"},
               {"x/node()[nodeType() = 8]", "!c"},
               {"x/y[number() > 9]", "y1"},
               {"x/y[@n!number() > 4]", "y5"},
               {"x[@id!value() = 'x2']", "x2"},
               {"x/*[@n!nodeName() = 'n'][0]", "y1 y3 y4"},
               {"x[2]/text()", "#cd #t"},
               {"x[2]/textnode()", "#t"},
               {"x[2]/cdata()", "#cd"},
               {"x[2]/comment()", "!c"},
               {"x[2]/pi()", "?p"},
               {"x[2]/pi('p')", "?p"},
               {"x[1]/element()", "z y3"},
               {"x/element(z)", "z"},
               {"x[0]/y/attribute()", "@n=1 @n=2"},
               {"x[0]/y/attribute('n')", "@n=1 @n=2"},
               {"x/y[ancestor(*[@id='x3'])]", "y4 y5"},
               {"x/y[0]/ancestor(x)/@id", "@id=x1 @id=x2 @id=x3"},
               {"x/y[. = 'Bob']/ancestor(r)", "r"},
           });
}

TEST_F(XslPatternSemantics, TheRootAloneIsAnOperandOfTheLogicalOperators) {
  Check(r, {
               {"x[/ && @id = 'x2']", "x2"},
               {"x[@id = 'x1' || /]", "x1 x2 x3"},
           });
}

TEST_F(XslPatternSemantics, PatternsOutsideTheLanguageFail) {
  struct Bad {
    const char* pattern;
    const char* reason;
  } cases[] = {
      {"x/y!nodeName()", "a method applied with '!' gives a value, not nodes at character 4"},
      {"x/y!foo()", "the method 'foo()' cannot be applied with '!'"},
      {"x[y!index() = 0]", "the method 'index()' cannot be applied with '!'"},
      {"x/y[-1]", "a subscript must be a whole number from 0"},
      {"x/y[1.5]", "a subscript must be a whole number from 0"},
      {"x[]", "a filter must not be empty"},
      {"index()", "the method 'index()' gives a value, not nodes"},
      {"x/end()", "the method 'end()' gives a value, not nodes"},
      {"x[$any$ y]", "'$any$' must be followed by a comparison"},
      {"x[y $like$ 'a']", "the operator '$like$' is not supported"},
      {"x[foo(y)]", "the method 'foo()' is not supported"},
      {"x[context(-1)]", "the method 'context()' is not supported"},
      {"(x/y!text())[0]", "a group holds nodes, not values"},
      {"x | y!text()", "'|' joins nodes, not values"},
      {"x/ancestor(@a)", "expected an element step in 'ancestor()'"},
      {"x/y[. = 'a' = 'b']", "expected ']'"},
  };
  for (const Bad& c : cases) {
    try {
      r.SelectNodes(c.pattern);
      ADD_FAILURE() << "accepted: " << c.pattern;
    } catch (const qor::Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidPattern) << c.pattern;
      EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
    }
  }
}

}  // namespace
}  // namespace qor::dom
