// Node's selections by pattern and its transformations by stylesheet.
#include "Platform/Dom/Node.h"

#include <string>
#include <unordered_map>

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/Group.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Dom/Internal/NodeLinks.h"
#include "Platform/Dom/Internal/PatternFunctions.h"
#include "Platform/Dom/Internal/WorkingDraftXsl.h"
#include "Platform/Dom/Internal/XdrModel.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XslPattern.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {

using detail::DocOf;
using detail::Group;
using detail::IsDocument;

namespace {

// Compiled selections and one XPath context, kept per thread.
struct XPathCache {
  xmlXPathContextPtr ctx = nullptr;
  std::unordered_map<std::string, xmlXPathCompExprPtr> compiled;
  ~XPathCache() {
    for (auto& [k, v] : compiled) xmlXPathFreeCompExpr(v);
    if (ctx != nullptr) xmlXPathFreeContext(ctx);
  }
  // typed: the translation for documents whose nodes can have data types (kept apart).
  xmlXPathCompExprPtr Get(std::string_view pattern, bool typed) {
    std::string key(pattern);
    if (typed) key += '\0';
    auto it = compiled.find(key);
    if (it != compiled.end()) return it->second;
    std::string xpath = XslPattern::ToXPath(pattern, typed);
    detail::ErrorCapture capture;
    if (ctx == nullptr) {
      ctx = xmlXPathNewContext(nullptr);
      if (ctx == nullptr) Raise(qor::err::OutOfMemory);
      detail::PatternFunctions::Register(ctx);
    }
    xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(ctx, reinterpret_cast<const xmlChar*>(xpath.c_str()));
    if (comp == nullptr) Raise(kDomErrors, err::InvalidPattern, pattern, capture.Messages());
    if (compiled.size() >= 256) {
      for (auto& [k, v] : compiled) xmlXPathFreeCompExpr(v);
      compiled.clear();
    }
    compiled.emplace(std::move(key), comp);
    return comp;
  }
};
thread_local XPathCache xpathCache;

// Whether nodes of a document can have data types: it has schemas, its group gave types to
// nodes, or its document element declares the data-type namespace (for inline "dt:dt").
bool MayHaveDataTypes(detail::Group* group, xmlDocPtr doc) {
  if (group->HasAnnotations()) return true;
  if (doc == nullptr || doc->_private == nullptr) return false;
  const SchemaCache& schemas = detail::Info(doc).schemas;
  if (!schemas.IsNull() && schemas.Count() > 0) return true;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  for (xmlNsPtr ns = root != nullptr ? root->nsDef : nullptr; ns != nullptr; ns = ns->next)
    if (ns->href != nullptr && xmlStrEqual(ns->href, BAD_CAST detail::kDataTypeNamespace.data())) return true;
  return false;
}

struct XPathResult {
  xmlXPathObjectPtr obj;
  ~XPathResult() { xmlXPathFreeObject(obj); }
};

struct DocOwner {
  xmlDocPtr doc;
  ~DocOwner() { if (doc != nullptr) xmlFreeDoc(doc); }
};

// A standalone document holding a copy of n: the document itself, or an element as its root.
xmlDocPtr StandaloneCopy(xmlNodePtr n) {
  if (IsDocument(n)) return xmlCopyDoc(reinterpret_cast<xmlDocPtr>(n), 1);
  if (n->type != XML_ELEMENT_NODE) Raise(kDomErrors, err::WrongNodeType, "Only a document or an element can be transformed or be a stylesheet.");
  xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr copy = xmlDocCopyNode(n, d, 1);
  if (copy == nullptr) {
    xmlFreeDoc(d);
    Raise(qor::err::OutOfMemory);
  }
  xmlDocSetRootElement(d, copy);
  return d;
}

}  // namespace

// --- selection --------------------------------------------------------------------------

