#pragma once
// One compiled XDR schema (the XML-Data Reduced schema language): a "Schema" document in the
// namespace "urn:schemas-microsoft-com:xml-data" with "ElementType", "AttributeType",
// "element", "attribute", "group", "description" and "datatype" declarations, data types from
// "urn:schemas-microsoft-com:datatypes" ("dt:type", "dt:values", "dt:minLength",
// "dt:maxLength"). Copies are handles to one compiled schema, which keeps its document alive.
// The schema is read when it is compiled: later changes of its document are not seen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::dom {

class Document;
class Node;

namespace detail {
struct XdrModel;
}

class XdrSchema {
 public:
  XdrSchema() noexcept = default;  // the null schema
  // Compiles a schema document. Throws err::SchemaInvalid with a reason naming the faulty
  // declaration (a document element other than "Schema" of the XDR namespace, an unknown
  // content, order, model, required, minOccurs or maxOccurs value, an unknown data type, a
  // duplicate or unnamed declaration, a reference to an undeclared type, a mixed model whose
  // order is not "many"); a document that failed to parse raises its own parse error.
  static XdrSchema Compile(const Document& schemaDocument);
  // Loads and compiles a schema file given by path (trusted: callers check outside locations
  // with SchemaCache::LocateSchemaFile). err::SchemaUnavailable when it cannot be read or
  // parsed (reason with the parser's line and message), else as Compile.
  static XdrSchema Load(const std::string& path);

  bool IsNull() const noexcept { return model_ == nullptr; }
  explicit operator bool() const noexcept { return model_ != nullptr; }
  bool operator==(const XdrSchema& other) const noexcept { return model_ == other.model_; }

  // The schema document (91 on a null schema, as every member).
  Document SchemaDocument() const;
  // The file it was loaded from; "" when compiled from a document.
  const std::string& Path() const;
  // The top-level "ElementType" declaration of that name (exact case); null when none.
  Node ElementType(std::string_view name) const;
  // The names of the top-level "ElementType" declarations, in document order.
  std::vector<std::string> ElementTypeNames() const;
  // The "AttributeType" of that name (exact case) as an attribute of elements of elementType
  // sees it: one declared inside that "ElementType" first, else a top-level one; null when
  // none. A null elementType looks at the top level only.
  Node AttributeType(const Node& elementType, std::string_view name) const;

  // The compiled form (for the layer's own use).
  const detail::XdrModel* Model() const noexcept { return model_.get(); }

 private:
  explicit XdrSchema(std::shared_ptr<const detail::XdrModel> model) noexcept : model_(std::move(model)) {}
  const detail::XdrModel& Self() const;
  std::shared_ptr<const detail::XdrModel> model_;
};

}  // namespace qor::dom
