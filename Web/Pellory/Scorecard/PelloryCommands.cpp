// Pellory: the drill-down requests (a double-click or Enter on a grid cell, a click on the
// technician count raise GetDetails with what to list), the toolbar's commands, saving the
// grid on screen as comma-separated text, printing it on PDF pages, and the About box.
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Gfx/Printer.h"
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
    // A file that cannot be written is reported; the grid and the folder stay as they were.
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
    // A grid wider than the page prints with its columns narrowed in proportion, so that no
    // figure is cut off; the screen keeps its widths.
    constexpr int kMargin = 1200;
    const int page = cmdlg.Orientation() == forms::cdlLandscape ? kLetterLong : kLetterShort;
    std::vector<int> widths;
    int total = 0;
    for (int c = 0; c < grid.ColCount(); ++c) total += grid.ColumnWidth(c);
    const double fit = total > page - 2 * kMargin ? static_cast<double>(page - 2 * kMargin) / total : 1.0;
    const bool drawing = grid.DrawingOn();
    if (fit < 1.0) {
      grid.SetDrawingOn(false);
      for (int c = 0; c < grid.ColCount(); ++c) {
        widths.push_back(grid.ColumnWidth(c));
        grid.SetColumnWidth(c, static_cast<int>(grid.ColumnWidth(c) * fit));
      }
    }
    auto restore = [&] {
      for (size_t c = 0; c < widths.size(); ++c) grid.SetColumnWidth(static_cast<int>(c), widths[c]);
      grid.SetDrawingOn(drawing);
    };
    try {
      grid.PrintContents(printer, docName, false, cmdlg.Orientation(), kMargin, kMargin, kMargin, kMargin);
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
