#include "Platform/Dom/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <functional>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/Internal/Group.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Dom/Internal/XdrCheck.h"

namespace qor::dom {

using detail::Group;

namespace {

// White space is kept (no NOBLANKS); the network is never used; DTDs are not loaded and
// entities are not substituted (no DTDLOAD, no NOENT); libxml2's size limits stay (no HUGE).
// A short text (an attribute's value, an element's short content) is kept in its node's own
// block (COMPACT), as the layer's own short texts are (see NewTextInOneBlock in Node.cpp): one
// allocation and one free less for each; a change of such a text gives it a block of its own.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

// The dictionary that the documents a thread makes in code share. A dictionary costs a few
// kilobytes, and callers that make a small document per row of an answer (a one-row table
// each) would otherwise pay that per row. Documents hold their own reference, so the
// dictionary outlives the thread while any of them lives; like the documents themselves it is
// used on one thread at a time.
struct SharedDict {
  xmlDictPtr dict = nullptr;
  ~SharedDict() {
    if (dict != nullptr) xmlDictFree(dict);
  }
};

xmlDictPtr ThreadDict() {
  thread_local SharedDict shared;
  if (shared.dict == nullptr) shared.dict = xmlDictCreate();
  return shared.dict;
}

xmlDocPtr NewDoc() {
  detail::InitLibxml();
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (doc == nullptr) Raise(qor::err::OutOfMemory);
  // Element names are kept once in a dictionary, as in a parsed document, instead of once
  // per element: a table of many rows then costs one allocation less per row.
  doc->dict = ThreadDict();
  if (doc->dict == nullptr || xmlDictReference(doc->dict) != 0) {
    doc->dict = nullptr;
    xmlFreeDoc(doc);
    Raise(qor::err::OutOfMemory);
  }
  return doc;
}

// The parser context a thread's text parses use, kept from one parse to the next: a context
// costs a dozen allocations (its tables, its handler and a name dictionary of its own) that
// each parse would otherwise make and free again, and the documents it makes take their names
// from its dictionary, which then need not be made and freed with each document. Each parse
// starts from a reset context (libxml2's own reuse of a context), so what it reads, answers or
// reports does not depend on the parses before it; the context is reset again after each
// parse, so that it holds no copy of the text it read. Documents hold their own reference to
// the dictionary; like the documents themselves it is used on one thread at a time. Names of
// outside text are not bounded, so once the dictionary holds kMaxNames the context is made anew
// (the documents still holding the old dictionary free it with the last of them).
class ThreadParser {
 public:
  static constexpr std::size_t kMaxNames = 4096;
  ~ThreadParser() {
    if (ctxt_ != nullptr) xmlFreeParserCtxt(ctxt_);
  }
  // The context for a parse: the kept one, or (for a parse inside a parse) one of its own.
  xmlParserCtxtPtr Take() {
    if (busy_) return New();
    if (ctxt_ != nullptr && static_cast<std::size_t>(xmlDictSize(ctxt_->dict)) >= kMaxNames) {
      xmlFreeParserCtxt(ctxt_);
      ctxt_ = nullptr;
    }
    if (ctxt_ == nullptr) ctxt_ = New();
    busy_ = true;
    return ctxt_;
  }
  void GiveBack(xmlParserCtxtPtr ctxt) noexcept {
    if (ctxt != ctxt_) return xmlFreeParserCtxt(ctxt);
    xmlCtxtReset(ctxt_);
    busy_ = false;
  }

 private:
  static xmlParserCtxtPtr New() {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) Raise(qor::err::OutOfMemory);
    return ctxt;
  }

