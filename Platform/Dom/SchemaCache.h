#pragma once
// A collection of XDR schemas keyed by namespace URI, shared by the documents it is given to
// (copies of a SchemaCache are handles to one collection). Keys compare without regard to
// ASCII letter case, so "x-schema:" namespaces match however their locations were cased.
//
// Schema locations come from outside text ("x-schema:" + location in a message), so the cache
// loads files from one schema folder only, given by its owner: a location must be a plain
// file name or name a file directly inside that folder. Another folder (a folder inside it
// too), "..", an absolute path elsewhere and URLs (any location with a colon: file: URLs and
// drive letters included) are refused with err::SchemaUnavailable; nothing is fetched over
// the network. The file is found in the folder without regard to letter case
// (the message library writes locations lower-cased). A cache without a folder loads no file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Dom/XdrSchema.h"

namespace qor::dom {

class Document;

class SchemaCache {
 public:
  // A new empty cache that loads schema files only from schemaFolder ("" for none).
  explicit SchemaCache(std::string schemaFolder = {});
  // The null handle (ParseOptions' "no cache given").
  static SchemaCache Null() noexcept { return SchemaCache(nullptr); }

  bool IsNull() const noexcept { return impl_ == nullptr; }
  // Same collection.
  bool operator==(const SchemaCache& other) const noexcept { return impl_ == other.impl_; }

  // The folder schema files are loaded from; "" when none. 91 on a null handle (all members).
  const std::string& SchemaFolder() const;

  // Loads the schema file that location names in the schema folder and keeps it under
  // namespaceURI, replacing one kept there. err::SchemaUnavailable when the location is
  // refused or the file cannot be read or parsed, err::SchemaInvalid for a file that is not
  // an XDR schema.
  void Add(std::string_view namespaceURI, std::string_view location);
  // Compiles a parsed schema document (trusted: it may come from anywhere) and keeps it under
  // namespaceURI, replacing one kept there. err::SchemaInvalid when it is not an XDR schema.
  void Add(std::string_view namespaceURI, const Document& schemaDocument);
  // Keeps an already compiled schema under namespaceURI, replacing one kept there.
  void Add(std::string_view namespaceURI, const XdrSchema& schema);
  // The schema kept under namespaceURI; a null schema when none.
  XdrSchema Get(std::string_view namespaceURI) const;
  // Forgets the schema under namespaceURI; nothing happens when there is none.
  void Remove(std::string_view namespaceURI);
  // Number of schemas kept.
  std::size_t Count() const;
  // The namespaces kept, in the order they were first added.
  std::vector<std::string> Namespaces() const;

  // The schema for a namespace met while validating: the one kept; else, for an "x-schema:"
  // namespace, the schema file its location names, loaded as Add(namespaceURI, location) does
  // and kept. A null schema for other namespaces the cache does not hold. Throws as Add.
  XdrSchema Resolve(std::string_view namespaceURI) const;

  // The path of the schema file that location names inside folder, found without regard to
  // letter case; err::SchemaUnavailable (with the reason) when it is refused or not there.
  static std::string LocateSchemaFile(std::string_view folder, std::string_view location);

 private:
  struct Impl;
  explicit SchemaCache(std::nullptr_t) noexcept {}
  Impl& Self() const;
  std::shared_ptr<Impl> impl_;
};

}  // namespace qor::dom
