#include "Framework/QorWebData/QorWebRow.h"

#include <gtest/gtest.h>

#include <functional>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/tests/WebDataTesting.h"
#include "Platform/Dom/Document.h"
#include "Platform/Dom/NodeList.h"

namespace qor {
namespace {

using testing::RaisedBy;

std::shared_ptr<QorWebTable> CodeDesc(std::initializer_list<const char*> rows) {
  auto t = std::make_shared<QorWebTable>();
  t->InitializeNew("T", "Code,Desc");
  for (const char* r : rows) t->AddRowQuick(std::string(r));
  return t;
}

TEST(QorWebRowTest, FieldReads) {
  struct Case {
    const char* rowText;
    Variant key;
    const char* defaultValue;
    int32_t error;
    const char* result;
  };
  const Case cases[] = {
      {"1,x", Variant("code"), "", 0, "1"},
      {"1,x", Variant("DESC"), "", 0, "x"},
      {"1,x", Variant(int32_t{2}), "", 0, "x"},
      {"1,x", Variant(int16_t{1}), "", 0, "1"},
      {"1,x", Variant(2.0), "", 0, "x"},
      {"1,x", Variant("2"), "", qorwderrTableInvalidColumn, nullptr},  // a numeric text is a name
      {"1,x", Variant(int32_t{3}), "", err::SubscriptOutOfRange, nullptr},
      {"1,x", Variant(int32_t{0}), "", err::SubscriptOutOfRange, nullptr},
      {"1", Variant("Desc"), "dflt", 0, "dflt"},  // short row: the default, no error
      {"1", Variant(int32_t{2}), "", err::SubscriptOutOfRange, nullptr},
      {",x", Variant("Code"), "0", 0, "0"},
      {" ,x", Variant("Code"), "0", 0, " "},
      {"\"a,b\",x", Variant("Code"), "", 0, "a,b"},
      {"1,2,3", Variant(int32_t{3}), "", 0, "3"},  // longer rows keep their extra fields
      {"1,x", Variant(""), "", qorwderrTableInvalidColumn, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rowText) + " / " + (c.key.IsString() ? c.key.AsString() : c.key.TypeName()));
    auto row = CodeDesc({c.rowText})->Row(1);
    std::string got;
    auto r = RaisedBy([&] { got = row->Field(c.key, c.defaultValue); });
    EXPECT_EQ(r.number, c.error);
    if (c.error == 0) {
      EXPECT_EQ(got, c.result);
    }
    EXPECT_EQ(row->RawText(), c.rowText);  // reading never writes
  }
}

TEST(QorWebRowTest, FieldFindsNamesThatDifferInOneCharacter) {
  // Names of one to seventeen characters, alike in pairs but for one character at the start,
  // in the middle or at the end; sixteen of them, so a name not tried first is looked for
  // along the head. Read in order (the next column is tried first), backwards, and in a
  // shuffled order row after row (the column that followed last time is tried first), then in
  // that order with two names swapped, so that the guesses learned are wrong.
  const std::vector<std::string> names = {"a",          "b",
                                          "abcd",       "abce",
                                          "abcdef",     "abcdeX",
                                          "abXdef",     "abcdefgh",
                                          "abcdefgX",   "Xbcdefgh",
                                          "abcdefghijkl", "abcdefXhijkl",
                                          "abcdefghijklmnop", "abcdefghijklmnoX",
                                          "abcdefgXijklmnop", "abcdefghijklmnopq"};
  std::string head, values;
  for (size_t i = 0; i < names.size(); ++i) {
    head += (i ? "," : "") + names[i];
    values += (i ? "," : "") + std::to_string(i);
  }
  auto t = std::make_shared<QorWebTable>();
  t->InitializeNew("T", head);
  t->AddRowQuick(values);
  t->AddRowQuick(values);
  std::vector<size_t> forward(names.size()), backward(names.size());
  for (size_t i = 0; i < names.size(); ++i) forward[i] = i, backward[i] = names.size() - 1 - i;
  const std::vector<size_t> shuffled = {7, 2, 15, 0, 9, 4, 1, 10, 5, 8, 3, 6, 14, 11, 13, 12};
  std::vector<size_t> swapped = shuffled;
  std::swap(swapped[3], swapped[9]);
  for (const auto& order : {forward, backward, shuffled, shuffled, shuffled, swapped, forward})
    for (int32_t r = 1; r <= 2; ++r) {
      auto row = t->Row(r);
      for (size_t i : order) EXPECT_EQ(row->Field(Variant(names[i])), std::to_string(i)) << names[i];
    }
}

TEST(QorWebRowTest, FieldWrites) {
  struct Case {
    const char* rowText;
    Variant key;
    const char* value;
    int32_t error;
    const char* after;
  };
  const Case cases[] = {
      {"1,x", Variant("desc"), "y", 0, "1,y"},
      {"1,x", Variant(int32_t{1}), "a,b", 0, "\"a,b\",x"},
      {"1,x", Variant("Code"), "say \"hi\"", 0, "\"say \"\"hi\"\"\",x"},
      {"1,x", Variant("Code"), "two\r\nlines", 0, "twolines,x"},
      {"1,x", Variant("Nope"), "v", qorwderrTableInvalidColumn, "1,x"},
      {"1,x", Variant(int32_t{3}), "v", err::SubscriptOutOfRange, "1,x"},
      // A short row is padded, so the value is kept.
      {"1", Variant("Desc"), "d", 0, "1,d"},
      {"\"p\",q", Variant("Desc"), "q", 0, "p,q"},  // the row text is re-encoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowText);
    auto row = CodeDesc({c.rowText})->Row(1);
    EXPECT_EQ(RaisedBy([&] { row->SetField(c.key, c.value); }).number, c.error);
    EXPECT_EQ(row->RawText(), c.after);
  }
  auto row = CodeDesc({"1,x"})->Row(1);
  row->SetField(Variant("Code"), "a,b");
  EXPECT_EQ(row->Field(Variant("Code")), "a,b");
}

TEST(QorWebRowTest, AutoCreateAddsTheColumnToEveryRow) {
  auto t = CodeDesc({"1,a", "2,b", "3"});
  t->SetAutoCreate(true);
  auto first = t->Row(1);
  auto second = t->Row(2);
  auto sameElement = t->Row(1);
  std::vector<std::string> added;
  t->Wrapper()->ColumnAdded.Connect([&](const std::string& name) { added.push_back(name); });

  EXPECT_EQ(first->Field(Variant("Extra"), "d"), "d");
  EXPECT_EQ(added, (std::vector<std::string>{"Extra"}));
  EXPECT_EQ(t->RawHead(), "Code,Desc,Extra");
  EXPECT_EQ(t->ColumnCount(), 3);
  EXPECT_EQ(t->Row(1)->RawText(), "1,a,d");
  EXPECT_EQ(t->Row(2)->RawText(), "2,b,");
  // The short row's new field goes to the new column's own position.
  t->Row(3)->SetField(Variant("Extra"), "e");
  EXPECT_EQ(t->Row(3)->RawText(), "3,,e");

  // Rows handed out before see the column at once.
  EXPECT_EQ(second->FieldName(3), "Extra");
  EXPECT_EQ(second->RawHead(), "Code,Desc,Extra");
  EXPECT_EQ(sameElement->Field(Variant("extra")), "d");
  EXPECT_EQ(t->Count(), 3);

  // A name with a comma stays one column.
  first->SetField(Variant("x,y"), "v");
  EXPECT_EQ(t->ColumnCount(), 4);
  EXPECT_EQ(t->Row(1)->Field(Variant("x,y")), "v");

  // An empty name is never added.
  EXPECT_EQ(RaisedBy([&] { first->Field(Variant("")); }).number, qorwderrTableInvalidColumn);
}

TEST(QorWebRowTest, EachRowObjectKeepsItsOwnCopy) {
  auto t = CodeDesc({"1,x"});
  auto a = t->Row(1);
  auto b = t->Row(1);
  a->SetField(Variant("Code"), "9");
  EXPECT_EQ(b->RawText(), "9,x");            // the element is shared
  EXPECT_EQ(b->Field(Variant("Code")), "1");  // the fields are b's own
  b->SetField(Variant("Desc"), "y");
  EXPECT_EQ(t->Row(1)->RawText(), "1,y");  // b wrote its whole copy back

  b->ReplaceText("1,2,3");
  EXPECT_EQ(b->Field(Variant(int32_t{3})), "3");
  EXPECT_EQ(a->Field(Variant("Code")), "9");
}

TEST(QorWebRowTest, WritingTheHeldValueStillWritesTheCopyBack) {
  // A row that writes the value its copy holds writes its whole copy back unless the element
  // holds exactly that copy already.
  auto t = CodeDesc({"1,x"});
  auto a = t->Row(1);
  auto b = t->Row(1);
  a->SetField(Variant("Code"), "9");
  b->SetField(Variant("Code"), "1");
  EXPECT_EQ(t->Row(1)->RawText(), "1,x");
  b->SetField(Variant("Desc"), "x");
  EXPECT_EQ(t->Row(1)->RawText(), "1,x");

  // A row element holding more than its text holds only the text after any write.
  auto c = t->Row(1);
  c->GetElement().AppendChild(c->GetElement().OwnerDocument().CreateComment("note"));
  c->SetField(Variant("Code"), "1");
  EXPECT_EQ(c->GetElement().ChildNodes().Length(), 1);
  EXPECT_EQ(c->RawText(), "1,x");
}

TEST(QorWebRowTest, CopyIsCurrentOnlyWhileTheElementDecodesToTheCopy) {
  // Whenever a row answers that its copy is current, the element's text decodes to the copy,
  // and when it answers that the text is the copy, the text is the copy's texts as they stand;
  // a change made through any other handle on the element (another row or table object, the
  // element or its text node, a column added) makes it answer false until it reads again.
  struct Case {
    const char* what;
    std::function<void(QorWebData&, const std::shared_ptr<QorWebRow>&)> change;
    bool current;  // CopyIsCurrent after the change
    bool asCopy;   // TextIsCopy after the change
  };
  const Case cases[] = {
      {"nothing", [](QorWebData&, const std::shared_ptr<QorWebRow>&) {}, true, true},
      {"its own plain write", [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->SetField(Variant("Desc"), "z"); },
       true, true},
      {"its own write of a value that needs quotes",
       [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->SetField(Variant("Desc"), "a,\"b\""); }, true, false},
      {"its own write of a CR LF, which encoding drops",
       [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->SetField(Variant("Desc"), "a\r\nb"); }, false, false},
      {"its own write of a lone CR", [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->SetField(Variant("Desc"), "a\rb"); },
       false, false},
      {"its own ReplaceText", [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->ReplaceText("\"7\",8,9"); },
       true, false},
      {"its own ReplaceText of a plain text", [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->ReplaceText("7,8,9"); },
       true, true},
      {"another row of the same table object",
       [](QorWebData& d, const std::shared_ptr<QorWebRow>&) { d.Table(Variant("T"))->Row(1)->SetField(Variant("Code"), "9"); },
       false, false},
      {"another table object over the same element",
       [](QorWebData& d, const std::shared_ptr<QorWebRow>&) {
         auto other = d.Table(Variant("T"));
         other->NewEnum().Item(1)->ReplaceText("5,y");
       },
       false, false},
      {"the element's text set",
       [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->GetElement().SetText("3,z"); }, false, false},
      {"the text node's value set",
       [](QorWebData&, const std::shared_ptr<QorWebRow>& r) { r->GetElement().FirstChild().SetValue("4,w"); }, false,
       false},
      {"another row of the table",
       [](QorWebData& d, const std::shared_ptr<QorWebRow>&) { d.Table(Variant("T"))->Row(2)->SetField(Variant("Code"), "6"); },
       false, false},
  };
  for (const Case& c : cases) {
    QorWebData d;
    d.LoadXMLString("<WebData><WebTable><Name>T</Name><Head>Code,Desc</Head><Rows><Row>1,x</Row><Row>2,y</Row>"
                    "</Rows></WebTable></WebData>");
    auto table = d.Table(Variant("T"));
    auto row = table->NewEnum().Item(1);
    EXPECT_TRUE(row->TextIsCopy()) << c.what;
    c.change(d, row);
    EXPECT_EQ(row->CopyIsCurrent(), c.current) << c.what;
    EXPECT_EQ(row->TextIsCopy(), c.asCopy) << c.what;
    EXPECT_EQ(row->IsBareCopy(), c.asCopy) << c.what;
    if (row->CopyIsCurrent()) {
      EXPECT_EQ(FieldCodec::Split(row->RawText()), row->Fields()) << c.what;
    }
    if (row->TextIsCopy()) {
      EXPECT_EQ(row->RawText(), QorWebRow::BlockText(row->FieldBlock().get())) << c.what;
    }
  }
  // Rows read with quotes or a carriage return are current but not their text as it stands.
  QorWebData quoted;
  quoted.LoadXMLString("<WebData><WebTable><Name>T</Name><Head>Code,Desc</Head><Rows><Row>1,\"x\"</Row>"
                       "<Row>2,a&#13;b</Row></Rows></WebTable></WebData>");
  auto quotedTable = quoted.Table(Variant("T"));
  for (const auto& row : quotedTable->NewEnum()) {
    EXPECT_TRUE(row->CopyIsCurrent()) << row->RawText();
    EXPECT_FALSE(row->TextIsCopy()) << row->RawText();
  }
  // An element holding more than its text, or attributes, is no bare copy: until a write
  // replaces its children, for a comment; never, for an attribute.
  QorWebData extra;
  extra.LoadXMLString("<WebData><WebTable><Name>T</Name><Head>Code,Desc</Head><Rows><Row>1,x<!--c--></Row>"
                      "<Row a=\"1\">2,y</Row></Rows></WebTable></WebData>");
  auto extraTable = extra.Table(Variant("T"));
  const auto& extraRows = extraTable->NewEnum();
  for (const auto& row : extraRows) {
    EXPECT_TRUE(row->TextIsCopy()) << row->XML();
    EXPECT_FALSE(row->IsBareCopy()) << row->XML();
  }
  for (const auto& row : extraRows) {
    row->SetField(Variant("Desc"), "z");
    EXPECT_EQ(row->IsBareCopy(), row->Index() == 1) << row->XML();
  }
  // A column added through a row of the same table object rebinds every row: current again.
  QorWebData d;
  d.LoadXMLString("<WebData><WebTable><Name>T</Name><Head>Code,Desc</Head><Rows><Row>1,x</Row></Rows></WebTable></WebData>");
  auto table = d.Table(Variant("T"));
  auto row = table->Row(1);
  table->SetAutoCreate(true);
  table->Row(1)->Field(Variant("Extra"), "e");
  EXPECT_TRUE(row->CopyIsCurrent());
  EXPECT_EQ(row->Fields(), (std::vector<std::string>{"1", "x", "e"}));
}

TEST(QorWebRowTest, EnumeratedRowsAnswerAsRowsBoundOneByOne) {
  // An enumeration binds its rows with the document's stamp read once and each element handed
  // with its text; a row bound alone reads both itself. They must answer alike for every kind
  // of row element, in a document changed before the enumeration.
  QorWebData d;
  d.LoadXMLString("<WebData xmlns:p=\"urn:p\"><WebTable><Name>T</Name><Head>Code,Desc</Head><Rows>"
                  "<Row>1,x</Row><Row a=\"1\">2,y</Row><Row>3,\"q,r\"</Row><Row>4,a&#13;b</Row><Row/>"
                  "<Row>5,x<!--c--></Row><Row><![CDATA[6,c]]></Row><p:Row>7,p</p:Row><Row>8,<b>t</b></Row>"
                  "</Rows></WebTable></WebData>");
  auto table = d.Table(Variant("T"));
  table->Row(1)->SetField(Variant("Desc"), "w");
  const auto& rows = table->NewEnum();
  ASSERT_EQ(rows.Count(), table->Count());
  for (int32_t i = 1; i <= rows.Count(); ++i) {
    const auto& listed = rows.Item(i);
    const auto alone = table->Row(i);
    EXPECT_EQ(listed->Index(), alone->Index());
    EXPECT_EQ(listed->TableName(), alone->TableName());
    EXPECT_EQ(listed->GetElement(), alone->GetElement());
    EXPECT_EQ(listed->Fields(), alone->Fields()) << alone->XML();
    EXPECT_EQ(listed->CopyIsCurrent(), alone->CopyIsCurrent()) << alone->XML();
    EXPECT_EQ(listed->TextIsCopy(), alone->TextIsCopy()) << alone->XML();
    EXPECT_EQ(listed->IsBareCopy(), alone->IsBareCopy()) << alone->XML();
  }
  // A change after the enumeration is seen by both.
  rows.Item(2)->GetElement().SetText("2,z");
  EXPECT_FALSE(rows.Item(1)->CopyIsCurrent());
  EXPECT_TRUE(table->Row(1)->CopyIsCurrent());
}

TEST(QorWebRowTest, RowMembers) {
  auto t = CodeDesc({"1,\"a,b\""});
  auto row = t->Row(1);
  EXPECT_EQ(row->XML(), "<Row>1,\"a,b\"</Row>");
  EXPECT_EQ(row->TableName(), "T");
  EXPECT_EQ(row->FieldName(2), "Desc");
  EXPECT_EQ(RaisedBy([&] { row->FieldName(3); }).number, err::SubscriptOutOfRange);
  std::vector<std::string> fields;
  for (const std::string& f : row->NewEnum()) fields.push_back(f);
  EXPECT_EQ(fields, (std::vector<std::string>{"1", "a,b"}));

  t->SetName("U");
  EXPECT_EQ(row->TableName(), "T");  // copied at binding
  EXPECT_EQ(t->Row(1)->TableName(), "U");

  row->SetTag(Variant(int32_t{5}));
  EXPECT_EQ(row->Tag().AsLong(), 5);
  EXPECT_EQ(row->XML().find('5'), std::string::npos);

  auto clone = row->Clone();
  clone->SetField(Variant("Code"), "changed");
  EXPECT_EQ(row->RawText(), "1,\"a,b\"");
  EXPECT_EQ(clone->Index(), 1);
  EXPECT_EQ(clone->Field(Variant("desc")), "a,b");
  t->InsertRow(clone);
  EXPECT_EQ(t->Row(2)->RawText(), "changed,\"a,b\"");
}

TEST(QorWebRowTest, ResultSetBounds) {
  auto t = CodeDesc({"1,a", "2,b"});
  auto found = t->Find("Code", "2");
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(RaisedBy([&] { found->Row(0); }).number, err::SubscriptOutOfRange);
  EXPECT_EQ(RaisedBy([&] { found->Row(2); }).number, err::SubscriptOutOfRange);
  found->Row(1)->SetField(Variant("Desc"), "z");  // live rows of the table
  EXPECT_EQ(t->Row(2)->RawText(), "2,z");
  EXPECT_EQ(t->Find("Code", "9")->Count(), 0);
}

}  // namespace
}  // namespace qor
