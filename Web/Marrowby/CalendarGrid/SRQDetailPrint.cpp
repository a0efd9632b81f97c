// SRQDetail: the print preview. The export table laid out as an HTML page, one block of
// ten lines per member (its captions and values, the kind's header and seven day rows), is
// written as "mbview.htm" into a folder of the user's own (mode 0700) once the user
// confirmed, and handed to the desktop's opener (sys::DocumentOpener), which shows it in the
// default program for HTML where the user prints it. Every text from data is escaped; the
// page is valid HTML.
//
// The page file is never written through a symbolic link: the folder must be a real one of
// this user with no access for others, a link in the file's place is refused, and the new
// file is made exclusively.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Platform/Forms/App.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Label.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/Folders.h"
#include "Platform/System/DocumentOpener.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {
namespace {

constexpr const char* kPageName = "mbview.htm";
constexpr const char* kCellBorder = "border-bottom:1px groove #669ACC";
constexpr const char* kTableOpen = "<table style='width:100%;border:1px solid #669ACC;border-collapse:collapse'>";
constexpr const char* kDayWidth = "width:18%";

// A cell of a text: escaped, a blank space when empty.
std::string Cell(const std::string& Style, const std::string& Text) {
  const std::string open = Style.empty() ? "<td>" : "<td style='" + Style + "'>";
  return open + (Text.empty() ? "&nbsp;" : HtmlEscape(Text)) + "</td>";
}

[[noreturn]] void RaiseErrno(const std::string& What) {
  qor::Raise(errno == ENOSPC ? err::DiskFull : err::PathFileAccessError, "SRQDetail.PrintFile",
             What + ": " + std::strerror(errno));
}

}  // namespace

std::string SRQDetail::PrintHeaderRow(const std::string& CaptionLine) const {
  const std::string style = "font-size:" + CaptionFontSize + ";font-family:" + CaptionFontName + ";color:blue;"
                            "background-color:#98B2E6";
  std::string row = std::string(kTableOpen) + "<tr style='" + style + "'>" +
                    Cell(std::string("width:10%;") + kCellBorder, Phrase("Export-DayOfTheWeek", "DayOfTheWeek"));
  // A caption holding "," gives two cells, as the caption line reads.
  for (const std::string& caption : Split(CaptionLine.empty() ? "" : CaptionLine.substr(1), ","))
    row += Cell(std::string(kDayWidth) + ";" + kCellBorder, caption);
  return row + "</tr>";
}

std::string SRQDetail::BuildPrintDayRow(const std::string& Width, const std::string& Joined, int Day) const {
  std::string row = "<tr style='vertical-align:top;font-size:" + CaptionFontSize + ";font-family:" + CaptionFontName +
                    ";background-color:whitesmoke;color:black'>" +
                    Cell("width:10%", HeaderText(Day));
  const std::vector<std::string> cells = Joined.empty() ? std::vector<std::string>{""} : Split(Joined, ",");
  for (const std::string& cell : cells) row += Cell(Width, cell);
  return row + "</tr>";
}

std::vector<std::string> SRQDetail::BuildPrintLines(const std::vector<ExportRow>& Table, int32_t FirstDayIndex) {
  std::string captionRow = std::string(kTableOpen) + "<tr style='font-size:" + CaptionFontSize + ";font-family:" +
                           CaptionFontName + ";color:blue;background-color:#1E90FF'>";
  for (const std::string& caption : MemberCaptions()) captionRow += Cell(kCellBorder, caption);
  captionRow += "</tr>";
  const int kind = ExportKindOf(filterWhat_);
  // Without day values the day rows still need their table.
  const std::string kindRow = kind >= 0 ? kindCaptions_[kind].headerRow : std::string(kTableOpen);
  const std::string valueStyle = "vertical-align:top;font-size:" + CaptionFontSize + ";font-family:" + CaptionFontName +
                                 ";background-color:whitesmoke;color:black";
  std::vector<std::string> lines;
  const size_t first = static_cast<size_t>(std::max(0, FirstDayIndex - 1));
  const int n = static_cast<int>(Table.size());
  for (int r = 0; r < n; ++r) {
    const ExportRow& row = Table[r];
    lines.push_back(captionRow);
    std::string values = "<tr style='" + valueStyle + "'>";
    for (size_t i = 0; i < first && i < row[0].size(); ++i) values += Cell("", row[0][i]);
    lines.push_back(values + "</tr></table>");
    lines.push_back(kindRow);
    for (int d = 1; d <= 7; ++d) {
      const DayList& day = row[d - 1];
      std::string joined;
      for (size_t i = first; i < day.size(); ++i) {
        if (i > first) joined += ",";
        joined += Replace(day[i], "|", "| ");
      }
      std::string line = BuildPrintDayRow(kDayWidth, joined, d);
      if (d == 7) line += "</table><br><br>";
      lines.push_back(line);
    }
    std::string progress = std::to_string(r + 1) + " " + OfText + " " + std::to_string(n);
    Status.Raise(progress);
  }
  lines.emplace_back();
  return lines;
}

