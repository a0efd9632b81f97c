#include "Platform/Dom/XslPattern.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::dom {

namespace {

enum class Tok {
  End,
  Name,     // a name, possibly with one prefix ("p:x", "p:*")
  Literal,  // text of a quoted literal, quotes removed
  Number,
  Slash,
  DoubleSlash,
  Dot,
  DoubleDot,
  At,
  Star,
  LBracket,
  RBracket,
  LParen,
  RParen,
  Pipe,
  Bang,     // '!' applying a method
  Compare,  // text holds the operator's name: "eq", "ine", ...
  And,
  Or,
  Not,
  Quant,    // "$any$" / "$all$": text "any" / "all"
  Minus,
};

struct Token {
  Tok kind = Tok::End;
  std::string text;
  std::size_t pos = 0;  // 0-based offset in the pattern
};

// What an expression gives: nodes (with the method that takes a value from each node, "" for
// none), or a value of one kind.
enum class Kind { Nodes, String, Number, Boolean };

struct Expr {
  std::string xpath;
  Kind kind = Kind::Nodes;
  std::string method;
};

// The step a filter belongs to: index() and end() count among the nodes its node test selects
// from one parent (siblings, "" where positions already do: first filters and groups).
struct StepContext {
  std::string siblings;
  bool first = true;
};

constexpr int kMaxDepth = 64;

bool NameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool NameChar(unsigned char c) { return NameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

// A literal of the pattern never holds both quote kinds, nor does a name.
std::string Quote(std::string_view s) {
  if (s.find('\'') == std::string_view::npos) return Concat({"'", s, "'"});
  return Concat({"\"", s, "\""});
}

bool OneOf(std::string_view s, std::initializer_list<std::string_view> set) {
  for (std::string_view x : set)
    if (s == x) return true;
  return false;
}

// The comparison operators, also written without dollars between blanks or quotes.
bool IsCompareName(std::string_view s) {
  return OneOf(s, {"eq", "ne", "lt", "le", "gt", "ge", "ieq", "ine", "ilt", "ile", "igt", "ige"});
}

// Information methods that take a value from a node.
bool IsValueMethod(std::string_view s) { return OneOf(s, {"value", "text", "nodeName", "nodeType", "number", "date"}); }

// Methods that select nodes, usable as steps.
bool IsCollectionMethod(std::string_view s) {
  return OneOf(s, {"text", "comment", "pi", "node", "textnode", "cdata", "element", "attribute", "ancestor"});
}

class Translator {
 public:
  explicit Translator(std::string_view src, bool native = true) : src_(src), native_(native) {
    CheckCharacters();
    Next();
  }

  std::string Nodes() {
    Expr e = Top();
    if (!e.method.empty()) FailAt("a method applied with '!' gives a value, not nodes", bangPos_);
    return e.xpath;
  }

  std::string Value() {
    Expr e = Top();
    return e.method.empty() ? e.xpath : Concat({"qor-value(", e.xpath, ", '", e.method, "')"});
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { FailAt(what, cur_.pos); }
  [[noreturn]] void FailAt(const std::string& what, std::size_t pos) const {
    Raise(kDomErrors, err::InvalidPattern, src_, Concat({what, " at character ", std::to_string(pos + 1), "."}));
  }

  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Tok::End: return "end of pattern";
      case Tok::Literal: return "literal";
      case Tok::Number: return Concat({"number '", t.text, "'"});
      default: return Concat({"'", t.text, "'"});
    }
  }

  Expr Top() {
    if (cur_.kind == Tok::End) Fail("expected a pattern");
    Expr e = Union();
    if (cur_.kind != Tok::End) Fail(Concat({"unexpected ", Describe(cur_)}));
    return e;
  }

  // Only characters XML allows, in valid UTF-8 (XPath refuses others; a NUL would also cut the
  // translation short).
  void CheckCharacters() const {
    const auto* p = reinterpret_cast<const unsigned char*>(src_.data());
    const std::size_t n = src_.size();
    for (std::size_t i = 0; i < n;) {
      unsigned char c = p[i];
      uint32_t cp = 0;
      std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
      bool ok = len != 0 && i + len <= n;
      if (ok) {
        cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len && ok; ++k) {
          ok = (p[i + k] & 0xC0) == 0x80;
          cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= minimum[len];
      }
      ok = ok && (cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
                  (cp >= 0x10000 && cp <= 0x10FFFF));
      if (!ok) FailAt("a character that XML does not allow", i);
      i += len;
    }
  }

  // --- tokenizer ------------------------------------------------------------------------
  void Next() {
    while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    cur_ = Token{};
    cur_.pos = pos_;
    if (pos_ >= src_.size()) return;
    const char c = src_[pos_];
    auto take = [&](Tok k, std::size_t n, const char* text = nullptr) {
      cur_.kind = k;
      cur_.text = text ? std::string(text) : std::string(src_.substr(pos_, n));
      pos_ += n;
    };
    auto at = [&](std::size_t i) { return pos_ + i < src_.size() ? src_[pos_ + i] : '\0'; };
    switch (c) {
      case '/': return at(1) == '/' ? take(Tok::DoubleSlash, 2) : take(Tok::Slash, 1);
      case '.':
        if (std::isdigit(static_cast<unsigned char>(at(1)))) return Number();
        return at(1) == '.' ? take(Tok::DoubleDot, 2) : take(Tok::Dot, 1);
      case '@': return take(Tok::At, 1);
      case '*': return take(Tok::Star, 1);
      case '[': return take(Tok::LBracket, 1);
      case ']': return take(Tok::RBracket, 1);
      case '(': return take(Tok::LParen, 1);
      case ')': return take(Tok::RParen, 1);
      case '-': return take(Tok::Minus, 1);
      case '|':
        if (at(1) == '|') return take(Tok::Or, 2);
        return take(Tok::Pipe, 1);
      case '&':
        if (at(1) == '&') return take(Tok::And, 2);
        FailAt("'&' must be doubled", pos_);
      case '=': return take(Tok::Compare, 1, "eq");
      case '!':
        if (at(1) == '=') return take(Tok::Compare, 2, "ne");
        return take(Tok::Bang, 1);
      case '<': return at(1) == '=' ? take(Tok::Compare, 2, "le") : take(Tok::Compare, 1, "lt");
      case '>': return at(1) == '=' ? take(Tok::Compare, 2, "ge") : take(Tok::Compare, 1, "gt");
      case '\'':
      case '"': {
        std::size_t end = src_.find(c, pos_ + 1);
        if (end == std::string_view::npos) FailAt("unterminated literal", pos_);
        cur_.kind = Tok::Literal;
        cur_.text = std::string(src_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
        return;
      }
      case '$': return Dollar();
      default: break;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) return Number();
    if (NameStart(static_cast<unsigned char>(c))) return Name();
    FailAt(Concat({"unexpected character '", std::string_view(&c, 1), "'"}), pos_);
  }

  void Number() {
    std::size_t p = pos_;
    while (p < src_.size() && std::isdigit(static_cast<unsigned char>(src_[p]))) ++p;
    if (p < src_.size() && src_[p] == '.') {
      ++p;
      while (p < src_.size() && std::isdigit(static_cast<unsigned char>(src_[p]))) ++p;
    }
    cur_.kind = Tok::Number;
    cur_.text = std::string(src_.substr(pos_, p - pos_));
    pos_ = p;
  }

  void Name() {
    std::size_t p = pos_;
    auto part = [&] {
      while (p < src_.size() && NameChar(static_cast<unsigned char>(src_[p]))) ++p;
    };
    part();
    if (p + 1 < src_.size() && src_[p] == ':') {
      if (NameStart(static_cast<unsigned char>(src_[p + 1]))) {
        ++p;
        part();
      } else if (src_[p + 1] == '*') {
        p += 2;  // every name of one prefix
      }
    }
    cur_.kind = Tok::Name;
    cur_.text = std::string(src_.substr(pos_, p - pos_));
    pos_ = p;
  }

  void Dollar() {
    std::size_t end = src_.find('$', pos_ + 1);
    if (end == std::string_view::npos) FailAt("unterminated '$' operator", pos_);
    std::string op(src_.substr(pos_ + 1, end - pos_ - 1));
    for (char& ch : op) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    Tok kind = Tok::End;
    if (op == "and") kind = Tok::And;
    else if (op == "or") kind = Tok::Or;
    else if (op == "not") kind = Tok::Not;
    else if (op == "any" || op == "all") kind = Tok::Quant;
    else if (IsCompareName(op)) kind = Tok::Compare;
    else FailAt(Concat({"the operator '$", op, "$' is not supported"}), pos_);
    cur_.kind = kind;
    cur_.text = op;
    pos_ = end + 1;
  }

  // True when the next character after the current token (blanks skipped) is c.
  bool NextCharIs(char c) const {
    std::size_t p = pos_;
    while (p < src_.size() && std::isspace(static_cast<unsigned char>(src_[p]))) ++p;
    return p < src_.size() && src_[p] == c;
  }

  void Expect(Tok kind, const char* what) {
    if (cur_.kind != kind) Fail(Concat({"expected '", what, "' but found ", Describe(cur_)}));
    Next();
  }

  // --- grammar --------------------------------------------------------------------------
  struct Depth {
    Translator& t;
    explicit Depth(Translator& tr) : t(tr) {
      if (++t.depth_ > kMaxDepth) t.Fail("the pattern is nested too deeply");
    }
    ~Depth() { --t.depth_; }
  };

  bool StartsStep() const {
    switch (cur_.kind) {
      case Tok::Name:
      case Tok::Star:
      case Tok::At:
      case Tok::Dot:
      case Tok::DoubleDot: return true;
      default: return false;
    }
  }
  bool StartsPath() const {
    return StartsStep() || cur_.kind == Tok::Slash || cur_.kind == Tok::DoubleSlash || cur_.kind == Tok::LParen;
  }

  // Union := PathExpr ('|' PathExpr)*
  Expr Union() {
    Expr first = PathExpr();
    if (cur_.kind != Tok::Pipe) return first;
    if (!first.method.empty()) FailAt("'|' joins nodes, not values", bangPos_);
    std::string out = first.xpath;
    while (cur_.kind == Tok::Pipe) {
      Next();
      Expr e = PathExpr();
      if (!e.method.empty()) FailAt("'|' joins nodes, not values", bangPos_);
      out += Concat({" | ", e.xpath});
    }
    return {out, Kind::Nodes, ""};
  }

  // PathExpr := ('/' RelPath? | '//' RelPath | RelPath | '(' Union ')' GroupTail) ('!' method)?
  Expr PathExpr() {
    Depth d(*this);
    std::string out;
    if (cur_.kind == Tok::Slash) {
      Next();
      out = StartsStep() ? Concat({"/", RelPath()}) : std::string("/");
    } else if (cur_.kind == Tok::DoubleSlash) {
      Next();
      if (!StartsStep()) Fail("expected a step after '//'");
      out = Concat({"//", RelPath()});
    } else if (cur_.kind == Tok::LParen) {
      Next();
      Expr inner = Union();
      Expect(Tok::RParen, ")");
      if (!inner.method.empty()) FailAt("a group holds nodes, not values", bangPos_);
      out = GroupTail(inner.xpath);
    } else {
      if (!StartsStep()) Fail(Concat({"expected a step but found ", Describe(cur_)}));
      out = RelPath();
    }
    return {out, Kind::Nodes, BangMethod()};
  }

  // '!' method '()' after a path: the method that takes the value of each node; "" when none.
  std::string BangMethod() {
    if (cur_.kind != Tok::Bang) return {};
    bangPos_ = cur_.pos;
    Next();
    if (cur_.kind != Tok::Name || !NextCharIs('(')) Fail("expected a method after '!'");
    const Token name = cur_;
    if (!IsValueMethod(name.text)) FailAt(Concat({"the method '", name.text, "()' cannot be applied with '!'"}), name.pos);
    Next();
    Next();
    Expect(Tok::RParen, ")");
    return name.text;
  }

  // After a parenthesised group: its filters index the whole set; a path may go on from it.
  std::string GroupTail(const std::string& inner) {
    std::string out = Concat({"(", inner, ")", Filters("")});
    if (cur_.kind == Tok::Slash || cur_.kind == Tok::DoubleSlash) {
      const char* sep = cur_.kind == Tok::Slash ? "/" : "//";
      Next();
      if (!StartsStep()) Fail(Concat({"expected a step after '", sep, "'"}));
      out += Concat({sep, RelPath()});
    }
    return out;
  }

  std::string RelPath() {
    std::string out = Step();
    while (cur_.kind == Tok::Slash || cur_.kind == Tok::DoubleSlash) {
      const char* sep = cur_.kind == Tok::Slash ? "/" : "//";
      out += sep;
      Next();
      if (!StartsStep()) Fail(Concat({"expected a step after '", sep, "'"}));
      out += Step();
    }
    return out;
  }

  static std::string NameTest(const std::string& name, const char* axis) {
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ":*") == 0)
      return Concat({axis, "[starts-with(name(), ", Quote(name.substr(0, name.size() - 1)), ")]"});
    // By qualified name as written: an unprefixed name also matches an element of a default
    // namespace.
    return Concat({axis, "[name()=", Quote(name), "]"});
  }

