#pragma once
// The compiled form of an XDR schema (internal): element and attribute types with their data
// types, attribute references and content models, ready for validation.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/Internal/XdrTypes.h"
#include "Platform/Dom/Node.h"

namespace qor::dom::detail {

// Namespace of XDR schema documents and of the data-type attributes.
inline constexpr std::string_view kXdrNamespace = "urn:schemas-microsoft-com:xml-data";
inline constexpr std::string_view kDataTypeNamespace = "urn:schemas-microsoft-com:datatypes";

enum class XdrContent : std::uint8_t { Empty, TextOnly, EltOnly, Mixed };

struct XdrAttributeType {
  Node node;
  std::string name;
  XdrDataType type;
  bool required = false;
  bool hasDefault = false;
  std::string defaultValue;
};

// An "attribute" reference of an element type, with what it says over its type.
struct XdrAttributeRef {
  const XdrAttributeType* type = nullptr;
  bool required = false;
  bool hasDefault = false;
  std::string defaultValue;
};

// A content model as a position automaton: position 0 is the start; each other position is
// one "element" reference with the symbol of its type. follow[p] lists the positions that may
// come after p (follow[0]: the first ones); accepting[p] tells whether the content may end
// after p (accepting[0]: whether it may be empty).
struct XdrAutomaton {
  std::vector<int> symbol;
  std::vector<std::vector<int>> follow;
  std::vector<bool> accepting;
};

struct XdrElementType {
  Node node;
  std::string name;
  XdrContent content = XdrContent::Mixed;
  bool open = true;  // the model; for empty content it speaks for attributes only
  XdrDataType type;
  std::deque<XdrAttributeType> localAttributeTypes;  // stable addresses
  std::vector<XdrAttributeRef> attributes;
  XdrAutomaton model;
};

// A symbol of the content models: the type an "element" reference names, by local name in
// the schema's own namespace (ns empty) or in another one (a prefixed type).
struct XdrElementType;
struct XdrSymbol {
  std::string ns;
  std::string name;
  const XdrElementType* type = nullptr;  // the type of a symbol of the own namespace
};

struct XdrModel {
  Document document;
  std::string path;
  std::deque<XdrElementType> elementTypes;                  // document order, stable addresses
  std::unordered_map<std::string, const XdrElementType*> elementTypeByName;
  std::deque<XdrAttributeType> attributeTypes;              // top level
  std::unordered_map<std::string, const XdrAttributeType*> attributeTypeByName;
  std::vector<XdrSymbol> symbols;
  std::unordered_map<std::string, int> ownSymbols;          // local name -> symbol
  std::unordered_map<std::string, int> foreignSymbols;      // ns + '\n' + local name -> symbol
  std::size_t followEdges = 0;                              // of all content models, while compiling

  const XdrElementType* FindElementType(std::string_view name) const;
  // The element type compiled from that ElementType node; null for another node.
  const XdrElementType* ElementTypeOf(const Node& elementTypeNode) const;
  // An attribute type as elements of owner see it (local first); owner null: top level only.
  const XdrAttributeType* FindAttributeType(const XdrElementType* owner, std::string_view name) const;
  // The symbol of a child element: in the schema's own namespace by local name, else by
  // namespace and local name; -1 when no content model names it.
  int SymbolOf(bool ownNamespace, std::string_view ns, std::string_view localName) const;
};

// Compiles a parsed schema document (see XdrSchema::Compile for the failures).
std::shared_ptr<const XdrModel> CompileXdr(const Document& document, std::string path);

}  // namespace qor::dom::detail