  xmlParserCtxtPtr ctxt_ = nullptr;
  bool busy_ = false;
};

ThreadParser& Parser() {
  thread_local ThreadParser parser;
  return parser;
}

// The text of the 1-based line, without its line end; and the offset where it starts.
std::string LineOf(std::string_view text, int line, std::size_t* start) {
  std::size_t pos = 0;
  for (int i = 1; i < line; ++i) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) return {};
    pos = nl + 1;
  }
  *start = pos;
  std::size_t end = text.find('\n', pos);
  std::string s(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

// The same for a file, read from its start in pieces: a failure is rare and the file large.
std::string FileLineOf(int fd, int line, std::size_t* start) {
  std::string s;
  char piece[64 * 1024];
  int current = 1;
  std::size_t lineStart = 0;
  bool done = false;
  for (off_t at = 0; !done;) {
    const ssize_t n = ::pread(fd, piece, sizeof piece, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && !done; ++i) {
      if (piece[i] != '\n') {
        if (current == line) s.push_back(piece[i]);
      } else if (current == line) {
        done = true;
      } else {
        ++current;
        lineStart = static_cast<std::size_t>(at + i + 1);
      }
    }
    at += n;
  }
  if (current != line) return {};
  *start = lineStart;
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

// A line of a file in another encoding may not be UTF-8; its bytes are then taken as Latin-1.
std::string AsUtf8(std::string s) {
  if (xmlCheckUTF8(reinterpret_cast<const unsigned char*>(s.c_str())) && s.find('\0') == std::string::npos) return s;
  std::string out;
  for (unsigned char c : s) {
    if (c == 0) continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// What libxml2 answered for a parse: the document, or null and the failure with its code,
// reason and place; lineOf(line, &start) answers the text of a line and where it starts.
struct Outcome {
  xmlDocPtr doc = nullptr;
  ParseError error;
};

template <class LineOfText>
Outcome Judge(xmlDocPtr doc, const detail::ErrorCapture& capture, ParseError error, LineOfText&& lineOf) {
  // Namespace errors leave libxml2 with a document; they are failures all the same.
  if (doc != nullptr && !capture.HasError()) return {doc, std::move(error)};
  if (doc != nullptr) xmlFreeDoc(doc);
  const xmlError& e = capture.First();
  error.errorCode = err::ParseBase + (capture.HasError() ? e.code : XML_ERR_INTERNAL_ERROR);
  error.reason = capture.HasError() && e.message ? e.message : "The text could not be parsed.";
  error.line = e.line;
  error.linepos = e.int2;
  if (error.line > 0) {
    std::size_t start = 0;
    error.srcText = AsUtf8(lineOf(error.line, &start));
    error.filepos = static_cast<int32_t>(start + (error.linepos > 0 ? error.linepos - 1 : 0));
  }
  return {nullptr, std::move(error)};
}

// The failure of a file that cannot be opened or read.
ParseError Unreadable(const std::string& path, int code) {
  ParseError error;
  error.errorCode = err::FileUnreadable;
  error.reason = "The file '" + path + "' cannot be read: " + std::strerror(code ? code : ENOENT);
  error.url = path;
  return error;
}

}  // namespace

Document Document::Finish(_xmlNode* node, ParseError error, std::size_t sourceSize) {
  xmlDocPtr doc = node ? reinterpret_cast<xmlDocPtr>(node) : NewDoc();
  Group* g = Group::Create(doc);
  detail::Info(doc).error = std::move(error);
  if (node != nullptr) detail::Info(doc).sourceSize = sourceSize;
  return Document(g, reinterpret_cast<xmlNodePtr>(doc));
}

Document::Document() : Document(Finish(nullptr, ParseError(), 0)) {}

Document::Document(const Node& documentNode)
    : Node(documentNode.Type() == NodeType::Document ? documentNode : Node()) {}

Document Document::Parse(std::string_view text) { return Parse(text, ParseOptions()); }

Document Document::Load(const std::string& path) { return Load(path, ParseOptions()); }

namespace {

// Where a validation failure of an element points in its line: the start of its tag, found
// by its name (1-based; 0 when the line does not show it).
int32_t TagPosition(const std::string& line, const Node& element) {
  if (element.IsNull()) return 0;
  std::string tag(1, '<');
  tag += element.NodeName();
  for (std::size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + 1)) {
    const std::size_t end = at + tag.size();
    if (end == line.size() || line[end] == '>' || line[end] == '/' || std::isspace(static_cast<unsigned char>(line[end])))
      return static_cast<int32_t>(at + 1);
  }
  return 0;
}

}  // namespace

Document Document::Settle(Document doc, const ParseOptions& options,
                          const std::function<std::string(int, std::size_t*)>& lineOf) {
  detail::DocInfo& info = detail::Info(reinterpret_cast<xmlDocPtr>(doc.node_));
  info.validateOnParse = options.validateOnParse;
  info.schemas = options.schemas;  // a null cache is made on first use (Schemas())
  if (!options.validateOnParse || info.error.Failed()) return doc;
  Node failing;
  ParseError error = detail::ValidateXdr(doc, &failing);
  if (!error.Failed()) return doc;
  error.url = info.error.url;
  if (error.line > 0) {
    std::size_t start = 0;
    error.srcText = AsUtf8(lineOf(error.line, &start));
    error.linepos = TagPosition(error.srcText, failing);
    error.filepos = static_cast<int32_t>(start + (error.linepos > 0 ? error.linepos - 1 : 0));
  }
  Document failed = Finish(nullptr, std::move(error), 0);
  detail::DocInfo& failedInfo = detail::Info(reinterpret_cast<xmlDocPtr>(failed.node_));
  failedInfo.validateOnParse = info.validateOnParse;
  failedInfo.schemas = info.schemas;
  return failed;
}

Document Document::Parse(std::string_view text, const ParseOptions& options) {
  detail::ErrorCapture capture;
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    ParseError error;
    error.errorCode = err::TextTooLarge;
    error.reason = "The text is too large to be parsed.";
    return Finish(nullptr, std::move(error), 0);
  }
  // The text is characters already: the encoding its declaration names does not apply. Text
  // that XML can carry is UTF-8 as it stands and is parsed without a conversion pass; other
  // text is read as UTF-8 by force, so that the parser reports its bad bytes.
  const bool utf8 = detail::FirstUnfitByte(text) == text.size();
  ThreadParser& parser = Parser();
  xmlParserCtxtPtr ctxt = parser.Take();
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, utf8 ? nullptr : "UTF-8",
                                    kParseOptions | XML_PARSE_IGNORE_ENC);
  parser.GiveBack(ctxt);
  auto lineOf = [&](int line, std::size_t* start) { return LineOf(text, line, start); };
  Outcome o = Judge(doc, capture, ParseError(), lineOf);
  return Settle(Finish(reinterpret_cast<xmlNodePtr>(o.doc), std::move(o.error), text.size()), options, lineOf);
}