  std::string Step() {
    Depth d(*this);
    std::string test;
    std::string siblings;
    switch (cur_.kind) {
      case Tok::Dot:
        Next();
        if (cur_.kind != Tok::LBracket) return ".";
        test = "self::node()";
        break;
      case Tok::DoubleDot:
        Next();
        if (cur_.kind != Tok::LBracket) return "..";
        test = "parent::node()";
        break;
      case Tok::Star:
        Next();
        test = siblings = "*";
        break;
      case Tok::At:
        Next();
        if (cur_.kind == Tok::Star) test = "@*";
        else if (cur_.kind == Tok::Name && !NextCharIs('(')) test = NameTest(cur_.text, "@*");
        else Fail("expected a name or '*' after '@'");
        Next();
        break;
      case Tok::Name:
        if (NextCharIs('(')) {
          test = CollectionStep(siblings);
        } else {
          test = siblings = NameTest(cur_.text, "*");
          Next();
        }
        break;
      default:
        Fail("expected a step");
    }
    return test + Filters(siblings);
  }

  // An optional name argument: "(name)" or "('name')"; "" for "()".
  std::string NameArgument() {
    Expect(Tok::LParen, "(");
    std::string arg;
    if (cur_.kind == Tok::Name || cur_.kind == Tok::Literal) {
      arg = cur_.text;
      if (arg.empty() || arg.find_first_of("'\"") != std::string::npos) Fail("expected a name");
      Next();
    }
    Expect(Tok::RParen, ")");
    return arg;
  }

