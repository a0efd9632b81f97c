#pragma once
// Shared by the list view's tests: a form with a report-view list of three columns (the last
// hidden) and the keys of a list's items in their order.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Runtime/Strings.h"

namespace qor::forms::test {

class frmListView : public Form {
 public:
  frmListView() : Form("frmListView") {
    SetClientSize(6000, 4000);
    lvMail.Move(0, 0, 5000, 3000);
    lvMail.SetView(lvwReport);
    lvMail.ColumnHeaders().Add(0, "From", "From", 1500);
    lvMail.ColumnHeaders().Add(0, "Subject", "Subject", 2000);
    lvMail.ColumnHeaders().Add(0, "Hidden", "Hidden", 0);
  }
  // Adds items "text|sub1|sub2" under keys k1, k2, ...
  void Fill(const std::vector<std::string>& rows) {
    for (const auto& row : rows) {
      const auto parts = Split(row, "|");
      auto item = lvMail.ListItems().Add(0, "k" + std::to_string(lvMail.ListItems().Count() + 1), parts[0]);
      for (size_t i = 1; i < parts.size(); ++i) item->SetSubItems(static_cast<int>(i), parts[i]);
    }
  }
  ListView lvMail{*this, "lvMail"};
};

class ListViewTest : public ControlsTest {};

inline std::vector<std::string> Keys(const ListView& l) {
  std::vector<std::string> out;
  for (const auto& item : l.ListItems()) out.push_back(item->Key());
  return out;
}

// The places of texts in the order a stable sort of them (as text, ignoring case) in the given
// order leaves them.
inline std::vector<size_t> StableTextOrder(const std::vector<std::string>& texts, int order) {
  std::vector<size_t> places(texts.size());
  for (size_t i = 0; i < places.size(); ++i) places[i] = i;
  std::stable_sort(places.begin(), places.end(), [&](size_t a, size_t b) {
    const int compared = StrComp(texts[a], texts[b], vbTextCompare);
    return order == lvwAscending ? compared < 0 : compared > 0;
  });
  return places;
}

}  // namespace qor::forms::test
