// The scorecard's commands: the drill-down requests from the grids and the technician
// count, saving the grid on screen, printing it (with its heading and whole names), and the
// About box's texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Forms/FileDialogRoot.h"
#include "Platform/Forms/PrintDialogForm.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Pellory/Common/frmGenAbout.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"
#include "testing/QorTesting.h"

namespace qor::pellory::test {
namespace {

// A GetDetails record as "Info|BUID|JobType|JobClass|JobStatus|JeopardyThreshold".
std::string Details(const PLYParams& p) {
  EXPECT_TRUE(p.ProfileName.empty() && p.UserID.empty() && p.ApplicationID.empty() && p.ProfilesXML.empty() &&
              p.ResultXML.empty());
  return p.Info + "/" + p.BUID + "/" + p.JobType + "/" + p.JobClass + "/" + p.JobStatus + "/" + p.JeopardyThreshold;
}

class ScorecardCommandsTest : public ScorecardTest {
 protected:
  void SetUp() override {
    Start();
    Push(Sample());
    SelectUnits({"N2", "S"});
    sc->cmdView_Click();
  }
  // The GetDetails raised by the input, or "none".
  std::string Drill(int grid, const std::string& key, int col, int rowSel, int colSel, const std::string& input) {
    forms::OutlineGrid& g = sc->vsFlex(grid);
    const int row = key == "#2" ? 2 : g.FindRowByKey(key);
    EXPECT_GE(row, 2) << key;
    g.SelectRange(row, col, rowSel < 0 ? row : rowSel, colSel < 0 ? col : colSel);
    const size_t before = raised.size();
    if (input == "enter" || input == "ctrl-enter") {
      int k = 13;
      g.KeyDown.Raise(k, input == "enter" ? 0 : 2);
    } else {
      g.MouseDown.Raise(input == "left" ? 1 : 2, 0, 0.f, 0.f);
      g.DblClick.Raise();
    }
    if (raised.size() == before) return "none";
    EXPECT_EQ(raised.size(), before + 1);
    EXPECT_EQ(raised.back().id, 2);
    return Details(raised.back().params);
  }
};

TEST_F(ScorecardCommandsTest, DrillDownRaisesGetDetailsWithWhatToList) {
  const int last0 = sc->vsFlex(0).RowCount() - 1;
  struct Case {
    int grid;
    std::string key;  // the current row by its key ("#2": row 2)
    int col, rowSel, colSel;
    std::string input;
    std::string raised;
  } cases[] = {
      {0, "INST", 2, -1, -1, "left", "WORKORDER/N2|S/INST///30"},
      {0, "INST|RES", 5, -1, -1, "left", "WORKORDER/N2|S/INST/RES/WOJeopardy/30"},
      {0, "REPR", 16, -1, -1, "left", "WORKORDER/N2|S/REPR//WONotDone/30"},
      {0, "#2", 10, -1, -1, "left", "WORKORDER/N2|S///WOOpen/30"},  // the grand total: no job type
      {0, "AUDT|RES", 8, -1, -1, "enter", "WORKORDER/N2|S/AUDT/RES/WOCanceled/30"},
      {0, "INST", 2, -1, -1, "right", "none"},
      {0, "INST", 2, -1, -1, "ctrl-enter", "none"},
      {0, "INST", 1, -1, -1, "left", "none"},
      {0, "INST", 3, -1, 4, "left", "none"},                                // two columns
      {0, "#2", 4, last0, -1, "left", "WORKORDER/N2|S///WOWarning/30"},   // one whole column
      {0, "INST", 4, last0, -1, "left", "none"},                           // several rows otherwise
      {1, "N", 1, -1, -1, "left", "USER/N|N2////30"},  // N1 and N2a are not in the list
      {1, "N2", 7, -1, -1, "enter", "WORKORDER/N2///WOLate/30"},
      {2, "S", 10, -1, -1, "left", "WORKORDER/S///WONotDone/30"},
      {1, "N", 2, -1, -1, "left", "none"},
      {1, "N", 11, -1, -1, "left", "none"},
      {1, "N1", 1, -1, -1, "left", "none"},  // a unit of the session's tree with no figures
      {2, "S", 4, -1, -1, "right", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.grid) + " " + c.key + " " + std::to_string(c.col) + " " + c.input);
    EXPECT_EQ(Drill(c.grid, c.key, c.col, c.rowSel, c.colSel, c.input), c.raised);
  }
  // The technician count lists the summary's units that the list holds.
  forms::UserInput::Click(sc->lblTechCount(1));
  EXPECT_EQ(Details(raised.back().params), "USER/N2|S////30");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScorecardTest, AGridWithoutDataRowsRaisesNothing) {
  Start();
  sc->vsFlex(1).SetRowCount(2);
  sc->vsFlex(1).MouseDown.Raise(1, 0, 0.f, 0.f);
  sc->vsFlex(1).DblClick.Raise();
  for (const Raised& r : raised) EXPECT_NE(r.id, 2);
}

TEST_F(ScorecardCommandsTest, SaveWritesTheGridOnScreenAndRemembersTheFolder) {
  qor::test::TempFolder folder;
  std::string shownFolder;
  auto type = [&](const std::string& name, bool cancel) {
    forms::Driver::OnForm<forms::FileDialogForm>("FileDialogForm", [&, name, cancel](forms::FileDialogForm& d) {
      EXPECT_FALSE(sc->fraPLY.Enabled());
      shownFolder = d.txtFolder.Text();
      d.txtFileName.SetText(name);
      forms::UserInput::Click(cancel ? d.cmdCancel : d.cmdOK);
    });
    ClickTool(1);
    EXPECT_TRUE(sc->fraPLY.Enabled());
  };
  type(folder / "never.csv", true);
  EXPECT_FALSE(std::filesystem::exists(folder / "never.csv"));
  EXPECT_EQ(sc->SaveFolder(), "");
  type(folder / "morning", false);
  const std::string saved = folder / "morning.CSV";  // the default extension
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(sc->SaveFolder(), folder.path().string());
  const std::string text = TextFile::ReadAllBytes(saved);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), sc->vsFlex(0).CellText(0, 0) + "," + [&] {
    std::string line;
    for (int c = 1; c < sc->vsFlex(0).ColCount(); ++c) {
      const std::string& t = sc->vsFlex(0).CellText(0, c);
      line += (c > 1 ? "," : "") + (t.find_first_of(",\"\n") != std::string::npos ? "\"" + t + "\"" : t);
    }
    return line;
  }());
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(sc->vsFlex(0).RowCount()));  // header rows included
  // The next save opens in that folder; a cancel there keeps it.
  type("x", true);
  EXPECT_EQ(shownFolder, folder.path().string());
  EXPECT_EQ(sc->SaveFolder(), folder.path().string());
  // An existing file: asked first; "Yes" writes over it.
  forms::Driver::QueueMsgBox(forms::vbYes);
  type(saved, false);
  ASSERT_EQ(forms::Driver::Boxes().size(), 1u);
  EXPECT_NE(forms::Driver::Boxes()[0].prompt.find("already exists"), std::string::npos);
  // A folder one cannot write to is reported; the folder chosen is offered the next time.
  type("/proc/no-such/file.csv", false);
  EXPECT_EQ(sc->SaveFolder(), "/proc/no-such");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].ends_with("|Pellory.SaveViewGrid")) << errors[0];
}