  // A collection method used as a step; siblings gets the node test that index() counts among.
  std::string CollectionStep(std::string& siblings) {
    const Token name = cur_;
    if (!IsCollectionMethod(name.text)) {
      if (IsValueMethod(name.text) || name.text == "index" || name.text == "end")
        FailAt(Concat({"the method '", name.text, "()' gives a value, not nodes"}), name.pos);
      FailAt(Concat({"the method '", name.text, "()' is not supported"}), name.pos);
    }
    Next();
    const std::string& n = name.text;
    if (n == "element" || n == "attribute" || n == "pi") {
      std::string arg = NameArgument();
      if (n == "pi") siblings = arg.empty() ? "processing-instruction()" : Concat({"processing-instruction(", Quote(arg), ")"});
      else if (n == "element") siblings = arg.empty() ? "*" : NameTest(arg, "*");
      else return arg.empty() ? "@*" : NameTest(arg, "@*");
      return siblings;
    }
    if (n == "ancestor") {
      // The nearest ancestor that matches the step given.
      Expect(Tok::LParen, "(");
      if (cur_.kind != Tok::Name && cur_.kind != Tok::Star) Fail("expected an element step in 'ancestor()'");
      std::string step = Step();
      Expect(Tok::RParen, ")");
      return Concat({"ancestor::", step, "[1]"});
    }
    Expect(Tok::LParen, "(");
    Expect(Tok::RParen, ")");
    if (n == "text") siblings = "text()";
    else if (n == "comment") siblings = "comment()";
    else if (n == "node") siblings = "node()";
    else if (n == "textnode") siblings = "text()[qor-value(., 'nodeType') = 3]";
    else siblings = "text()[qor-value(., 'nodeType') = 4]";  // cdata
    return siblings;
  }

