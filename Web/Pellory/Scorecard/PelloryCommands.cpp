// Pellory: the drill-down requests (a double-click or Enter on a grid cell, a click on the
// technician count raise GetDetails with what to list), the toolbar's commands, saving the
// grid on screen as comma-separated text, printing it on PDF pages, and the About box.
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/frmGenAbout.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

// The status a count column stands for; "" for the label column and any other.
std::string StatusOfColumn(int column, int firstCount) {
  static const char* kStatuses[] = {"WOOpen", "WOWarning", "WOJeopardy", "WOLate", "WOCompleted", "WOCanceled",
                                    "WONotDone"};
  const int k = column - firstCount;
  return k >= 0 && k < 7 ? kStatuses[k] : "";
}

// The sides of a Letter page in twips.
constexpr int kLetterShort = 12240, kLetterLong = 15840;

struct AboutLanguage {
  const char* code;
  const char* description;
  const char* copyright;
};

constexpr AboutLanguage kAboutLanguages[] = {
    {"EN", "Real-Time BusinessUnit Productivity", "Copyright \xC2\xA9 Oxbrite. All rights reserved."},
    {"PO", "Produtividade de Hora Real de Unidades de Neg\xC3\xB3" "cios",
     "Copyright \xC2\xA9 Oxbrite. Todos os direitos reservados."},
    {"SP", "Productividad de Hora Real de Unidades de Negocios",
     "Copyright \xC2\xA9 Oxbrite. Todos los derechos reservados."},
};

}  // namespace

// --- drill-down ---

bool Pellory::IsBUListed(const std::string& BUID) const {
  for (const auto& item : lvBU.ListItems())
    if (item->Key().size() >= 1 && item->Key().substr(1) == BUID) return true;
  return false;
}

std::string Pellory::ListedBUs(const std::vector<std::string>& Candidates) const {
  std::vector<std::string> listed;
  for (const std::string& id : Candidates)
    if (IsBUListed(id)) listed.push_back(id);
  return Join(listed, "|");
}

std::vector<std::string> Pellory::SummaryCandidates() const { return mSummaryBUs.Keys(); }

void Pellory::vsFlex_MouseDown(int /*Index*/, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
  mLastGridButton = Button;
}

void Pellory::vsFlex_KeyDown(int Index, int KeyCode, int Shift) {
  if (KeyCode != 13 || Shift != 0) return;
  mLastGridButton = 1;
  vsFlex_DblClick(Index);
}

void Pellory::vsFlex_DblClick(int Index) {
  try {
    if (mLastGridButton != 1) return;
    forms::OutlineGrid& grid = vsFlex(Index);
    if (grid.RowCount() < 3) return;
    const int row = grid.CurrentRow(), col = grid.CurrentCol();
    if (col != grid.SelEndCol()) return;
    // Several rows only as one whole column of data rows.
    const bool wholeColumn = grid.SelEndRow() == grid.RowCount() - 1 && row == 2;
    if (row != grid.SelEndRow() && !wholeColumn) return;
    PLYParams params;
    params.JeopardyThreshold = mPLY ? mPLY->JeopardyThreshold : std::string();
    if (Index == 0) {
      if (col < 2) return;
      params.Info = "WORKORDER";
      params.BUID = ListedBUs(SummaryCandidates());
      if (row >= 0 && !grid.RowKey(row).empty()) {
        const std::vector<std::string> parts = Split(grid.RowKey(row), "|");
        params.JobType = parts[0];
        if (parts.size() == 2) params.JobClass = parts[1];
      }
      params.JobStatus = col >= 10 ? StatusOfColumn(col, 10) : StatusOfColumn(col, 3);
    } else {
      if (row < 2) return;
      if (row == grid.SelEndRow() && grid.CellText(row, 1).empty()) return;
      std::vector<std::string> candidates;
      if (mPLY)
        if (std::shared_ptr<KeyedList> ids = mPLY->GetBUIDList(grid.RowKey(row))) candidates = ids->Keys();
      params.BUID = ListedBUs(candidates);
      if (col == 1) {
        params.Info = "USER";
      } else if (col >= 4 && col <= 10) {
        params.Info = "WORKORDER";
        params.JobStatus = StatusOfColumn(col, 4);
      } else {
        return;
      }
    }
    events_.Raise("GetDetails", params);
  } catch (const Error& e) {
    Report(e, "Pellory.vsFlex_DblClick");
  }
}

void Pellory::lblTechCount_Click(int /*Index*/) {
  try {
    PLYParams params;
    params.Info = "USER";
    params.JeopardyThreshold = mPLY ? mPLY->JeopardyThreshold : std::string();
    params.BUID = ListedBUs(SummaryCandidates());
    events_.Raise("GetDetails", params);
  } catch (const Error& e) {
    Report(e, "Pellory.lblTechCount_Click");
  }
}

