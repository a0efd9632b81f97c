#pragma once
// ScreenConfig: the loaded screen configuration, a validated document whose body (the
// message's root element) holds the Screen elements. Screens and fields are found by
// comparing their ScreenName, ScreenTable and FieldID values here, in one routine, never by
// building a query from a name.

#include <string>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/Node.h"

namespace qor::ashgrove {

class ScreenConfig {
 public:
  ScreenConfig() = default;
  // document: the validated message; body: its root element.
  ScreenConfig(dom::Document document, dom::Node body);

  bool Loaded() const { return !body_.IsNull(); }
  // The root element (null before a load).
  const dom::Node& Root() const { return body_; }
  // The children of the root, in document order (the screens).
  std::vector<dom::Node> Screens() const;
  // The first screen whose ScreenName is Name; a null node when there is none.
  dom::Node FindScreen(const std::string& Name) const;
  // Every screen whose ScreenTable is Table, in document order.
  std::vector<dom::Node> ScreensOfTable(const std::string& Table) const;
  // The first Field of Screen's Fields whose FieldID is Id; a null node when none.
  static dom::Node FindField(const dom::Node& Screen, const std::string& Id);
  // The Field elements of Screen's Fields, in order.
  static std::vector<dom::Node> Fields(const dom::Node& Screen);
  // The text of Element's first child element named Child; "" when it has none.
  static std::string Value(const dom::Node& Element, const std::string& Child);
  // The child element named Child; a null node when none.
  static dom::Node Child(const dom::Node& Element, const std::string& Child);
  // The texts of Element's child elements, in order (the key fields of a KeyFields).
  static std::vector<std::string> ChildValues(const dom::Node& Element);

 private:
  // The elements under parent (or, with a name, those of that name) whose child Key has the
  // text Value; first: stop at the first.
  static std::vector<dom::Node> Matching(const std::vector<dom::Node>& elements, const std::string& Key,
                                         const std::string& Value, bool first);

  dom::Document document_{dom::Node()};
  dom::Node body_;
};

}  // namespace qor::ashgrove