  std::string Filters(const std::string& siblings) {
    std::string out;
    bool first = true;
    while (cur_.kind == Tok::LBracket) {
      Next();
      steps_.push_back({first ? std::string() : siblings, first});
      std::string e = Filter();
      steps_.pop_back();
      Expect(Tok::RBracket, "]");
      out += Concat({"[", e, "]"});
      first = false;
    }
    return out;
  }

  std::string Filter() {
    if (cur_.kind == Tok::RBracket) Fail("a filter must not be empty");
    // A whole number alone is a subscript, counted from 0.
    if ((cur_.kind == Tok::Number || cur_.kind == Tok::Minus) && IsLoneNumber()) {
      if (cur_.kind == Tok::Minus || cur_.text.find('.') != std::string::npos)
        Fail("a subscript must be a whole number from 0");
      std::string n = cur_.text;
      Next();
      return Concat({"position() = ", n, " + 1"});
    }
    return AsBoolean(Or());
  }

  // The current number (or '-' and a number) is all the filter holds.
  bool IsLoneNumber() const {
    std::size_t p = pos_;
    auto skip = [&] {
      while (p < src_.size() && std::isspace(static_cast<unsigned char>(src_[p]))) ++p;
    };
    if (cur_.kind == Tok::Minus) {
      skip();
      if (p >= src_.size() || !std::isdigit(static_cast<unsigned char>(src_[p]))) return false;
      while (p < src_.size() && (std::isdigit(static_cast<unsigned char>(src_[p])) || src_[p] == '.')) ++p;
    }
    skip();
    return p < src_.size() && src_[p] == ']';
  }