// --- toolbar ---

void Pellory::tbMain_ButtonClick(forms::Button& Button) {
  const int view = ViewIndex();
  const std::string& key = Button.Key();
  if (key == "SaveGrid") {
    SaveViewGrid(view);
  } else if (key == "PrintGrid") {
    PrintViewGrid(view);
  } else if (key == "Profiles") {
    ConfigureProfileMenu();
    forms::PopupMenu(*this, mnuProfileSection);
  } else if (key == "Help") {
    ShowAboutBox();
  }
}

void Pellory::tbMain_ButtonDropDown(forms::Button& Button) {
  if (Button.Key() == "Profiles") tbMain_ButtonClick(Button);
}

std::string Pellory::FolderOfPath(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  return slash == std::string::npos ? std::string() : Path.substr(0, slash);
}

void Pellory::SaveViewGrid(int ViewIndex) {
  try {
    forms::OutlineGrid& grid = vsFlex(ViewIndex);
    if (!grid.Visible()) return;
    cmdlg.SetFileName("");
    cmdlg.SetFlags(forms::cdlOFNOverwritePrompt);
    cmdlg.SetInitDir(mSaveFolder);
    fraPLY.SetEnabled(false);
    try {
      cmdlg.ShowSave();
    } catch (const Error&) {
      fraPLY.SetEnabled(true);
      throw;
    }
    fraPLY.SetEnabled(true);
    const std::string file = Trim(cmdlg.FileName());
    if (file.empty()) return;
    if (const std::string folder = Trim(FolderOfPath(file)); !folder.empty()) mSaveFolder = folder;
    grid.SaveToFile(file, forms::flexFileCommaText, 7);
  } catch (const Error& e) {
    // A file that cannot be written is reported and the grid stays as it was; the folder
    // chosen is offered again, and a dialog given one that is not there starts where it can.
    fraPLY.SetEnabled(true);
    Report(e, "Pellory.SaveViewGrid");
  }
}

void Pellory::PrintViewGrid(int ViewIndex) {
  try {
    forms::OutlineGrid& grid = vsFlex(ViewIndex);
    if (!grid.Visible()) return;
    std::string docName;
    if (ViewIndex == 0) {
      docName = Phrase("BUSummary");
    } else if (ViewIndex == 1 || ViewIndex == 2) {
      docName = Phrase("BUHierarchy");
    } else {
      return;
    }
    cmdlg.SetOrientation(forms::cdlLandscape);
    // Only a confirmed dialog prints: its cancel comes back as 32755.
    cmdlg.SetCancelError(true);
    fraPLY.SetEnabled(false);
    try {
      cmdlg.ShowPrinter();
    } catch (const Error& e) {
      fraPLY.SetEnabled(true);
      cmdlg.SetCancelError(false);
      if (e.Number() == forms::cdlCancel) return Err().Clear();
      throw;
    }
    fraPLY.SetEnabled(true);
    cmdlg.SetCancelError(false);
    gfx::Printer& printer = mPrinter ? *mPrinter : gfx::Printer::Default();
    // The printout's columns fit the page and hold their figures and words whole; a long name
    // goes on more lines (the grid breaks it). The screen keeps its widths.
    constexpr int kMargin = 1200;
    const int page = cmdlg.Orientation() == forms::cdlLandscape ? kLetterLong : kLetterShort;
    const std::vector<int> printed = PrintWidths(grid, printer, page - 2 * kMargin);
    std::vector<int> widths;
    const bool drawing = grid.DrawingOn();
    grid.SetDrawingOn(false);
    for (int c = 0; c < grid.ColCount(); ++c) {
      widths.push_back(grid.ColumnWidth(c));
      grid.SetColumnWidth(c, printed[static_cast<size_t>(c)]);
    }
    auto restore = [&] {
      for (size_t c = 0; c < widths.size(); ++c) grid.SetColumnWidth(static_cast<int>(c), widths[c]);
      grid.SetDrawingOn(drawing);
    };
    try {
      grid.PrintContents(printer, docName, false, cmdlg.Orientation(), kMargin, kMargin, kMargin, kMargin,
                         PrintHeading(ViewIndex, docName));
    } catch (const Error&) {
      restore();
      throw;
    }
    restore();
  } catch (const Error& e) {
    fraPLY.SetEnabled(true);
    Report(e, "Pellory.PrintViewGrid");
  }
}

