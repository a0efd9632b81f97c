// Parsing, parse errors, safe handling of outside input and the exact text forms.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/tests/DomTesting.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/NodeList.h"

namespace qor::dom {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qordom-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

TEST(DocumentXml, ParsedElementsComeOutInTheShortExactForm) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<Rows></Rows>", "<Rows/>"},
      {"<a  b = 'x'   c=\"y\" />", "<a b=\"x\" c=\"y\"/>"},
      {"<x a='1' xmlns='u:x'/>", "<x xmlns=\"u:x\" a=\"1\"/>"},
      {"<a>&lt;&amp;&gt;\"'</a>", "<a>&lt;&amp;&gt;\"'</a>"},
      {"<a v='&lt;&amp;&quot;&#10;&#9;&gt;'/>", "<a v=\"&lt;&amp;&quot;&#10;&#9;&gt;\"/>"},
      {"<a><!--c--><?p d?><![CDATA[x<y]]></a>", "<a><!--c--><?p d?><![CDATA[x<y]]></a>"},
      {"<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<a/>", "<a/>"},
      {"<a>\n  <b/>\r\n\t</a>", "<a>\n  <b/>\n\t</a>"},
      {"<p:a xmlns:p='u:p' p:q='1'/>", "<p:a xmlns:p=\"u:p\" p:q=\"1\"/>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MustParse(c.in).DocumentElement().Xml(), c.out) << c.in;
}

TEST(DocumentXml, AChildDeclaresTheNamespacesItTakesFromItsAncestors) {
  Document d = MustParse("<a xmlns='u:a' xmlns:p='u:p' xmlns:q='u:q'><p:b c='1'><d/></p:b></a>");
  EXPECT_EQ(d.DocumentElement().FirstChild().Xml(), "<p:b xmlns:p=\"u:p\" xmlns=\"u:a\" c=\"1\"><d/></p:b>");
  EXPECT_EQ(d.Xml(), d.DocumentElement().Xml());
}

TEST(DocumentXml, BuiltWebDataDocumentHasTheExactText) {
  Document d;
  Node data = d.CreateElement("WebData");
  EXPECT_EQ(data.Xml(), "<WebData/>");
  Node table = data.AppendChild(d.CreateElement("WebTable"));
  for (auto [name, text] : {std::pair{"Name", "T"}, {"Head", "a,b"}, {"Rows", ""}}) {
    Node child = table.AppendChild(d.CreateElement(name));
    child.SetText(text);
  }
  EXPECT_EQ(data.Xml(), "<WebData><WebTable><Name>T</Name><Head>a,b</Head><Rows/></WebTable></WebData>");
  table.SelectSingleNode("Rows").AppendChild(d.CreateElement("Row")).SetText("1,x");
  EXPECT_EQ(data.Xml(), "<WebData><WebTable><Name>T</Name><Head>a,b</Head><Rows><Row>1,x</Row></Rows></WebTable></WebData>");
  EXPECT_TRUE(d.DocumentElement().IsNull());  // the element was never made the root
}

TEST(DocumentXml, AttributesKeepTheirOrderAndNewOnesGoLast) {
  Document d = MustParse("<WebMessage wmName='' wmVersion='0'/>");
  Node m = d.DocumentElement();
  m.SetAttribute("B", "1");
  m.SetAttribute("A", "2");
  m.SetAttribute("B", "<3&\"");
  EXPECT_EQ(m.Xml(), "<WebMessage wmName=\"\" wmVersion=\"0\" B=\"&lt;3&amp;&quot;\" A=\"2\"/>");
  m.RemoveAttribute("wmName");
  m.RemoveAttribute("absent");
  EXPECT_EQ(m.Xml(), "<WebMessage wmVersion=\"0\" B=\"&lt;3&amp;&quot;\" A=\"2\"/>");
  EXPECT_EQ(m.GetAttribute("B"), "<3&\"");
  EXPECT_EQ(m.GetAttribute("absent"), "");
  EXPECT_THROW(m.SetAttribute("1bad", "x"), qor::Error);
}

TEST(DocumentParse, WhiteSpaceBetweenElementsStaysAsTextNodes) {
  Document d = MustParse("<Rows>\n  <Row>1</Row>\n\n  <Row>2</Row>\n</Rows>");
  NodeList children = d.DocumentElement().ChildNodes();
  ASSERT_EQ(children.Length(), 5u);
  EXPECT_EQ(children.Item(0).Type(), NodeType::Text);
  EXPECT_EQ(children.Item(0).Value(), "\n  ");
  EXPECT_EQ(children.Item(2).Value(), "\n\n  ");
  EXPECT_EQ(children.Item(3).Text(), "2");
  EXPECT_TRUE(children.Item(5).IsNull());
}

TEST(DocumentParse, ErrorsCarryCodeReasonLineAndSourceLine) {
  struct Case {
    const char* text;
    int line;
    int linepos;
    const char* srcText;
    const char* reason;
  } cases[] = {
      {"<a>\n <b>\n</a>", 3, 5, "</a>", "Opening and ending tag mismatch: b line 2 and a"},
      {"<WebData>\n<Row>1</Row>\n<Row>2</Row  x>", 3, 14, "<Row>2</Row  x>", "expected '>'"},
      {"<a x='1' x='2'/>", 1, 15, "<a x='1' x='2'/>", "Attribute x redefined"},
      {"<a><p:b/></a>", 1, 8, "<a><p:b/></a>", "Namespace prefix p on b is not defined"},
      {"", 1, 1, "", "Document is empty"},
      {"<a>&undefined;</a>", 1, 15, "<a>&undefined;</a>", "Entity 'undefined' not defined"},
  };
  for (const Case& c : cases) {
    Document d = Document::Parse(c.text);
    const ParseError& e = d.Error();
    EXPECT_TRUE(e.Failed()) << c.text;
    EXPECT_LT(e.errorCode, 0);
    EXPECT_FALSE(e.errorCode >= qor::ObjectErrorBase && e.errorCode <= qor::ObjectErrorBase + 0xFFFF);
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_EQ(e.linepos, c.linepos) << c.text;
    EXPECT_EQ(e.srcText, c.srcText) << c.text;
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    EXPECT_EQ(e.reason.find('\n'), std::string::npos);
    EXPECT_TRUE(d.DocumentElement().IsNull());
    try {
      e.Raise();
      ADD_FAILURE() << "no error raised for " << c.text;
    } catch (const qor::Error& raised) {
      EXPECT_EQ(raised.Number(), e.errorCode);
      EXPECT_EQ(raised.Description(), e.reason);
    }
  }
  // One kind of failure keeps one code.
  EXPECT_EQ(Document::Parse("<x><y></x>").Error().errorCode, Document::Parse("<a>\n <b>\n</a>").Error().errorCode);
  EXPECT_NE(Document::Parse("<x><y></x>").Error().errorCode, Document::Parse("").Error().errorCode);
  EXPECT_EQ(MustParse("<a/>").Error().errorCode, 0);
}

TEST(DocumentParse, TextIgnoresTheDeclaredEncoding) {
  Document d = MustParse("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><a>\xC3\xA9</a>");
  EXPECT_EQ(d.DocumentElement().Text(), "\xC3\xA9");
}

// Text that is not UTF-8 is read as UTF-8 by force, so the failure names the bad byte's line.
TEST(DocumentParse, ABadByteFailsOnItsLine) {
  const Document d = Document::Parse("<a>\n<b>\xC3\xA9</b>\n<c>\xFF</c></a>");
  const ParseError& e = d.Error();
  EXPECT_TRUE(e.Failed());
  EXPECT_EQ(e.line, 3);
  EXPECT_EQ(e.srcText, "<c>\xC3\xBF</c></a>");  // the line's bytes taken as Latin-1
}

TEST(DocumentParse, UnsafeInputFailsOrStaysInert) {
  const std::string laughs =
      "<?xml version='1.0'?><!DOCTYPE l [<!ENTITY a 'lol'>"
      "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
      "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
      "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
      "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'><!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>]>"
      "<l>&i;</l>";
  EXPECT_TRUE(Document::Parse(laughs).Error().Failed());

  // External entities, external DTDs and parameter entities are never read.
  char secretPath[] = "/tmp/qordom-secret-XXXXXX";
  int fd = ::mkstemp(secretPath);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::ofstream(secretPath) << "<!ENTITY e 'SECRET'>";
  const std::string path = secretPath;
  const std::string texts[] = {
      "<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + path + "'>]><a>&e;</a>",
      "<!DOCTYPE a SYSTEM 'file://" + path + "'><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM 'file://" + path + "'> %p;]><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY e SYSTEM 'http://127.0.0.1:9/x'>]><a>&e;</a>",
  };
  for (const std::string& t : texts) {
    Document d = Document::Parse(t);
    if (d.Error().Failed()) continue;
    EXPECT_EQ(d.DocumentElement().Text().find("SECRET"), std::string::npos) << t;
    EXPECT_EQ(d.Xml().find("SECRET"), std::string::npos) << t;
    EXPECT_EQ(d.DocumentElement().SelectNodes("//text()").size(), 0u) << t;
  }
  std::remove(secretPath);
}

// A thread's parses share what libxml2 keeps between them (its context and name dictionary),
// never what each read: a document outlives every parse after it, the dictionary's renewal
// included, and short texts stored in their nodes change as any other.
TEST(DocumentParse, ParsedDocumentsOutliveTheParsesAfterThem) {
  const Document first = MustParse("<first kind=\"a\">x<inner/></first>");
  std::vector<Document> kept;
  // Each text names new elements and attributes, far past what one dictionary is let hold.
  for (int i = 0; i < 6000; ++i) {
    const std::string n = std::to_string(i);
    Document d = Document::Parse("<e" + n + " a" + n + "=\"" + n + "\"><c" + n + ">" + n + "</c" + n + "></e" + n + ">");
    ASSERT_FALSE(d.Error().Failed()) << i;
    if (i % 1000 == 0) kept.push_back(d);
  }
  EXPECT_EQ(first.Xml(), "<first kind=\"a\">x<inner/></first>");
  for (size_t k = 0; k < kept.size(); ++k) {
    const std::string n = std::to_string(k * 1000);
    EXPECT_EQ(kept[k].Xml(), "<e" + n + " a" + n + "=\"" + n + "\"><c" + n + ">" + n + "</c" + n + "></e" + n + ">");
    // A change after the renewal takes the document's own dictionary.
    kept[k].DocumentElement().SetAttribute("later", "1");
    EXPECT_EQ(kept[k].DocumentElement().GetAttribute("later"), "1");
  }
  // A failed parse leaves nothing behind for the next.
  EXPECT_TRUE(Document::Parse("<!DOCTYPE a [<!ENTITY e 'v'><!ATTLIST a d CDATA 'x'>]><a>&e;<b></a>").Error().Failed());
  const Document after = MustParse("<a>&amp;</a>");
  EXPECT_EQ(after.Xml(), "<a>&amp;</a>");
  EXPECT_NE(Document::Parse("<a>&e;</a>").Error().reason.find("Entity 'e' not defined"), std::string::npos);
  // Threads parse apart.
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(t) + "x" + std::to_string(i);
        const Document d = Document::Parse("<t" + n + " v=\"" + n + "\"/>");
        if (d.Error().Failed() || d.DocumentElement().GetAttribute("v") != n) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(DocumentParse, ShortParsedTextsChangeAsAnyOther) {
  const struct {
    const char* what;
    std::function<void(const Node&)> change;
    const char* xml;
  } cases[] = {
      {"a short value made long", [](const Node& a) { a.SetAttribute("b", std::string(40, 'v')); },
       "<a b=\"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv\" c=\"yy\">z<d>w</d></a>"},
      {"a short value made shorter", [](const Node& a) { a.SetAttribute("c", "q"); }, "<a b=\"x\" c=\"q\">z<d>w</d></a>"},
      {"a short text set", [](const Node& a) { a.FirstChild().SetValue(std::string(30, 't')); },
       "<a b=\"x\" c=\"yy\">tttttttttttttttttttttttttttttt<d>w</d></a>"},
      {"an element's short text replaced", [](const Node& a) { a.LastChild().SetText("longer than sixteen bytes"); },
       "<a b=\"x\" c=\"yy\">z<d>longer than sixteen bytes</d></a>"},
      {"a short text moved and the attribute removed",
       [](const Node& a) {
         a.LastChild().AppendChild(a.RemoveChild(a.FirstChild()));
         a.RemoveAttribute("b");
       },
       "<a c=\"yy\"><d>wz</d></a>"},
  };
  for (const auto& c : cases) {
    Document d = MustParse("<a b=\"x\" c=\"yy\">z<d>w</d></a>");
    c.change(d.DocumentElement());
    EXPECT_EQ(d.Xml(), c.xml) << c.what;
    EXPECT_EQ(MustParse(d.Xml()).Xml(), c.xml) << c.what;
  }
}

using DocumentFiles = TempDir;

TEST_F(DocumentFiles, LoadHonoursTheDeclaredEncodingAndSaveWritesUtf8) {
  std::string latin = Write("latin.xml", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a>\xE9</a>");
  Document d = Document::Load(latin);
  ASSERT_FALSE(d.Error().Failed()) << d.Error().reason;
  EXPECT_EQ(d.DocumentElement().Text(), "\xC3\xA9");

  std::string out = (dir_ / "out.xml").string();
  d.DocumentElement().SetAttribute("k", "\xC3\xBC");
  d.Save(out);
  EXPECT_EQ(Read(out), "<a k=\"\xC3\xBC\">\xC3\xA9</a>");
  d.Save(out);  // replaces
  EXPECT_EQ(Read(out), "<a k=\"\xC3\xBC\">\xC3\xA9</a>");

  Document broken = Document::Load(Write("broken.xml", "<a>\n<b></a>"));
  EXPECT_EQ(broken.Error().line, 2);
  EXPECT_EQ(broken.Error().srcText, "<b></a>");
  EXPECT_EQ(broken.Error().url, (dir_ / "broken.xml").string());
}

// A file is read in pieces; a failure far into it still reports its line, place and text.
TEST_F(DocumentFiles, LoadReportsAFailureFarIntoALargeFile) {
  const std::string rows = "<a>\n" + std::string(200000, ' ') + "\n<b>\xC3\xA9</b>\r\n";
  Document broken = Document::Load(Write("far.xml", rows + "  <c></d>\n</a>"));
  const ParseError& e = broken.Error();
  EXPECT_TRUE(e.Failed());
  EXPECT_EQ(e.line, 4);
  EXPECT_EQ(e.srcText, "  <c></d>");
  EXPECT_EQ(e.linepos, 10);
  EXPECT_EQ(e.filepos, static_cast<int32_t>(rows.size() + 9));
  EXPECT_EQ(Document::Parse(rows + "  <c></d>\n</a>").Error().filepos, e.filepos);

  // UTF-16 is told by its byte-order mark.
  using namespace std::string_literals;
  Document wide = Document::Load(Write("wide.xml", "\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0"s));
  ASSERT_FALSE(wide.Error().Failed()) << wide.Error().reason;
  EXPECT_EQ(wide.DocumentElement().Text(), "\xC3\xA9");
  EXPECT_EQ(Document::Load(dir_.string()).Error().errorCode, err::FileUnreadable);
}

TEST_F(DocumentFiles, MissingFilesFailWithTheirOwnCodes) {
  Document d = Document::Load((dir_ / "absent.xml").string());
  EXPECT_EQ(d.Error().errorCode, err::FileUnreadable);
  EXPECT_NE(d.Error().reason.find("absent.xml"), std::string::npos);
  try {
    MustParse("<a/>").Save((dir_ / "no" / "such" / "dir.xml").string());
    ADD_FAILURE();
  } catch (const qor::Error& e) {
    EXPECT_EQ(e.Number(), qor::err::PathNotFound);
  }
}

}  // namespace
}  // namespace qor::dom