TEST_F(ScorecardCommandsTest, TheSaveAfterAFailedSaveOpensInAFolderThatIsThere) {
  // Kept to a session's files, as the live page keeps it: "~/x.csv" names a folder "~" that is
  // not there, so the save fails; the next save opens in the files folder, not in "files/~".
  qor::test::TempFolder temp;
  const std::filesystem::path files = temp.path() / "files";
  std::filesystem::create_directories(files);
  forms::FileDialogRoot::Set(files.string());
  struct Unset {
    ~Unset() { forms::FileDialogRoot::Clear(); }
  } unset;
  std::vector<std::string> shown;
  auto save = [&](const std::string& name) {
    forms::Driver::OnForm<forms::FileDialogForm>("FileDialogForm", [&, name](forms::FileDialogForm& d) {
      shown.push_back(d.txtFolder.Text());
      if (name.empty()) {
        forms::UserInput::Click(d.cmdCancel);
        return;
      }
      forms::UserInput::Click(d.txtFileName);
      forms::UserInput::Type(name);
      forms::UserInput::Click(d.cmdOK);
    });
    ClickTool(1);
  };
  save("~/x.csv");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].ends_with("|Pellory.SaveViewGrid")) << errors[0];
  save("");
  EXPECT_EQ(shown, (std::vector<std::string>{"files", "files"}));
  save("north.csv");
  EXPECT_TRUE(std::filesystem::exists(files / "north.csv"));
}