std::vector<Node> Node::SelectNodes(std::string_view pattern) const {
  Check();
  xmlDocPtr doc = DocOf(node_);
  const bool typed = MayHaveDataTypes(Root(), doc);
  xmlXPathCompExprPtr comp = xpathCache.Get(pattern, typed);
  detail::ErrorCapture capture;
  xmlXPathContextPtr ctx = xpathCache.ctx;
  ctx->doc = doc;
  ctx->node = node_;
  const detail::PatternFunctions::TypedNodes typing(*this, typed);
  XPathResult result{xmlXPathCompiledEval(comp, ctx)};
  ctx->node = nullptr;
  ctx->doc = nullptr;
  if (result.obj == nullptr) Raise(kDomErrors, err::InvalidPattern, pattern, capture.Messages());
  std::vector<Node> out;
  if (result.obj->type != XPATH_NODESET || result.obj->nodesetval == nullptr) return out;
  xmlNodeSetPtr set = result.obj->nodesetval;
  out.reserve(set->nodeNr);
  Group* g = Root();
  for (int i = 0; i < set->nodeNr; ++i) {
    xmlNodePtr n = set->nodeTab[i];
    if (n == nullptr || n->type == XML_NAMESPACE_DECL) continue;
    out.push_back(Node(g, n));
  }
  return out;
}

Node Node::SelectSingleNode(std::string_view pattern) const {
  std::vector<Node> all = SelectNodes(pattern);
  return all.empty() ? Node() : all.front();
}

// --- transformation ---------------------------------------------------------------------

std::string Node::TransformNode(const Node& stylesheet) const {
  Check();
  stylesheet.Check();
  if (ns_ != nullptr || stylesheet.ns_ != nullptr) Raise(kDomErrors, err::WrongNodeType, "A namespace declaration cannot be transformed.");
  detail::ErrorCapture capture;
  // Copies: a transformation may strip white space from its source and rewrite its stylesheet.
  xmlDocPtr styleDoc = StandaloneCopy(stylesheet.node_);
  if (detail::WorkingDraftXsl::Uses(styleDoc)) {
    // The older XSL language runs as its translation into XSLT.
    DocOwner draft{styleDoc};
    styleDoc = detail::WorkingDraftXsl::ToXslt(draft.doc);
  }
  xsltStylesheetPtr style = xsltParseStylesheetDoc(styleDoc);
  if (style == nullptr) {
    xmlFreeDoc(styleDoc);
    Raise(kDomErrors, err::StylesheetInvalid, capture.Messages());
  }
  struct StyleOwner {
    xsltStylesheetPtr s;
    ~StyleOwner() { xsltFreeStylesheet(s); }
  } styleOwner{style};
  DocOwner source{StandaloneCopy(node_)};
  xsltTransformContextPtr tctx = xsltNewTransformContext(style, source.doc);
  if (tctx == nullptr) Raise(qor::err::OutOfMemory);
  struct CtxOwner {
    xsltTransformContextPtr c;
    ~CtxOwner() { xsltFreeTransformContext(c); }
  } ctxOwner{tctx};
  xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), tctx);
  detail::PatternFunctions::Register(tctx->xpathCtxt);
  DocOwner result{xsltApplyStylesheetUser(style, source.doc, nullptr, nullptr, nullptr, tctx)};
  if (result.doc == nullptr || tctx->state == XSLT_STATE_ERROR || tctx->state == XSLT_STATE_STOPPED)
    Raise(kDomErrors, err::TransformFailed, "The transformation failed: " + capture.Messages());
  xmlChar* text = nullptr;
  int len = 0;
  if (xsltSaveResultToString(&text, &len, result.doc, style) != 0)
    Raise(kDomErrors, err::TransformFailed, "The result of the transformation cannot be written.");
  std::string out = text ? std::string(reinterpret_cast<const char*>(text), len) : std::string();
  xmlFree(text);
  return out;
}

}  // namespace qor::dom
