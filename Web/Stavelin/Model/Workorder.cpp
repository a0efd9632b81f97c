// Workorder: the order's row as it reaches it, its own table or the copy of its source row (the
// columns by slot and by name, the reads, the writes, and the table made from the copy). The
// properties are in WorkorderFields.cpp, the build from a row in WorkorderLoad.cpp, the route
// entity and the jeopardy in WorkorderRoute.cpp.
#include "Web/Stavelin/Model/Workorder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Model/AddedColumnSets.h"
#include "Web/Stavelin/Model/Internal/WorkorderParts.h"
#include "Web/Stavelin/Model/ModelText.h"

namespace qor::stavelin {

Workorder::Workorder() = default;

std::shared_ptr<const Workorder::Places> Workorder::PlacesOf(std::shared_ptr<const TableWrapper::Columns> set) {
  static_assert(kSlotCount == kSlots && std::size(kWorkorderSlotNames) == kSlots);
  // The orders of a load share a few sets: their head, and the head with the columns reads
  // added (an order reading a column the host did not send takes the next set).
  return Places::Of<8>(std::move(set), kWorkorderSlotNames);
}

const int32_t* Workorder::SlotPositions() const { return places_->pos.data(); }

Workorder::Col Workorder::At(Slot slot) {
  // Kept coordinates are written before their columns are reached (which may make the table).
  if (coordsKept_ && (slot == sCoordX || slot == sCoordY)) WriteCoords();
  if (!copied_) return {-1, kWorkorderSlotNames[slot]};
  const int32_t pos = places_->pos[slot];
  return {pos >= 0 ? pos : CopyColumn(kWorkorderSlotNames[slot]), kWorkorderSlotNames[slot]};
}

std::string_view Workorder::View(Col column) {
  if (column.pos >= 0) return CopyField(static_cast<size_t>(column.pos));
  std::string& viewed = Seldom().viewed;
  viewed = row_->Field(Variant(column.name));
  return viewed;
}

std::string_view Workorder::Held(Col column, std::string& held) {
  if (column.pos >= 0) return CopyField(static_cast<size_t>(column.pos));
  held = row_->Field(Variant(column.name));
  return held;
}

std::string Workorder::Text(Col column) {
  if (column.pos >= 0) return std::string(CopyField(static_cast<size_t>(column.pos)));
  return row_->Field(Variant(column.name));
}

int32_t Workorder::Whole(Col column) {
  return Read(column, [](std::string_view text) { return ModelText::StrictLong(text); });
}

double Workorder::Number(Col column) {
  return Read(column, [](std::string_view text) { return Val(text); });
}

void Workorder::Write(Col column, std::string_view value) {
  if (column.pos >= 0 && CopyWrite(static_cast<size_t>(column.pos), value)) return;
  row_->SetField(Variant(column.name), std::string(value));
}

bool Workorder::TakeCopy(const std::shared_ptr<QorWebRow>& row) {
  if (!QorWebRowCopy::CanFollow(*row)) return false;
  // The places first: making them can fail, and an order marked copied must have them.
  places_ = PlacesOf(row->ColumnSet());
  copy_.Take(*row);
  coordsKept_ = false;
  copied_ = true;
  table_.reset();
  row_.reset();
  return true;
}

void Workorder::DropCopy() const {
  coordsKept_ = false;
  copied_ = false;
  places_.reset();
  copy_.Drop();
}

int32_t Workorder::CopyColumn(const char* name) {
  // The position a name was found at in a column set (which never changes) is taken again
  // from the set's finds without a search. A name the set lacks is kept with the set that adds
  // it (the orders of a load read the same missing columns one after another).
  if (const SetFinds::Found* found = places_->finds.Find(name)) {
    // Read before the order leaves the set, which may be its last holder.
    const int32_t pos = found->pos;
    if (found->added) {
      places_ = found->added;
      copy_.TakeColumns(places_->set);
    }
    return pos;
  }
  // Held here while the finds are made (the order may leave the set).
  const std::shared_ptr<const Places> at = places_;
  SetFinds& finds = at->finds;
  const size_t count = copy_.ColumnCount();
  // The set this name was added to before, for a set of the same names (an earlier load's).
  const std::shared_ptr<const TableWrapper::Columns> from = copy_.Columns();
  if (from) {
    if (std::shared_ptr<const Places> added = AddedColumnSets<Places>::Find(*from, name)) {
      const auto pos = static_cast<int32_t>(count);
      finds.Keep({name, pos, added});
      places_ = std::move(added);
      copy_.TakeColumns(places_->set);
      return pos;
    }
  }
  const int32_t pos = copy_.Column(name);
  if (pos < 0) {
    MakeTable();
    return -1;
  }
  if (copy_.ColumnCount() == count) {
    finds.Keep({name, pos, nullptr});
    return pos;
  }
  std::shared_ptr<const Places> places = PlacesOf(copy_.Columns());
  if (from) AddedColumnSets<Places>::Keep(*from, name, places);
  finds.Keep({name, pos, places});
  places_ = std::move(places);
  return pos;
}

uint8_t Workorder::KeptFrom(size_t pos) const {
  // The slots' places are those the kept values come from.
  const int32_t* at = SlotPositions();
  const auto p = static_cast<int32_t>(pos);
  uint8_t bits = 0;
  if (p == at[sJobStatus] || p == at[sSubStatus] || p == at[sActStart]) bits |= kKeptStatus;
  if (p == at[sLatitude]) bits |= kKeptLatitude | kPlainLatitude;
  if (p == at[sLongitude]) bits |= kKeptLongitude | kPlainLongitude;
  if (p == at[sEstStart] || p == at[sEstDuration]) bits |= kKeptEstimates;
  if (p == at[sActTravel] || p == at[sEstTravel] || p == at[sSubStatus]) bits |= kKeptTravel;
  if (p == at[sScheduleDate]) bits |= kKeptDate;
  return bits;
}

bool Workorder::CopyWrite(size_t pos, std::string_view value) {
  if (copy_.Write(pos, value, copy_.Kept() ? KeptFrom(pos) : 0)) return true;
  MakeTable();
  return false;
}

void Workorder::MakeTable() const {
  if (!copied_) return;
  WriteCoords();  // which may make the table itself
  if (!copied_) return;
  table_ = copy_.MakeTable("WorkOrder");
  row_ = table_->Row(1);
  DropCopy();
}

bool Workorder::WriteQuietly(Col column, std::string_view value) {
  // The route columns mostly hold what is written back already (the window, the position);
  // the row is then left as it is rather than encoded again.
  return TryStep([&] {
    if (View(column) != value) Write(column, value);
  });
}

bool Workorder::WriteWholeQuietly(Col column, int64_t value) {
  char text[ModelText::kWholeNumberSize];
  return WriteQuietly(column, ModelText::WholeNumber(value, text));
}

void Workorder::WriteNumberQuietly(Col column, double value, bool readFromColumn) {
  TryStep([&] {
    char buffer[ModelText::kInvariantNumberSize];
    const std::string_view text = ModelText::InvariantNumberOver(View(column), value, readFromColumn, buffer);
    if (!text.empty()) Write(column, text);
  });
}

double Workorder::KeptNumber(uint8_t bit, uint8_t plainBit, double& kept, Slot column) {
  if (copy_.Kept(bit)) return kept;
  bool plain = false;
  kept = Read(At(column), [&](std::string_view text) { return ModelText::ReadNumber(text, plain); });
  if (copied_) copy_.Keep(plain ? bit | plainBit : bit);
  return kept;
}

std::string_view Workorder::PlainNumberText(uint8_t plainBit, Slot column) {
  // Only the copy keeps a number with its plain bit, and a write to the field forgets both.
  if (!copied_ || !copy_.Kept(plainBit)) return {};
  const int32_t pos = places_->pos[column];
  return pos >= 0 ? CopyField(static_cast<size_t>(pos)) : std::string_view();
}

void Workorder::WriteCoords() const {
  if (!coordsKept_) return;
  coordsKept_ = false;
  // Both columns are in the copy (SetCoords kept them only then), and columns added since
  // come after them. The numbers' texts are always plain; a copy out of room makes the order
  // its table: that write and the next go to the table. No kept value comes from the
  // coordinates.
  const int32_t at[] = {SlotPositions()[sCoordY], SlotPositions()[sCoordX]};
  const auto put = [this](int32_t pos, const char* column, std::string_view value) {
    if (copied_ && copy_.Write(static_cast<size_t>(pos), value)) return;
    MakeTable();
    row_->SetField(Variant(column), std::string(value));
  };
  char text[ModelText::kInvariantNumberSize];
  put(at[0], "CoordY", ModelText::InvariantNumber(coordY_, text));
  put(at[1], "CoordX", ModelText::InvariantNumber(coordX_, text));
}

void Workorder::WriteNumber(Col column, double value) {
  char text[ModelText::kInvariantNumberSize];
  Write(column, ModelText::InvariantNumber(value, text));
}

}  // namespace qor::stavelin