Document Document::Load(const std::string& path, const ParseOptions& options) {
  detail::ErrorCapture capture;
  // libxml2 reads the file in pieces as it parses, honouring the declared encoding; the file is
  // opened here so that a file that cannot be read tells why.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  auto noLine = [](int, std::size_t*) { return std::string(); };
  if (fd < 0) return Settle(Finish(nullptr, Unreadable(path, errno), 0), options, noLine);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int code = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return Settle(Finish(nullptr, Unreadable(path, code), 0), options, noLine);
  }
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt == nullptr) {
    ::close(fd);
    Raise(qor::err::OutOfMemory);
  }
  xmlDocPtr doc = xmlCtxtReadFd(ctxt, fd, path.c_str(), nullptr, kParseOptions);
  xmlFreeParserCtxt(ctxt);
  ParseError error;
  error.url = path;
  auto lineOf = [&](int line, std::size_t* start) { return FileLineOf(fd, line, start); };
  Outcome o = Judge(doc, capture, std::move(error), lineOf);
  Document result = Settle(Finish(reinterpret_cast<xmlNodePtr>(o.doc), std::move(o.error), static_cast<std::size_t>(st.st_size)),
                           options, lineOf);
  ::close(fd);
  return result;
}

const ParseError& Document::Error() const {
  Check();
  return detail::Info(reinterpret_cast<xmlDocPtr>(node_)).error;
}

Node Document::DocumentElement() const {
  Check();
  return Make(xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(node_)));
}

bool Document::ValidateOnParse() const {
  Check();
  return detail::Info(reinterpret_cast<xmlDocPtr>(node_)).validateOnParse;
}

void Document::SetValidateOnParse(bool on) const {
  Check();
  detail::Info(reinterpret_cast<xmlDocPtr>(node_)).validateOnParse = on;
}

SchemaCache Document::Schemas() const {
  Check();
  detail::DocInfo& info = detail::Info(reinterpret_cast<xmlDocPtr>(node_));
  if (info.schemas.IsNull()) info.schemas = SchemaCache();
  return info.schemas;
}

void Document::SetSchemas(const SchemaCache& cache) const {
  Check();
  detail::Info(reinterpret_cast<xmlDocPtr>(node_)).schemas = cache.IsNull() ? SchemaCache() : cache;
}

ParseOptions Document::Options() const { return ParseOptions{ValidateOnParse(), Schemas()}; }

