// Selections written as XSL Patterns, each form against the nodes it must select.

#include <gtest/gtest.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/XslPattern.h"

namespace qor::dom {
namespace {

// A schema-like document in a default namespace: unprefixed names must still match.
const char* kSchema =
    "<Schema xmlns='x-schema:s.xml' xmlns:dt='urn:dt'>\n"
    " <ElementType name='A' content='eltOnly'>\n"
    "  <element type='B' minOccurs='0'/>\n"
    "  <element type='C' maxOccurs='*'/>\n"
    "  <element type='D'/>\n"
    "  <group><element type='E'/></group>\n"
    "  <attribute type='t'/>\n"
    " </ElementType>\n"
    " <ElementType name='B'/>\n"
    " <!-- note -->\n"
    " <AttributeType name='t' dt:type='enumeration' dt:values='red green'/>\n"
    "</Schema>";

// "element:B" for an element with a type or name attribute, "@name=A" for attributes.
std::string Label(const Node& n) {
  switch (n.Type()) {
    case NodeType::Attribute: return "@" + n.NodeName() + "=" + n.Value();
    case NodeType::Text: return "#" + n.Value();
    case NodeType::Comment: return "!" + n.Value();
    default: break;
  }
  std::string key = n.HasAttribute("type") ? n.GetAttribute("type") : n.GetAttribute("name");
  return key.empty() ? n.NodeName() : n.NodeName() + ":" + key;
}

std::string Labels(const std::vector<Node>& nodes) {
  std::string out;
  for (const Node& n : nodes) out += (out.empty() ? "" : " ") + Label(n);
  return out;
}

TEST(Select, EachPatternFormSelectsItsNodesInDocumentOrder) {
  Document d = Document::Parse(kSchema);
  ASSERT_FALSE(d.Error().Failed()) << d.Error().reason;
  Node a = d.DocumentElement().SelectSingleNode("ElementType");
  ASSERT_EQ(Label(a), "ElementType:A");
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"element", "element:B element:C element:D"},
      {"*", "element:B element:C element:D group attribute:t"},
      {"*[index()='1']", "element:C"},
      {"element[index() = 0]", "element:B"},
      {"element[end()]", "element:D"},
      {"element[@type='C']", "element:C"},
      {"element[@type=\"C\"]", "element:C"},
      {"element[@type='C' && (@minOccurs='0' || @maxOccurs='*')]", "element:C"},
      {"element[@type='B' $and$ (@minOccurs='0' $or$ @maxOccurs='*')]", "element:B"},
      {"element[@type='D' and (@minOccurs='0' or @maxOccurs='*')]", ""},
      {"element[$not$ @minOccurs]", "element:C element:D"},
      {"element[not(@minOccurs)]", "element:C element:D"},
      {"element[@type != 'C']", "element:B element:D"},
      {"element[@type $ne$ 'C' $and$ @type $eq$ 'D']", "element:D"},
      {"element[@minOccurs < 1]", "element:B"},
      {"element[@minOccurs > -1]", "element:B"},
      {"group[element[@type='E']]", "group"},
      {"group/element", "element:E"},
      {".//element", "element:B element:C element:D element:E"},
      {"//ElementType", "ElementType:A ElementType:B"},
      {"/Schema/ElementType[@name='B']", "ElementType:B"},
      {"/", "#document"},
      {".", "ElementType:A"},
      {"..", "Schema"},
      {"../comment()", "! note "},
      {"@name", "@name=A"},
      {"@*", "@name=A @content=eltOnly"},
      {"element[@type='C'] | element[@type='B']", "element:B element:C"},
      {"../AttributeType[@dt:type='enumeration']/@dt:values", "@dt:values=red green"},
      {"element/@type[. = 'D']", "@type=D"},
      {"missing", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Labels(a.SelectNodes(c.pattern)), c.expected) << c.pattern;
  EXPECT_EQ(Label(a.SelectSingleNode("element[@maxOccurs='*']")), "element:C");
  EXPECT_TRUE(a.SelectSingleNode("nothing").IsNull());
}

TEST(Select, TextAndPositionsCountPerParent) {
  Document d = Document::Parse("<r><a>x<b/>y</a><a>z</a></r>");
  Node r = d.DocumentElement();
  EXPECT_EQ(Labels(r.SelectNodes("a/text()")), "#x #y #z");
  EXPECT_EQ(Labels(r.SelectNodes("a[index()=1]")), "a");
  EXPECT_EQ(r.SelectNodes("a[index()=1]")[0].Text(), "z");
  EXPECT_EQ(Labels(r.SelectNodes("//text()[end()]")), "#y #z");
  EXPECT_EQ(r.SelectNodes("a[. = 'xy']").size(), 1u);
}

TEST(Select, InvalidPatternsRaiseAClearReason) {
  struct Case {
    const char* pattern;
    const char* reason;
  } cases[] = {
      {"", "expected a pattern at character 1"},
      {"a[", "expected a value but found end of pattern at character 3"},
      {"a[@b='x'", "expected ']' but found end of pattern at character 9"},
      {"a[@b='x]", "unterminated literal at character 6"},
      {"@", "expected a name or '*' after '@' at character 2"},
      {"a]", "unexpected ']' at character 2"},
      {"a[@b & 1]", "'&' must be doubled at character 6"},
      {"a[@b $like$ 'x']", "the operator '$like$' is not supported at character 6"},
      {"a[foo()]", "the method 'foo()' is not supported at character 3"},
      {"ancestors(x)", "the method 'ancestors()' is not supported at character 1"},
      {"a//", "expected a step after '//'"},
      {"a[index(]", "expected ')' after 'index('"},
      {"a!b", "expected a method after '!'"},
      {"a[[b]]", "expected a value but found '['"},
  };
  Document d = Document::Parse("<a/>");
  for (const Case& c : cases) {
    try {
      d.SelectNodes(c.pattern);
      ADD_FAILURE() << "accepted: " << c.pattern;
    } catch (const qor::Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidPattern) << c.pattern;
      EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().rfind("Invalid pattern '" + std::string(c.pattern) + "': ", 0), 0u) << e.Description();
    }
  }
  EXPECT_THROW(XslPattern::ToXPath(std::string("a[@b='\0']", 9)), qor::Error);
  std::string deep(200, '(');
  EXPECT_THROW(XslPattern::ToXPath("a[" + deep + "]"), qor::Error);
}

}  // namespace
}  // namespace qor::dom
