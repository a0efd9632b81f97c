#pragma once
// Stylesheets in the platform's older XSL language (the working-draft namespace
// "http://www.w3.org/TR/WD-xsl", XSL Patterns in match, select and test), translated into XSLT
// 1.0 for libxslt (internal).
//
// Elements: xsl:stylesheet, xsl:template, xsl:apply-templates (select, order-by),
// xsl:for-each (select, order-by), xsl:value-of, xsl:if, xsl:choose/when/otherwise,
// xsl:element, xsl:attribute, xsl:copy, xsl:comment, xsl:pi, xsl:cdata, xsl:node-name,
// xsl:entity-ref; a literal element as the whole stylesheet is the template of the root.
// The language's own rules: no built-in templates (a node no template matches gives nothing),
// the last matching template in document order wins, and no attribute value templates ("{"
// in a literal attribute is text). xsl:eval and xsl:script, which run script, are refused.

struct _xmlDoc;

namespace qor::dom::detail {

class WorkingDraftXsl {
 public:
  // True when the stylesheet uses the working draft's namespace for its instructions.
  static bool Uses(_xmlDoc* style);
  // A new XSLT 1.0 stylesheet document of the same meaning (the caller owns it). Throws
  // qor::Error(err::StylesheetInvalid, reason) for what the language does not allow, for
  // script, and for patterns that are not valid.
  static _xmlDoc* ToXslt(_xmlDoc* style);
};

}  // namespace qor::dom::detail
