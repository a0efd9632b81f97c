#pragma once
// A handle to a document: a Node of type Document with the members that make nodes, parse and
// save. Texts and files are parsed with white space kept and safely for outside input: no DTD
// is loaded, no external entity read, no entity expanded into the tree, no network touched.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Platform/Dom/Node.h"
#include "Platform/Dom/ParseError.h"
#include "Platform/Dom/ParseOptions.h"

namespace qor::dom {

class Document : public Node {
 public:
  // A new empty document in an ownership group of its own.
  Document();
  // The document a node belongs to (null handle when the node is null or not a document).
  explicit Document(const Node& documentNode);

  // Parses a text; its characters are taken as they are, whatever encoding its declaration
  // names. Never throws for bad XML: the result is then an empty document whose Error() tells.
  static Document Parse(std::string_view text);
  // Parses a file as libxml2 reads it, in pieces, honouring its declared encoding (so a large
  // file is never held whole in memory); a missing or unreadable file gives an empty document
  // with Error().errorCode == err::FileUnreadable.
  static Document Load(const std::string& path);
  // The same with options: with validateOnParse the parsed document is validated
  // (XdrValidator) and a failure makes the result an empty document whose Error() tells. The
  // document keeps options.schemas (or a new empty cache) and the validateOnParse setting.
  static Document Parse(std::string_view text, const ParseOptions& options);
  static Document Load(const std::string& path, const ParseOptions& options);

  // What the parse that made this document reported; errorCode 0 when it parsed.
  const ParseError& Error() const;
  // The root element; null when there is none.
  Node DocumentElement() const;

  // --- schemas (a copy of the document, CloneNode(true), keeps both) ---------------------
  // Whether this document's texts were, and its re-parses are to be, validated on parse.
  bool ValidateOnParse() const;
  // Switches that setting; it is kept with the document for the parses its owner makes.
  void SetValidateOnParse(bool on) const;
  // The schema cache the document finds the schemas of its namespaces in (never null).
  SchemaCache Schemas() const;
  // Attaches a cache (shared with whoever else holds it); a null cache attaches a new empty one.
  void SetSchemas(const SchemaCache& cache) const;
  // The parse options of this document's settings: for parsing a text with them.
  ParseOptions Options() const;

  // A new element without parent; a prefix in the name is kept as written. Throws err::InvalidName.
  Node CreateElement(std::string_view name) const;
  // A new element in namespace uri ("" for none), declared on the element itself;
  // "p:x" gives the prefix p. Throws err::InvalidName (also for a prefix without uri).
  Node CreateElementNS(std::string_view uri, std::string_view qualifiedName) const;
  Node CreateTextNode(std::string_view text) const;                   // a new text node
  Node CreateCDATASection(std::string_view text) const;               // a new CDATA section
  Node CreateComment(std::string_view text) const;                    // a new comment
  // A new processing instruction; throws err::InvalidName for a bad target.
  Node CreateProcessingInstruction(std::string_view target, std::string_view data) const;

  // Writes Xml() of the document to a file in UTF-8, replacing it (no declaration is added).
  // Throws qor::Error with the run-time file error (70, 75, 76) when it cannot be written.
  void Save(const std::string& path) const;

 private:
  friend class Node;
  Document(detail::Group* group, _xmlNode* doc) noexcept : Node(group, doc) {}
  // A new group holding doc (a new empty document when null) with that parse outcome and the
  // length of the text it was parsed from.
  static Document Finish(_xmlNode* doc, ParseError error, std::size_t sourceSize);
  // Gives a parsed document the options' settings and validates it when they ask; a failure
  // gives an empty document with the failure, pointed into the text by lineOf.
  static Document Settle(Document doc, const ParseOptions& options,
                         const std::function<std::string(int, std::size_t*)>& lineOf);
};

}  // namespace qor::dom