  // The expression as a truth value, never as a position test.
  static std::string AsBoolean(const Expr& e) {
    switch (e.kind) {
      case Kind::Boolean: return e.xpath;
      case Kind::Nodes:
        if (e.method.empty()) return e.xpath;
        return Concat({"boolean(qor-value(", e.xpath, ", '", e.method, "'))"});
      default: return Concat({"boolean(", e.xpath, ")"});
    }
  }

  bool AtOr() const { return cur_.kind == Tok::Or || (cur_.kind == Tok::Name && cur_.text == "or"); }
  bool AtAnd() const { return cur_.kind == Tok::And || (cur_.kind == Tok::Name && cur_.text == "and"); }

  Expr Or() {
    Depth d(*this);
    Expr e = And();
    if (!AtOr()) return e;
    std::string out = AsBoolean(e);
    while (AtOr()) {
      Next();
      out += Concat({" or ", AsBoolean(And())});
    }
    return {out, Kind::Boolean, ""};
  }

  Expr And() {
    Expr e = NotExpr();
    if (!AtAnd()) return e;
    std::string out = AsBoolean(e);
    while (AtAnd()) {
      Next();
      out += Concat({" and ", AsBoolean(NotExpr())});
    }
    return {out, Kind::Boolean, ""};
  }

  Expr NotExpr() {
    if (cur_.kind == Tok::Not) {
      Depth d(*this);
      Next();
      return {Concat({"not(", AsBoolean(NotExpr()), ")"}), Kind::Boolean, ""};
    }
    return Comparison();
  }

  // The operator at the current token, "" when there is none.
  std::string CompareOp() const {
    if (cur_.kind == Tok::Compare) return cur_.text;
    if (cur_.kind == Tok::Name && IsCompareName(cur_.text)) return cur_.text;
    return {};
  }

  // A comparison operand as two arguments of qor-cmp: the expression and its method (the value
  // of nodes unless another is named).
  static std::string Argument(Expr e) {
    if (e.kind == Kind::Nodes && e.method.empty()) {
      // text() compared is the text of the node, as the method.
      if (e.xpath == "text()") e.xpath = ".", e.method = "text";
      else e.method = "value";
    }
    return Concat({e.xpath, ", '", e.method, "'"});
  }

  // A node set on the left holds when any of its nodes compares so (also for "!=", so that
  // "=" and "!=" over nodes of different values both hold), "$all$" when every one does.
  Expr Comparison() {
    std::string mode;  // "any" or "all" as written
    std::size_t quantPos = cur_.pos;
    if (cur_.kind == Tok::Quant) {
      mode = cur_.text;
      Next();
    }
    Expr left = Operand();
    std::string op = CompareOp();
    if (op.empty()) {
      if (!mode.empty()) FailAt(Concat({"'$", mode, "$' must be followed by a comparison"}), quantPos);
      return left;
    }
    Next();
    Expr right = Operand();
    std::string native = mode == "all" || !native_ ? std::string() : Native(left, op, right);
    if (!native.empty()) return {native, Kind::Boolean, ""};
    if (mode.empty()) mode = "any";
    return {Concat({"qor-cmp('", op, "', '", mode, "', ", Argument(left), ", ", Argument(right), ")"}), Kind::Boolean, ""};
  }