TEST_F(ScorecardCommandsTest, PrintPrintsOnlyAfterOkInTheOrientationChosen) {
  qor::test::TempFolder folder;
  struct Case {
    const char* what;
    bool ok, portrait;
    bool hierarchyPoints;
  } cases[] = {
      {"cancel prints nothing", false, false, false},
      {"OK, landscape as preset", true, false, false},
      {"OK, portrait chosen", true, true, false},
      {"the hierarchy by points", true, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = folder / ("print" + std::to_string(++n) + ".pdf");
    gfx::Printer printer(file);
    sc->SetPrinter(&printer);
    if (c.hierarchyPoints) {
      sc->Tabs.SetSelectedItem(sc->Tabs.Tabs().Item(2));
      sc->optDisplay(1).SetValue(true);
      ASSERT_EQ(sc->ViewIndex(), 2);
    }
    bool presetLandscape = false;
    forms::Driver::OnForm<forms::PrintDialogForm>("PrintDialogForm", [&](forms::PrintDialogForm& d) {
      presetLandscape = d.optLandscape.Value();
      if (c.portrait) d.optPortrait.SetValue(true);
      forms::UserInput::Click(c.ok ? d.cmdOK : d.cmdCancel);
    });
    ClickTool(2);
    EXPECT_TRUE(presetLandscape);
    EXPECT_TRUE(sc->fraPLY.Enabled());
    EXPECT_EQ(std::filesystem::exists(file), c.ok);
    if (c.ok) {
      const std::string pdf = TextFile::ReadAllBytes(file);
      EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
      // Letter in twips, width and height swapped in landscape: 792 x 612 points.
      EXPECT_NE(pdf.find(c.portrait ? "612 792" : "792 612"), std::string::npos);
    }
  }
  sc->SetPrinter(nullptr);
  EXPECT_TRUE(errors.empty());
}

// The words of a PDF with their boxes (points), as pdftotext reads them.
struct PdfWord {
  std::string text;
  double xMin, xMax, yMin;
};
std::vector<PdfWord> PdfWords(const std::string& pdf, const std::string& folder) {
  const std::string out = folder + "/words.html";
  const std::string command = "pdftotext -bbox '" + pdf + "' '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<PdfWord> words;
  const std::string html = TextFile::ReadAllText(out);
  for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    auto number = [&](const char* name) {
      const size_t p = html.find(std::string(name) + "=\"", at) + std::string(name).size() + 2;
      return std::stod(html.substr(p, html.find('"', p) - p));
    };
    const size_t from = html.find('>', at) + 1;
    words.push_back({html.substr(from, html.find("</word>", from) - from), number("xMin"), number("xMax"), number("yMin")});
  }
  return words;
}

