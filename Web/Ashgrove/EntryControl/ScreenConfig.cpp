/*
 * Finds screens, fields and values by walking the child elements of the configuration's tree.
 * Every walk goes through ElementsOf, which gives an empty list for a null node, so lookups can be
 * chained without null checks: a missing screen has no fields, and a missing child has an empty
 * value. Matching serves the screen and the field searches alike.
 */
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"

#include <utility>

namespace qor::ashgrove {

namespace {

// Keeps element nodes only, so blanks, line breaks and comments between the elements never count
// as screens, fields or values.
std::vector<dom::Node> ElementsOf(const dom::Node& parent) {
  std::vector<dom::Node> elements;
  if (parent.IsNull()) return elements;
  for (dom::Node n = parent.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
    if (n.Type() == dom::NodeType::Element) elements.push_back(n);
  }
  return elements;
}

}  // namespace

ScreenConfig::ScreenConfig(dom::Document document, dom::Node body)
    : document_(std::move(document)), body_(std::move(body)) {}

// Takes each child element of the body whatever its own name is; only Fields filters by element
// name.
std::vector<dom::Node> ScreenConfig::Screens() const { return ElementsOf(body_); }

std::vector<dom::Node> ScreenConfig::Matching(const std::vector<dom::Node>& elements, const std::string& Key,
                                              const std::string& Value, bool first) {
  std::vector<dom::Node> found;
  for (const dom::Node& e : elements) {
    // An element without the Key child reads as "", so searching for an empty Value also finds
    // elements that lack the child. The class name is spelled out because the parameter Value
    // hides the method.
    if (ScreenConfig::Value(e, Key) != Value) continue;
    found.push_back(e);
    if (first) break;
  }
  return found;
}

dom::Node ScreenConfig::FindScreen(const std::string& Name) const {
  const std::vector<dom::Node> found = Matching(Screens(), "ScreenName", Name, true);
  return found.empty() ? dom::Node() : found.front();
}

std::vector<dom::Node> ScreenConfig::ScreensOfTable(const std::string& Table) const {
  return Matching(Screens(), "ScreenTable", Table, false);
}

std::vector<dom::Node> ScreenConfig::Fields(const dom::Node& Screen) {
  std::vector<dom::Node> fields;
  for (const dom::Node& f : ElementsOf(Child(Screen, "Fields"))) {
    if (f.LocalName() == "Field") fields.push_back(f);
  }
  return fields;
}

dom::Node ScreenConfig::FindField(const dom::Node& Screen, const std::string& Id) {
  const std::vector<dom::Node> found = Matching(Fields(Screen), "FieldID", Id, true);
  return found.empty() ? dom::Node() : found.front();
}

dom::Node ScreenConfig::Child(const dom::Node& Element, const std::string& Child) {
  for (const dom::Node& c : ElementsOf(Element)) {
    // The local name leaves out a namespace prefix, so prefixed elements are found too.
    if (c.LocalName() == Child) return c;
  }
  return dom::Node();
}

std::string ScreenConfig::Value(const dom::Node& Element, const std::string& Child) {
  const dom::Node c = ScreenConfig::Child(Element, Child);
  // A missing child and an empty one give the same result; a caller that must tell them apart
  // needs Child.
  return c.IsNull() ? std::string() : c.Text();
}

std::vector<std::string> ScreenConfig::ChildValues(const dom::Node& Element) {
  std::vector<std::string> values;
  for (const dom::Node& c : ElementsOf(Element)) values.push_back(c.Text());
  return values;
}

}  // namespace qor::ashgrove