  // One attribute or the node itself against a literal, where XPath's own comparison means the
  // same (the common "@type='X'" runs without a function call); "" otherwise.
  static std::string Native(const Expr& left, const std::string& op, const Expr& right) {
    auto single = [](const Expr& e) {
      if (e.kind != Kind::Nodes || !e.method.empty()) return false;
      if (e.xpath == ".") return true;
      return e.xpath.rfind("@*[name()=", 0) == 0 && e.xpath.find('[', 1) == 2 && e.xpath.find('[', 3) == std::string::npos;
    };
    static const struct {
      const char* name;
      const char* xpath;
    } ops[] = {{"eq", "="}, {"ne", "!="}, {"lt", "<"}, {"le", "<="}, {"gt", ">"}, {"ge", ">="}};
    const char* symbol = nullptr;
    for (const auto& o : ops)
      if (op == o.name) symbol = o.xpath;
    if (symbol == nullptr || !single(left) || !right.method.empty()) return {};
    // Text compares natively only for equality; a number for every operator but "!=", which
    // XPath makes true for a value that is not a number.
    const bool ok = right.kind == Kind::String ? (op == "eq" || op == "ne") : right.kind == Kind::Number && op != "ne";
    if (!ok) return {};
    return Concat({left.xpath, " ", symbol, " ", right.xpath});
  }

  Expr Operand() {
    Depth d(*this);
    switch (cur_.kind) {
      case Tok::Literal: {
        Expr e{Quote(cur_.text), Kind::String, ""};
        Next();
        return e;
      }
      case Tok::Number: {
        Expr e{cur_.text, Kind::Number, ""};
        Next();
        return e;
      }
      case Tok::Minus: {
        Next();
        if (cur_.kind != Tok::Number) Fail("expected a number after '-'");
        Expr e{Concat({"-", cur_.text}), Kind::Number, ""};
        Next();
        return e;
      }
      case Tok::LParen: {
        Next();
        Expr e = Or();
        Expect(Tok::RParen, ")");
        if (e.kind == Kind::Nodes && e.method.empty()) {
          std::string x = GroupTail(e.xpath);
          return {x, Kind::Nodes, BangMethod()};
        }
        return {Concat({"(", e.xpath, ")"}), e.kind, e.method};
      }
      case Tok::Name:
        if (NextCharIs('(') && !IsCollectionMethod(cur_.text)) return Method();
        break;
      default:
        break;
    }
    if (!StartsPath()) Fail(Concat({"expected a value but found ", Describe(cur_)}));
    Expr e = Union();
    if (e.xpath.find(" | ") != std::string::npos && e.method.empty()) e.xpath = Concat({"(", e.xpath, ")"});
    // XPath reads a lone root before an operator name as a root and a step ("/ and x" as
    // "/and" and then x, which it refuses): the operand is the root as a group.
    if (e.xpath == "/") e.xpath = "(/)";
    return e;
  }

  // index(), end(), not(...) and the information methods in a filter.
  Expr Method() {
    const Token name = cur_;
    Next();  // the name
    Next();  // '('
    const std::string& n = name.text;
    if (n == "not") {
      Expr e = Or();
      Expect(Tok::RParen, ")");
      return {Concat({"not(", AsBoolean(e), ")"}), Kind::Boolean, ""};
    }
    if (n == "date" && cur_.kind == Tok::Literal) {
      Expr e{Quote(cur_.text), Kind::String, "date"};
      Next();
      Expect(Tok::RParen, ")");
      return e;
    }
    if (n != "index" && n != "end" && !IsValueMethod(n)) FailAt(Concat({"the method '", n, "()' is not supported"}), name.pos);
    if (cur_.kind != Tok::RParen) Fail(Concat({"expected ')' after '", n, "('"}));
    Next();
    if (n == "index" || n == "end") {
      if (steps_.empty()) FailAt(Concat({"'", n, "()' is used only in a filter"}), name.pos);
      const StepContext& s = steps_.back();
      if (n == "index") {
        if (s.siblings.empty()) return {"(position() - 1)", Kind::Number, ""};
        return {Concat({"count(preceding-sibling::", s.siblings, ")"}), Kind::Number, ""};
      }
      if (s.siblings.empty()) return {"(position() = last())", Kind::Boolean, ""};
      return {Concat({"not(following-sibling::", s.siblings, ")"}), Kind::Boolean, ""};
    }
    return {".", Kind::Nodes, n};
  }

  std::string_view src_;
  bool native_;  // comparisons XPath means the same by run natively
  std::size_t pos_ = 0;
  Token cur_;
  int depth_ = 0;
  std::size_t bangPos_ = 0;
  std::vector<StepContext> steps_;
};

}  // namespace

std::string XslPattern::ToXPath(std::string_view pattern) { return Translator(pattern).Nodes(); }

std::string XslPattern::ToXPath(std::string_view pattern, bool typedValues) {
  return Translator(pattern, !typedValues).Nodes();
}

std::string XslPattern::ToXPathValue(std::string_view pattern) { return Translator(pattern).Value(); }

}  // namespace qor::dom