std::vector<std::string> Pellory::PrintHeading(int ViewIndex, const std::string& DocName) {
  std::vector<std::string> lines;
  lines.push_back(ViewIndex == 0 ? DocName : DocName + " - " + Phrase(ViewIndex == 1 ? "WorkOrders" : "Points"));
  // The units: those the summary was filled for (with the note that their descendants count
  // too), or the top of the hierarchy.
  std::string units;
  auto describe = [this](const std::string& id) {
    const std::string* desc = mPLY ? mPLY->BUDescriptions.Find(id) : nullptr;
    return desc && !desc->empty() ? *desc : id;
  };
  if (ViewIndex == 0) {
    std::vector<std::string> names;
    for (const auto& [id, item] : mLastSelectedBUs) names.push_back(describe(id));
    units = Join(names, ", ");
    if (!mShowSingleBU && !names.empty()) units += " (" + optBU(1).Caption() + ")";
  } else if (vsFlex(ViewIndex).RowCount() > 2) {
    units = vsFlex(ViewIndex).CellText(2, 0);
  }
  lines.push_back(lblBUName.Caption() + " " + units);
  std::string taken;
  if (mPLY && mPLY->FiguresTaken != 0)
    taken = ShortDateText(Date{mPLY->FiguresTaken}) + " " + lblLastRefreshTime.Caption();
  lines.push_back(lblLastTime.Caption() + " " + taken);
  lines.push_back(lblProfile.Caption() + lblCurrentProfile.Caption());
  return lines;
}

std::vector<int> Pellory::PrintWidths(forms::OutlineGrid& Grid, gfx::Printer& Printer, int Room) {
  constexpr int kPad = 2 * 45 + 30;  // the grid's padding on both sides and a little air
  constexpr int kIndent = 180;       // the outline's indent a level
  const int cols = Grid.ColCount();
  std::vector<double> least(static_cast<size_t>(cols), 0), wanted(static_cast<size_t>(cols), 0);
  // Every text measured bold: a bold row needs the most.
  gfx::Font bold = Grid.Font();
  bold.SetBold(true);
  Printer.SetFont(bold);
  for (int c = 0; c < cols; ++c) {
    const int screen = Grid.ColumnWidth(c);
    if (screen <= 0) continue;
    double word = 0, whole = 0;
    for (int r = 0; r < Grid.RowCount(); ++r) {
      const std::string& text = Grid.CellText(r, c);
      if (text.empty()) continue;
      // Merged header captions span their group; they are not one column's.
      if (r < Grid.FixedRowCount() && ((c + 1 < cols && Grid.CellText(r, c + 1) == text) ||
                                      (c > 0 && Grid.CellText(r, c - 1) == text)))
        continue;
      const double indent = r >= Grid.FixedRowCount() && c == Grid.OutlineCol() ? Grid.RowLevel(r) * kIndent : 0;
      whole = std::max(whole, Printer.TextWidth(text) + indent);
      for (const std::string& w : Split(text, " ")) word = std::max(word, Printer.TextWidth(w) + indent);
    }
    least[static_cast<size_t>(c)] = word + kPad;
    wanted[static_cast<size_t>(c)] = std::max<double>(screen, whole + kPad);
  }
  double sumLeast = 0, sumWanted = 0;
  for (int c = 0; c < cols; ++c) sumLeast += least[static_cast<size_t>(c)], sumWanted += wanted[static_cast<size_t>(c)];
  // Each column between its least and what it wants, the same share of the difference for all.
  double share = 1.0;
  if (sumWanted > Room) share = sumWanted <= sumLeast ? 0.0 : std::max(0.0, (Room - sumLeast) / (sumWanted - sumLeast));
  std::vector<int> widths(static_cast<size_t>(cols), 0);
  for (int c = 0; c < cols; ++c) {
    const size_t k = static_cast<size_t>(c);
    if (Grid.ColumnWidth(c) > 0) widths[k] = static_cast<int>(least[k] + (wanted[k] - least[k]) * share);
  }
  return widths;
}

void Pellory::ShowAboutBox() {
  const std::string language = mPLY ? mPLY->LanguageID : std::string();
  const AboutLanguage* texts = &kAboutLanguages[0];
  for (const AboutLanguage& l : kAboutLanguages)
    if (language == l.code) texts = &l;
  auto dialog = std::make_shared<frmGenAbout>();
  std::string caption = "About Pellory";
  dialog->lblVerText.SetCaption("Version");
  if (mTranslator) {
    dialog->lblVerText.SetCaption(mTranslator->Translate("Version"));
    caption = mTranslator->Translate("AboutPLY");
  }
  const std::string version =
      std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." + std::to_string(VersionRevision);
  dialog->ShowAbout(caption, ProductName, texts->description, VersionComments, texts->copyright, version, &fraPLY);
}

}  // namespace qor::pellory