namespace {

void CheckName(std::string_view name) {
  std::string c(name);
  if (name.empty() || name.find('\0') != std::string_view::npos || xmlValidateName(BAD_CAST c.c_str(), 0) != 0)
    Raise(kDomErrors, err::InvalidName, "The name '" + c + "' is not a valid XML name.");
}

const xmlChar* U(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

Node Document::CreateElement(std::string_view name) const {
  Check();
  CheckName(name);
  std::string n(name);
  xmlNodePtr el = xmlNewDocNode(reinterpret_cast<xmlDocPtr>(node_), nullptr, U(n), nullptr);
  if (el == nullptr) Raise(qor::err::OutOfMemory);
  Root()->AddOrphan(el);
  return Make(el);
}

Node Document::CreateElementNS(std::string_view uri, std::string_view qualifiedName) const {
  Check();
  CheckName(qualifiedName);
  std::string prefix, local(qualifiedName);
  std::size_t colon = qualifiedName.find(':');
  if (colon != std::string_view::npos) {
    prefix = std::string(qualifiedName.substr(0, colon));
    local = std::string(qualifiedName.substr(colon + 1));
    if (local.find(':') != std::string::npos || prefix.empty() || local.empty())
      Raise(kDomErrors, err::InvalidName, "The name '" + std::string(qualifiedName) + "' is not a valid qualified name.");
    if (uri.empty()) Raise(kDomErrors, err::InvalidName, "The prefix '" + prefix + "' needs a namespace URI.");
  }
  xmlNodePtr el = xmlNewDocNode(reinterpret_cast<xmlDocPtr>(node_), nullptr, U(local), nullptr);
  if (el == nullptr) Raise(qor::err::OutOfMemory);
  Root()->AddOrphan(el);
  Node handle = Make(el);
  if (!uri.empty()) {
    std::string u(uri);
    xmlNsPtr ns = xmlNewNs(el, U(u), prefix.empty() ? nullptr : U(prefix));
    if (ns == nullptr) Raise(kDomErrors, err::InvalidName, "The prefix '" + prefix + "' cannot be declared.");
    xmlSetNs(el, ns);
  }
  return handle;
}

namespace {
xmlNodePtr Checked(xmlNodePtr n) {
  if (n == nullptr) Raise(qor::err::OutOfMemory);
  return n;
}
}  // namespace

Node Document::CreateTextNode(std::string_view text) const {
  Check();
  detail::CheckText(text);
  xmlNodePtr n = Checked(xmlNewDocTextLen(reinterpret_cast<xmlDocPtr>(node_), reinterpret_cast<const xmlChar*>(text.data()),
                                          static_cast<int>(text.size())));
  Root()->AddOrphan(n);
  return Make(n);
}

Node Document::CreateCDATASection(std::string_view text) const {
  Check();
  detail::CheckText(text);
  xmlNodePtr n = Checked(xmlNewCDataBlock(reinterpret_cast<xmlDocPtr>(node_), reinterpret_cast<const xmlChar*>(text.data()),
                                          static_cast<int>(text.size())));
  Root()->AddOrphan(n);
  return Make(n);
}

Node Document::CreateComment(std::string_view text) const {
  Check();
  detail::CheckText(text);
  std::string t(text);
  xmlNodePtr n = Checked(xmlNewDocComment(reinterpret_cast<xmlDocPtr>(node_), U(t)));
  Root()->AddOrphan(n);
  return Make(n);
}

Node Document::CreateProcessingInstruction(std::string_view target, std::string_view data) const {
  Check();
  CheckName(target);
  detail::CheckText(data);
  std::string t(target), d(data);
  xmlNodePtr n = Checked(xmlNewDocPI(reinterpret_cast<xmlDocPtr>(node_), U(t), U(d)));
  Root()->AddOrphan(n);
  return Make(n);
}

void Document::Save(const std::string& path) const {
  Check();
  std::string text = Xml();
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  int code = errno;
  if (f != nullptr && std::fclose(f) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok) return;
  int number = code == ENOENT || code == ENOTDIR ? qor::err::PathNotFound
               : code == EACCES || code == EPERM || code == EROFS ? qor::err::PermissionDenied
                                                                   : qor::err::PathFileAccessError;
  Raise(number, err::Source, "Cannot write the file '" + path + "': " + std::strerror(code ? code : EIO));
}

}  // namespace qor::dom
