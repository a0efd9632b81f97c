#pragma once
// Translation of selections written in XSL Patterns into XPath 1.0.
//
// Forms: names ("x", "p:x"), "*", "@a", "@*", "text()", "comment()", "pi()", "node()", "/", "//",
// ".", "..", "|", predicates "[...]" with "=", "!=", "<", "<=", ">", ">=" (also "$eq$", "$ne$",
// "$lt$", "$le$", "$gt$", "$ge$"), "and"/"&&"/"$and$", "or"/"||"/"$or$", "$not$ x" and "not(x)",
// literals in single or double quotes, numbers, parentheses, the 0-based "index()" and "end()".
// A name matches by qualified name as written, so an unprefixed name also matches elements of a
// default namespace.

#include <string>
#include <string_view>

namespace qor::dom {

class XslPattern {
 public:
  // The XPath 1.0 expression of a pattern. Throws qor::Error(err::InvalidPattern, reason) with
  // the position and what was expected when the pattern is not valid.
  static std::string ToXPath(std::string_view pattern);
};

}  // namespace qor::dom