// A printout says what it shows above the grid (the view, the units, when the figures were
// taken, the profile) and prints every name whole inside its column, a long one on more
// lines, and every figure column's caption.
TEST_F(ScorecardTest, APrintoutHasItsTitleAndWholeNames) {
  Clock::UseManual(Date{DateSerial(2025, 3, 18).serial + 9.0 / 24 + 20.0 / 1440});
  Start();
  Message m = Sample();
  m.types.push_back("LONG,Preventive Maintenance Of Street Cabinets And Poles");
  m.details.push_back("N2,LONG,RES,1,0,0,0,1,0,0,4,0,0,0,4,0,0");
  Push(m);
  SelectUnits({"N2", "S"});
  sc->cmdView_Click();
  qor::test::TempFolder folder;
  const std::string file = folder / "summary.pdf";
  gfx::Printer printer(file);
  sc->SetPrinter(&printer);
  forms::Driver::OnForm<forms::PrintDialogForm>("PrintDialogForm",
                                                [](forms::PrintDialogForm& d) { forms::UserInput::Click(d.cmdOK); });
  ClickTool(2);
  sc->SetPrinter(nullptr);
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::vector<PdfWord> words = PdfWords(file, folder.path().string());
  std::string text;
  for (const PdfWord& w : words) text += w.text + " ";
  for (const std::string& line : {std::string("BUSummary BusinessUnits : North Two, South LastRefreshTime : ") +
                                      ShortDateText(Date{DateSerial(2025, 3, 18).serial}) + " 9:20 AM CurrentProfile : Default"})
    EXPECT_EQ(text.rfind(line, 0), 0u) << text.substr(0, 200);
  // The first figure column's caption: every name stands left of it.
  double firstFigure = 1e9;
  for (const PdfWord& w : words)
    if (w.text == "Open") firstFigure = std::min(firstFigure, w.xMin);
  ASSERT_LT(firstFigure, 1e9);
  int nameWords = 0;
  for (const PdfWord& w : words)
    for (const char* part : {"Preventive", "Maintenance", "Cabinets", "Poles", "Residential", "Installation"})
      if (w.text == part) {
        ++nameWords;
        EXPECT_LT(w.xMax, firstFigure) << part;
      }
  EXPECT_GE(nameWords, 6);
  // Every caption of the figure columns is there whole.
  for (const char* caption : {"Completed", "Canceled", "Jeopardy", "Warning"}) EXPECT_NE(text.find(caption), std::string::npos) << caption;
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScorecardTest, TheAboutBoxSpeaksTheScorecardsLanguage) {
  struct Case {
    std::string language;
    std::vector<std::string> phrases;
    std::string description, caption, versionCaption;
  } cases[] = {
      {"EN", {}, "Real-Time BusinessUnit Productivity", "AboutPLY", "Version"},
      {"PO", {"AboutPLY,Sobre Pellory", "Version,Vers\xC3\xA3o"},
       "Produtividade de Hora Real de Unidades de Neg\xC3\xB3" "cios", "Sobre Pellory", "Vers\xC3\xA3o"},
      {"SP", {"AboutPLY,Acerca de Pellory"}, "Productividad de Hora Real de Unidades de Negocios", "Acerca de Pellory",
       "Version"},
      {"sp", {}, "Real-Time BusinessUnit Productivity", "AboutPLY", "Version"},
      {"FR", {}, "Real-Time BusinessUnit Productivity", "AboutPLY", "Version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Make();
    Start(c.phrases, {"N"}, c.language);
    std::vector<std::string> seen;
    forms::Driver::OnForm<frmGenAbout>("frmGenAbout", [&](frmGenAbout& d) {
      seen = {d.lblDescription.Caption(), d.Caption(), d.lblVerText.Caption(), d.lblVersion.Caption(),
              d.lblTitle.Caption()};
      forms::UserInput::Click(d.cmdOK);
    });
    ClickTool(6);
    EXPECT_EQ(seen, (std::vector<std::string>{c.description, c.caption, c.versionCaption, "1.4.0", "Pellory"}));
  }
}

}  // namespace
}  // namespace qor::pellory::test
