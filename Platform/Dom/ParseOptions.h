#pragma once
// How Document::Parse and Document::Load treat a text beyond the safe defaults they always
// keep: whether elements in a schema's namespace are validated while parsing, and where their
// schemas come from.

#include "Platform/Dom/SchemaCache.h"

namespace qor::dom {

struct ParseOptions {
  // Validate every element whose namespace names a schema (XdrValidator) once the text has
  // parsed; a failure is the parse's failure (Document::Error()).
  bool validateOnParse = false;
  // The schemas the document finds its namespaces in; the document keeps it. A null cache
  // gives the document an empty cache of its own, which loads nothing from files.
  SchemaCache schemas = SchemaCache::Null();
};

}  // namespace qor::dom
