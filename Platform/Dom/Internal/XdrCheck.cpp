#include "Platform/Dom/Internal/XdrCheck.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <libxml/tree.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/NodeAccess.h"
#include "Platform/Dom/Internal/XdrModel.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom::detail {

namespace {

const xmlChar* Href(xmlNsPtr ns) { return ns != nullptr && ns->href != nullptr ? ns->href : BAD_CAST ""; }

bool SameNamespace(xmlNsPtr a, xmlNsPtr b) { return a == b || xmlStrEqual(Href(a), Href(b)); }

std::string QName(xmlNodePtr n) {
  std::string s;
  if (n->ns != nullptr && n->ns->prefix != nullptr) {
    s = reinterpret_cast<const char*>(n->ns->prefix);
    s += ':';
  }
  s += reinterpret_cast<const char*>(n->name);
  return s;
}

bool IsWhiteSpace(const xmlChar* s) {
  for (; s != nullptr && *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// The value of an attribute without a copy when it is one text node.
std::string_view AttrValue(xmlAttrPtr a, std::string& scratch) {
  if (a->children == nullptr) return {};
  if (a->children->next == nullptr && a->children->type == XML_TEXT_NODE && a->children->content != nullptr)
    return reinterpret_cast<const char*>(a->children->content);
  xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
  scratch = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return scratch;
}

// The data type an element names itself with a "dt:dt" attribute; false when it names none.
bool InlineType(xmlNodePtr el, XdrDataType* type, std::string* name) {
  for (xmlAttrPtr a = el->properties; a != nullptr; a = a->next) {
    if (a->ns == nullptr || !xmlStrEqual(a->name, BAD_CAST "dt") ||
        !xmlStrEqual(a->ns->href, BAD_CAST kDataTypeNamespace.data()))
      continue;
    std::string scratch;
    *name = std::string(AttrValue(a, scratch));
    *type = XdrDataType();
    return true;
  }
  return false;
}

// One element being checked: where the walk is in its children and its content model.
struct CheckFrame {
  xmlNodePtr element = nullptr;
  xmlNodePtr next = nullptr;  // the next child to look at
  const XdrModel* model = nullptr;
  const XdrElementType* type = nullptr;
  std::vector<int> state;
  std::string text;
  bool collectText = false;
  bool hasElements = false;
};

// The working storage of a check. A thread keeps one, so that checking a message after
// another reuses its frames and buffers; a check that starts while one runs (a schema read
// with validation on the way) takes storage of its own.
struct CheckScratch {
  std::vector<CheckFrame> frames;
  std::vector<int> next;
  std::vector<bool> seen;
  bool busy = false;
};

// What the kept storage may hold on to between checks.
constexpr std::size_t kKeptFrames = 64;
constexpr std::size_t kKeptText = 64 * 1024;

CheckScratch& ThreadScratch() {
  thread_local CheckScratch scratch;
  return scratch;
}

class Checker {
 public:
  Checker(const Node& anchor, SchemaCache cache)
      : anchor_(anchor), cache_(std::move(cache)), scratch_(Borrow()), frames_(scratch_.frames), next_(scratch_.next),
        seen_(scratch_.seen) {}
  ~Checker() {
    if (&scratch_ != &ThreadScratch()) return;
    if (frames_.size() > kKeptFrames) frames_.resize(kKeptFrames);
    for (CheckFrame& f : frames_) {
      if (f.text.capacity() > kKeptText) std::string().swap(f.text);
    }
    scratch_.busy = false;
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  ParseError Run(xmlNodePtr top, bool wholeDocument, Node* failing) {
    if (!Walk(top) || (wholeDocument && !CheckReferences())) {
      if (failing != nullptr) *failing = NodeAccess::Make(anchor_, failing_);
      return std::move(result_);
    }
    return {};
  }

 private:
  using Frame = CheckFrame;

  CheckScratch& Borrow() {
    CheckScratch& shared = ThreadScratch();
    if (shared.busy) return own_;
    shared.busy = true;
    return shared;
  }

  bool Fail(xmlNodePtr at, int32_t code, std::string reason) {
    failing_ = at;
    result_.errorCode = code;
    result_.reason = std::move(reason);
    const long line = xmlGetLineNo(at);
    result_.line = line > 0 ? static_cast<int32_t>(line) : 0;
    return false;
  }

  // The schema of an element's namespace; null when its namespace names none.
  bool ModelOf(xmlNodePtr el, const XdrModel** out) {
    const xmlChar* href = Href(el->ns);
    for (const auto& [key, model] : memo_) {
      if (key == href || xmlStrEqual(key, href)) {
        *out = model;
        return true;
      }
    }
    try {
      XdrSchema schema = cache_.Resolve(reinterpret_cast<const char*>(href));
      schemas_.push_back(schema);
      *out = schema.Model();
      memo_.emplace_back(href, *out);
      return true;
    } catch (const qor::Error& e) {
      return Fail(el, e.Number(), "The schema of the element '" + QName(el) + "' cannot be used. " + e.Description());
    }
  }

  bool Enter(xmlNodePtr el, const XdrModel* model, const XdrElementType* type) {
    if (type == nullptr && model == nullptr && !ModelOf(el, &model)) return false;
    if (model != nullptr && type == nullptr) {
      type = model->FindElementType(reinterpret_cast<const char*>(el->name));
      if (type == nullptr)
        return Fail(el, err::UndeclaredElement,
                    "The element '" + QName(el) + "' is not declared in the schema of its namespace '" +
                        reinterpret_cast<const char*>(Href(el->ns)) + "'.");
    }
    if (type != nullptr && !CheckAttributes(el, *model, *type)) return false;
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.element = el;
    f.next = el->children;
    f.model = model;
    f.type = type;
    f.state.assign(1, 0);
    f.text.clear();
    f.hasElements = false;
    XdrDataType inlineType;
    std::string inlineName;
    f.collectText = (type != nullptr && (type->type.type != XdrType::None || type->content == XdrContent::TextOnly ||
                                         type->content == XdrContent::Mixed)) ||
                    InlineType(el, &inlineType, &inlineName);
    return true;
  }

  bool Walk(xmlNodePtr top) {
    depth_ = 0;
    if (!Enter(top, nullptr, nullptr)) return false;
    while (depth_ > 0) {
      Frame& f = frames_[depth_ - 1];
      xmlNodePtr c = f.next;
      if (c == nullptr) {
        if (!Leave(f)) return false;
        --depth_;
        continue;
      }
      f.next = c->next;
      switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE: {
          const bool blank = c->type != XML_ENTITY_REF_NODE && IsWhiteSpace(c->content);
          if (f.type != nullptr && !blank && (f.type->content == XdrContent::Empty || f.type->content == XdrContent::EltOnly))
            return Fail(f.element, err::ContentInvalid, "The element '" + QName(f.element) + "' cannot hold text.");
          if (f.collectText && c->content != nullptr) f.text += reinterpret_cast<const char*>(c->content);
          break;
        }
        case XML_ELEMENT_NODE: {
          f.hasElements = true;
          const XdrModel* childModel = nullptr;
          const XdrElementType* childType = nullptr;
          if (f.type != nullptr && !Child(f, c, &childModel, &childType)) return false;
          if (!Enter(c, childModel, childType)) return false;
          break;
        }
        default: break;  // comments and processing instructions go anywhere
      }
    }
    return true;
  }

  // Steps the parent's content model over child c and tells how c itself is checked: with a
  // type of the parent's schema, or (both null) by its own namespace.
  bool Child(Frame& f, xmlNodePtr c, const XdrModel** childModel, const XdrElementType** childType) {
    const XdrElementType& t = *f.type;
    const bool own = SameNamespace(c->ns, f.element->ns);
    const char* name = reinterpret_cast<const char*>(c->name);
    if (t.content == XdrContent::Empty || t.content == XdrContent::TextOnly) {
      // Empty content holds no element whatever the model (its model only speaks for its
      // attributes); open text-only content takes elements of other namespaces.
      if (t.content == XdrContent::Empty || own || !t.open)
        return Fail(c, err::ContentInvalid, "The element '" + QName(f.element) + "' cannot hold elements, such as '" + QName(c) + "'.");
      return true;
    }
    const int symbol = f.model->SymbolOf(own, reinterpret_cast<const char*>(Href(c->ns)), name);
    if (symbol < 0) {
      if (own) {
        *childModel = f.model;
        *childType = f.model->FindElementType(name);
        if (*childType == nullptr)
          return Fail(c, err::UndeclaredElement,
                      "The element '" + QName(c) + "' is not declared in the schema of its namespace '" +
                          reinterpret_cast<const char*>(Href(c->ns)) + "'.");
      }
      if (!t.open) return Unexpected(f, c);
      return true;
    }
    next_.clear();
    for (int p : f.state) {
      for (int q : t.model.follow[static_cast<std::size_t>(p)]) {
        if (t.model.symbol[static_cast<std::size_t>(q)] != symbol) continue;
        bool seen = false;
        for (int n : next_) seen = seen || n == q;
        if (!seen) next_.push_back(q);
      }
    }
    if (next_.empty()) return Unexpected(f, c);
    f.state.swap(next_);
    if (own) {
      *childModel = f.model;
      *childType = f.model->symbols[static_cast<std::size_t>(symbol)].type;
    }
    return true;
  }

  // The names the content model allows after the current state.
  std::string Expected(const Frame& f) {
    std::vector<std::string> names;
    for (int p : f.state) {
      for (int q : f.type->model.follow[static_cast<std::size_t>(p)]) {
        const XdrSymbol& s = f.model->symbols[static_cast<std::size_t>(f.type->model.symbol[static_cast<std::size_t>(q)])];
        bool seen = false;
        for (const std::string& n : names) seen = seen || n == s.name;
        if (!seen) names.push_back(s.name);
      }
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing more" : out;
  }

  bool Accepting(const Frame& f) const {
    for (int p : f.state)
      if (f.type->model.accepting[static_cast<std::size_t>(p)]) return true;
    return false;
  }

  bool Unexpected(const Frame& f, xmlNodePtr c) {
    return Fail(c, err::ContentInvalid,
                "The element '" + QName(c) + "' is not expected here in the element '" + QName(f.element) +
                    "'. Expected: " + Expected(f) + ".");
  }

  bool Leave(const Frame& f) {
    if (f.type != nullptr && (f.type->content == XdrContent::EltOnly || f.type->content == XdrContent::Mixed) &&
        !Accepting(f))
      return Fail(f.element, err::ContentInvalid,
                  "The content of the element '" + QName(f.element) + "' is incomplete. Expected: " + Expected(f) + ".");
    if (!f.collectText) return true;
    XdrDataType inlineType;
    std::string inlineName;
    const XdrDataType* type = f.type != nullptr ? &f.type->type : nullptr;
    if (InlineType(f.element, &inlineType, &inlineName)) {
      if (!ParseXdrTypeName(inlineName, &inlineType.type))
        return Fail(f.element, err::UnknownDataType,
                    "The element '" + QName(f.element) + "' names the unknown data type '" + inlineName + "'.");
      type = &inlineType;
    }
    if (type == nullptr || type->type == XdrType::None) return true;
    if (!f.hasElements) return CheckValue(f.element, nullptr, *type, f.text);
    // The value of an element with elements in it is the text of all of them, as its typed
    // value reads it.
    xmlChar* all = xmlNodeGetContent(f.element);
    const std::string text = all ? reinterpret_cast<const char*>(all) : "";
    xmlFree(all);
    return CheckValue(f.element, nullptr, *type, text);
  }

  // Checks a value of an element (attr null) or attribute against its type.
  bool CheckValue(xmlNodePtr el, xmlAttrPtr attr, const XdrDataType& type, std::string_view value) {
    const std::string why = CheckXdrText(type, value);
    // What the value belongs to, named only for a failure's reason.
    auto what = [&] {
      return attr != nullptr ? "the attribute '" + std::string(reinterpret_cast<const char*>(attr->name)) +
                                   "' of the element '" + QName(el) + "'"
                             : "the element '" + QName(el) + "'";
    };
    if (!why.empty())
      return Fail(el, err::ValueInvalid,
                  "The value '" + std::string(value) + "' of " + what() + " is not valid for the data type '" +
                      std::string(XdrTypeName(type.type)) + "': " + why);
    if (value.empty()) return true;
    if (type.type == XdrType::Id && !ids_.emplace(value).second)
      return Fail(el, err::ValueInvalid, "The ID '" + std::string(value) + "' of " + what() + " is held by another node too.");
    if (type.type == XdrType::Idref || type.type == XdrType::Idrefs) refs_.emplace_back(std::string(value), el);
    return true;
  }

  bool CheckAttributes(xmlNodePtr el, const XdrModel& model, const XdrElementType& t) {
    seen_.assign(t.attributes.size(), false);
    std::string scratch;
    for (xmlAttrPtr a = el->properties; a != nullptr; a = a->next) {
      const char* name = reinterpret_cast<const char*>(a->name);
      const XdrAttributeType* type = nullptr;
      const XdrAttributeRef* ref = nullptr;
      if (a->ns != nullptr) {
        // Attributes of other namespaces (data types, xml:space, other vocabularies) are not
        // this element's; one of its own namespace is a top-level attribute type, which a
        // closed model must list.
        if (!SameNamespace(a->ns, el->ns)) continue;
        type = model.FindAttributeType(nullptr, name);
        for (std::size_t i = 0; type != nullptr && i < t.attributes.size() && ref == nullptr; ++i) {
          if (t.attributes[i].type == type) {
            ref = &t.attributes[i];
            seen_[i] = true;
          }
        }
        if (type == nullptr)
          return Fail(el, err::AttributeInvalid,
                      "The attribute '" + QName(reinterpret_cast<xmlNodePtr>(a)) + "' of the element '" + QName(el) +
                          "' is not declared in its schema.");
        if (ref == nullptr && !t.open)
          return Fail(el, err::AttributeInvalid,
                      "The attribute '" + QName(reinterpret_cast<xmlNodePtr>(a)) + "' is not declared for the element '" +
                          QName(el) + "'.");
      } else {
        for (std::size_t i = 0; i < t.attributes.size() && ref == nullptr; ++i) {
          if (t.attributes[i].type->name == name) {
            ref = &t.attributes[i];
            seen_[i] = true;
          }
        }
        if (ref != nullptr) {
          type = ref->type;
        } else if (t.open) {
          type = model.FindAttributeType(&t, name);
        }
        if (type == nullptr)
          return Fail(el, err::AttributeInvalid,
                      "The attribute '" + std::string(name) + "' is not declared for the element '" + QName(el) + "'.");
      }
      const std::string_view value = AttrValue(a, scratch);
      const bool required = ref ? ref->required : type->required;
      const bool hasDefault = ref ? ref->hasDefault : type->hasDefault;
      const std::string& fixed = ref ? ref->defaultValue : type->defaultValue;
      if (required && hasDefault && value != fixed)
        return Fail(el, err::AttributeInvalid,
                    "The attribute '" + std::string(name) + "' of the element '" + QName(el) + "' must have the value '" +
                        fixed + "'.");
      if (!CheckValue(el, a, type->type, value)) return false;
    }
    for (std::size_t i = 0; i < t.attributes.size(); ++i) {
      // A required attribute with a default is fixed to it, and stands for it when absent.
      if (t.attributes[i].required && !t.attributes[i].hasDefault && !seen_[i])
        return Fail(el, err::AttributeInvalid,
                    "The element '" + QName(el) + "' lacks the required attribute '" + t.attributes[i].type->name + "'.");
    }
    return true;
  }

  bool CheckReferences() {
    for (const auto& [value, el] : refs_) {
      std::size_t i = 0;
      while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < value.size() && !(value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r')) ++i;
        if (i > start && ids_.count(value.substr(start, i - start)) == 0)
          return Fail(el, err::ValueInvalid,
                      "The element '" + QName(el) + "' refers to the ID '" + value.substr(start, i - start) +
                          "', which no node of the document holds.");
      }
    }
    return true;
  }

  Node anchor_;
  SchemaCache cache_;
  CheckScratch own_;  // used only while the thread's storage is in use
  CheckScratch& scratch_;
  std::vector<std::pair<const xmlChar*, const XdrModel*>> memo_;
  std::vector<XdrSchema> schemas_;  // keeps the schemas used alive while checking
  std::vector<Frame>& frames_;
  std::size_t depth_ = 0;
  std::vector<int>& next_;
  std::vector<bool>& seen_;
  std::unordered_set<std::string> ids_;
  std::vector<std::pair<std::string, xmlNodePtr>> refs_;
  ParseError result_;
  xmlNodePtr failing_ = nullptr;
};

}  // namespace

ParseError ValidateXdr(const Node& node, Node* failing) {
  if (node.Type() != NodeType::Element && node.Type() != NodeType::Document) return {};
  xmlNodePtr n = node.Raw();
  Document doc = node.Type() == NodeType::Document ? Document(node) : node.OwnerDocument();
  if (node.Type() == NodeType::Document) n = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(n));
  if (n == nullptr || n->type != XML_ELEMENT_NODE || doc.IsNull()) return {};
  Checker checker(node, doc.Schemas());
  return checker.Run(n, n->parent != nullptr && n->parent->type == XML_DOCUMENT_NODE, failing);
}

}  // namespace qor::dom::detail
