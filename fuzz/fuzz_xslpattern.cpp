// Translates arbitrary text as an XSL pattern and evaluates it on a small fixed document. A
// pattern either fails translation with err::InvalidPattern, or its translation compiles as
// XPath and selects, without an error, nodes of the document in document order, once each.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/xpath.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/XslPattern.h"

namespace {

const char* kDocument =
    "<r xmlns:p='urn:p'>"
    "<x id='x1'><y n='1'>10</y><y n='2'>9</y></x>"
    "<x id='x2'><z q=\"O'Brien\"/><p:y n='3'>Bob</p:y></x>"
    "<x id='x3'><y n='4'>bob</y><y n='5'>2000-01-15</y><!--c--><![CDATA[cd]]>t<?p d?></x>"
    "</r>";

bool Compiles(const std::string& xpath) {
  xmlXPathCompExprPtr comp = xmlXPathCompile(reinterpret_cast<const xmlChar*>(xpath.c_str()));
  if (comp == nullptr) return false;
  xmlXPathFreeCompExpr(comp);
  return true;
}

bool Translates(std::string_view text, std::string (*translate)(std::string_view)) {
  try {
    if (!Compiles(translate(text))) std::abort();  // the translator wrote an expression XPath refuses
    return true;
  } catch (const qor::Error& e) {
    if (e.Number() != qor::dom::err::InvalidPattern) std::abort();
    return false;
  }
}

// Document position of each node of the tree (attributes after their element).
void Walk(const qor::dom::Node& n, std::vector<qor::dom::Node>& order) {
  order.push_back(n);
  for (std::size_t i = 0; i < n.AttributeCount(); ++i) order.push_back(n.AttributeAt(i));
  for (qor::dom::Node c = n.FirstChild(); c; c = c.NextSibling()) Walk(c, order);
}

void CheckSelection(const qor::dom::Node& context, std::string_view text, const std::vector<qor::dom::Node>& order) {
  std::vector<qor::dom::Node> selected;
  try {
    selected = context.SelectNodes(text);
  } catch (const qor::Error&) {
    std::abort();  // translated, so it must evaluate
  }
  std::size_t last = 0;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    std::size_t at = 0;
    while (at < order.size() && !(order[at] == selected[i])) ++at;
    if (at == order.size() && selected[i].Type() != qor::dom::NodeType::Attribute) std::abort();  // not of the document
    if (at < order.size()) {
      if (i > 0 && at <= last) std::abort();  // out of document order, or twice
      last = at;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Translates(text, qor::dom::XslPattern::ToXPathValue);
  if (!Translates(text, qor::dom::XslPattern::ToXPath) || size > 256) return 0;

  static const qor::dom::Document doc = qor::dom::Document::Parse(kDocument);
  static const std::vector<qor::dom::Node> order = [] {
    std::vector<qor::dom::Node> o{doc};
    Walk(doc.DocumentElement(), o);
    return o;
  }();
  CheckSelection(doc, text, order);
  CheckSelection(doc.DocumentElement(), text, order);
  CheckSelection(doc.DocumentElement().FirstChild().NextSibling(), text, order);
  return 0;
}
