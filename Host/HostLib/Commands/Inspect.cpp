#include "Host/HostLib/Commands/Inspect.h"

#include <deque>
#include <memory>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Error.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Host/HostLib/Common/TextTable.h"

namespace qor::host {

namespace {

std::string Plural(int32_t n, const char* word, const char* plural = nullptr) {
  return std::to_string(n) + " " + (n == 1 ? word : plural ? plural : std::string(word) + "s");
}

std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted += TextTable::Printable(text);
  quoted += '"';
  return quoted;
}

// Prints a file in two passes over the same reads: the first only measures the tables (and
// meets every failure before anything is printed), the second prints them with the widths the
// first found. Only the widths are kept between the passes, so a large answer is never held
// as text: its lines go out as they are made.
class Printer {
 public:
  // The second pass, printing to out.
  void StartPrinting(std::ostream& out) { out_ = &out; }

  // A line of its own (printed in the second pass).
  void Line(const std::string& text) {
    if (out_ != nullptr) *out_ << text << '\n';
  }
  // The next table of the walk: made in the first pass, taken again in the second, where its
  // head is printed.
  TextTable& Table(std::vector<std::string> columns, const std::string& indent) {
    if (out_ == nullptr) return tables_.emplace_back(std::move(columns));
    TextTable& table = tables_[next_++];
    table.WriteHead(*out_, indent);
    return table;
  }
  // A row of that table: measured, or printed.
  void Row(TextTable& table, const std::string& indent, const std::vector<std::string>& cells) {
    if (out_ == nullptr) table.Measure(cells);
    else table.WriteRow(*out_, indent, cells);
  }

 private:
  std::ostream* out_ = nullptr;
  std::deque<TextTable> tables_;  // in the order of the walk; a deque keeps them in place
  size_t next_ = 0;
};

void PrintTable(QorWebTable& table, Printer& p, const std::string& indent) {
  p.Line(indent + "table " + Quoted(table.Name()) + ": " + Plural(table.ColumnCount(), "column") + ", " +
         Plural(table.Count(), "row"));
  std::vector<std::string> columns;
  for (int32_t c = 1; c <= table.ColumnCount(); ++c) columns.push_back(table.ColumnName(c));
  const std::string inner = indent + "  ";
  TextTable& text = p.Table(columns, inner);
  std::vector<Variant> names(columns.begin(), columns.end());
  std::vector<std::string> cells;
  // One row object at a time: a table of 200,000 rows costs no more than one row.
  for (int32_t i = 1; i <= table.Count(); ++i) {
    const auto row = table.Row(i);
    // Fields are read by column name, as the controls read them; fields beyond the head are
    // shown too, since a host answer with rows longer than its head is worth seeing.
    cells.clear();
    for (const Variant& name : names) cells.push_back(row->Field(name));
    std::vector<std::string> fields = row->Fields();
    for (size_t f = columns.size(); f < fields.size(); ++f) cells.push_back(std::move(fields[f]));
    p.Row(text, inner, cells);
  }
}

void PrintData(QorWebData& data, Printer& p, const std::string& indent) {
  for (const auto& table : data.NewEnum()) PrintTable(*table, p, indent);
}

void PrintProfile(QorWebProfile& profile, Printer& p, const std::string& indent) {
  auto data = profile.WebData();
  p.Line(indent + "profile " + Quoted(profile.ProfileID()) + ": " + Plural(data->Count(), "table"));
  PrintData(*data, p, indent + "  ");
}

void PrintProfiles(QorWebProfiles& profiles, Printer& p, const std::string& indent) {
  for (const auto& profile : profiles.NewEnum()) PrintProfile(*profile, p, indent);
}

std::string MessageLine(QorWebMessage& message) {
  return "WebMessage " + Quoted(message.Name()) + ", version " + Quoted(message.Version()) + ", " +
         Plural(message.ChildCount(), "child", "children");
}

void PrintMessage(QorWebMessage& message, Printer& p, const std::string& indent) {
  // The values are the element's attributes; the message offers them by name only.
  const dom::Node& element = message.GetElement();
  auto view = message.Values();
  std::vector<std::vector<std::string>> values;
  for (size_t i = 0; i < element.AttributeCount(); ++i) {
    const std::string name = element.AttributeAt(i).NodeName();
    if (name == "xmlns" || name.rfind("xmlns:", 0) == 0) continue;
    values.push_back({name, view->Value(name)});
  }
  p.Line(indent + "values: " + std::to_string(values.size()));
  const std::string inner = indent + "  ";
  TextTable& text = p.Table({"name", "value"}, inner);
  for (const auto& value : values) p.Row(text, inner, value);

  int n = 0;
  for (const Variant& child : message.NewEnum()) {
    ++n;
    const std::string at = indent + "child " + std::to_string(n) + ": ";
    if (auto data = child.AsObjectOf<QorWebData>()) {
      p.Line(at + "WebData, " + Plural(data->Count(), "table"));
      PrintData(*data, p, indent + "  ");
    } else if (auto table = child.AsObjectOf<QorWebTable>()) {
      p.Line(at + "WebTable");
      PrintTable(*table, p, indent + "  ");
    } else if (auto profiles = child.AsObjectOf<QorWebProfiles>()) {
      p.Line(at + "WebProfiles, " + Plural(profiles->Count(), "profile"));
      PrintProfiles(*profiles, p, indent + "  ");
    } else if (auto nested = child.AsObjectOf<QorWebMessage>()) {
      p.Line(at + MessageLine(*nested));
      PrintMessage(*nested, p, indent + "  ");
    }
  }
}

// Reads a loaded file as the kind its root element names and prints it.
void Print(const std::string& path, const dom::Document& document, Printer& p) {
  const dom::Node root = document.DocumentElement();
  const std::string kind = root ? root.LocalName() : std::string();
  const std::string head = "== " + path + ": ";
  if (kind == "WebTable") {
    QorWebTable table;
    table.LoadDocument(document);
    p.Line(head + "WebTable");
    PrintTable(table, p, "");
  } else if (kind == "WebProfiles") {
    QorWebProfiles profiles;
    profiles.LoadDocument(document);
    p.Line(head + "WebProfiles, " + Plural(profiles.Count(), "profile"));
    PrintProfiles(profiles, p, "");
  } else if (kind == "WebProfile") {
    QorWebProfile profile;
    profile.LoadDocument(document);
    p.Line(head + "WebProfile");
    PrintProfile(profile, p, "");
  } else if (kind == "WebMessage") {
    QorWebMessage message;
    message.LoadDocument(document);
    p.Line(head + MessageLine(message));
    PrintMessage(message, p, "");
  } else {
    QorWebData data;
    data.LoadDocument(document);
    p.Line(head + "WebData, " + Plural(data.Count(), "table"));
    PrintData(data, p, "");
  }
}

}  // namespace

bool InspectFile(const std::string& path, std::ostream& out, std::ostream& err) {
  try {
    // The file is parsed once, by the library's loader, and read twice: a failure in the
    // first reading leaves nothing of the file printed.
    const dom::Document document = LoadedDocument(path, false);
    Printer p;
    Print(path, document, p);
    p.StartPrinting(out);
    Print(path, document, p);
  } catch (const Error& e) {
    err << path << ": error " << e.Number() << ": " << e.Description() << '\n';
    return false;
  } catch (const std::exception& e) {
    err << path << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

int Inspect(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const auto& path : paths)
    if (!InspectFile(path, out, err)) status = 1;
  return status;
}

}  // namespace qor::host