void SRQDetail::PrintFile(forms::Control& Caption, forms::Control& /*Owner*/) {
  if (grFSR.RowFirstDisplayed() == 0) return;
  int32_t firstDayIndex = 0;
  std::vector<ExportRow> table;
  BuildExportData(firstDayIndex, table);
  const std::vector<std::string> lines = BuildPrintLines(table, firstDayIndex);
  const auto* label = dynamic_cast<const forms::Label*>(&Caption);
  const std::string heading = HtmlEscape(label ? label->Caption() : std::string());
  const std::string head = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + heading +
                           "</title><style>p {page-break-before:always}</style></head>"
                           "<body style='background-color:lightyellow'><h1 style='text-align:center;font-size:" +
                           CaptionFontSize + ";font-family:" + CaptionFontName + "'>" + heading + "</h1>";
  WritePrintFile(lines, head);
}

std::string SRQDetail::PrintFolder() const {
  std::string folder = printFolder_;
  if (folder.empty()) folder = sys::Folders::GetTempPath() + "marrowby-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) RaiseErrno("The print folder cannot be made");
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) RaiseErrno("The print folder cannot be read");
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 0077) != 0)
    qor::Raise(err::PathFileAccessError, "SRQDetail.PrintFile", "The print folder is not private: " + folder);
  return folder;
}

void SRQDetail::WritePrintFile(const std::vector<std::string>& Lines, const std::string& Head) {
  frame_.SetEnabled(false);
  struct Enable {
    forms::Control& frame;
    ~Enable() { frame.SetEnabled(true); }
  } enable{frame_};
  int fd = -1;
  try {
    const std::string path = PrintFolder() + "/" + kPageName;
    const int answer = ConfigGlobals::ShowKindMessage(Parent(), Phrase("msg-PrintView", "Print"), forms::App::Title(),
                                                      "Print");
    if (answer != forms::vbOK) {
      std::string cancelled = Phrase("msg-PrintCancelled", "Print cancelled");
      Status.Raise(cancelled);
      return;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode))
        qor::Raise(err::PathFileAccessError, "SRQDetail.PrintFile", "The print page is not a plain file: " + path);
      if (::unlink(path.c_str()) != 0) RaiseErrno("The last print page cannot be removed");
    }
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) RaiseErrno("The print page cannot be made");
    std::string text = Head + "\r\n";
    for (const std::string& line : Lines) text += line + "\r\n";
    text += "</body></html>\r\n";
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) RaiseErrno("The print page cannot be written");
      done += static_cast<size_t>(n);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) RaiseErrno("The print page cannot be written");
    try {
      // The desktop's opener, or the one a host put in its place (a live page opens it in a
      // new tab of the person's browser).
      if (opener_) opener_("xdg-open", {path});
      else sys::DocumentOpener::Open(path);
    } catch (const Error& e) {
      // The page stays for the user to open; the trace keeps why it did not open.
      globals_.Context().Trace().Write("SRQDetail.PrintFile: the page did not open: " + e.Description());
    }
    std::string done = DoneText;
    Status.Raise(done);
  } catch (const Error& e) {
    if (fd >= 0) ::close(fd);
    forms::MsgBox(e.Description(), forms::vbOKOnly, forms::App::Title());
    std::string none;
    Status.Raise(none);
  }
}

}  // namespace qor::marrowby
