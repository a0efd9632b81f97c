#pragma once
// The schema facts of one element or attribute, as the platform's XDR support gives them: its
// definition (the "ElementType" or "AttributeType" of the schema that its document's schema
// cache holds for its namespace), its data type and its typed value. An element's definition
// is the ElementType named like it in the schema of its namespace; an unprefixed attribute's
// is the AttributeType its element's definition sees (SchemaCache, XdrSchema::AttributeType),
// a prefixed one's the top-level AttributeType of its namespace's schema.
//
// Data types: string, number, int, float, fixed.14.4, boolean, date, dateTime, dateTime.tz,
// time, time.tz, i1, i2, i4, i8, ui1, ui2, ui4, ui8, r4, r8, uuid, uri, char, bin.base64,
// bin.hex, enumeration, id, idref, idrefs, entity, entities, nmtoken, nmtokens, notation.
// Typed values as Variants: int, i4 Long; i1, i2 Integer; ui1 Byte; ui2 Long; i8, ui4, ui8,
// number, r8, float Double; r4 Single; fixed.14.4 Currency; boolean Boolean; the date and
// time types Date (a zone in the text is dropped: the time is taken as written); bin.base64
// and bin.hex a byte array (Byte elements, lower bound 0; "" gives no bytes); char the code of
// its character; the others the text. Empty (or blank) text of any type but string, uri and
// the binary ones has no value: Null. A node without a data type answers its text.

#include <string>
#include <string_view>

#include "Platform/Dom/Node.h"
#include "Platform/Runtime/Variant.h"

namespace qor::dom {

class XdrNode {
 public:
  // The schema facts of node (an element or attribute; others have no definition or type).
  explicit XdrNode(Node node) : node_(std::move(node)) {}

  const Node& Target() const noexcept { return node_; }

  // The declaration of the node in its schema; null when its document's cache holds no
  // schema for its namespace or the schema does not declare it. 91 on a null node.
  Node Definition() const;
  // The data type name: one given by SetDataType, else an inline "dt:dt" attribute of an
  // element, else the definition's ("dt:type", or the "datatype" child's); "" when none.
  std::string DataType() const;
  // Gives the node a data type of its own, over the definition's ("" takes it back).
  // err::UnknownDataType for a name that is not a data type; err::WrongNodeType for nodes
  // other than elements and attributes.
  void SetDataType(std::string_view name) const;

  // The typed value of the node's text for its data type (see above). err::ValueInvalid with
  // a reason naming the node and the type when the text is not a value of the type.
  qor::Variant TypedValue() const;
  // Stores a value as the node's text in the canonical form of its data type (an element's
  // children are replaced by that text, as SetText does): numbers and texts that read as
  // numbers for the number types, dates and date texts for the date types, Booleans, numbers
  // and "true"/"false"/"1"/"0" for boolean, byte arrays (or their encoded text, written anew)
  // for the binary types, a code or one character for char, text for the others (of the
  // enumeration: one of its values). Empty and Null store "". err::ValueInvalid, and nothing
  // changes, when the value does not fit the type (a number out of range, a text that is not
  // a value, a length outside the facets).
  void SetTypedValue(const qor::Variant& value) const;

 private:
  Node node_;
};

}  // namespace qor::dom
