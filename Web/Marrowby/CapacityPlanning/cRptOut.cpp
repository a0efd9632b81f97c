/*
 * Filters gathered slot records by the chosen codes and files the matching rows in nested
 * dictionaries for the report. Both public entry points go to one shared method, and a flag
 * decides whether area or unit forms the upper level. That method measures the descriptions, walks
 * the records while the Status handler may cancel, and sorts the dates at the end. Results leave
 * through the reference parameters and through the width and maximum members, which the caller
 * reads after the call.
 */
#include "Web/Marrowby/CapacityPlanning/cRptOut.h"

#include <algorithm>

#include "Framework/QorUtility/QorSort.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"

namespace qor::marrowby {
namespace {

// The index of the first exact match, or -1.
int Position(const std::vector<std::string>& List, const std::string& Text) {
  const auto at = std::find(List.begin(), List.end(), Text);
  return at == List.end() ? -1 : static_cast<int>(at - List.begin());
}

// An index past the end gives a shared empty string, so a description list shorter than its code
// list yields blank descriptions instead of a bad read. The reference is valid only as long as
// List.
const std::string& At(const std::vector<std::string>& List, size_t I) {
  static const std::string kNone;
  return I < List.size() ? List[I] : kNone;
}

// Fetches the dictionary one level down and creates it on first use. The child is held by
// reference, so the new pointer is stored in the parent itself and the next row with the same key
// finds it.
template <class Dict>
auto& Below(Dict& Parent, const std::string& Key) {
  auto& child = Parent.Item(Key);
  if (!child) child = std::make_shared<typename std::decay_t<decltype(child)>::element_type>();
  return *child;
}

}  // namespace

std::string cRptOut::GroupByQAReport(int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                                     const std::string& TSDescs, const std::string&, const std::string& QADescs,
                                     const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                                     const std::string& QGDescs, std::vector<std::string>& Dates, ReportData& Data,
                                     int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font) {
  // True puts area above unit. The area codes are not handed on, so no row is dropped here because
  // of its area.
  return Group(true, ReportBy, Details, TSCodes, TSDescs, QADescs, BUCodes, BUDescs, QGCodes, QGDescs, Dates, Data,
               Rows, Dc, Font);
}

std::string cRptOut::GroupByBUReport(int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                                     const std::string& TSDescs, const std::string&, const std::string& QADescs,
                                     const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                                     const std::string& QGDescs, std::vector<std::string>& Dates, ReportData& Data,
                                     int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font) {
  return Group(false, ReportBy, Details, TSCodes, TSDescs, QADescs, BUCodes, BUDescs, QGCodes, QGDescs, Dates, Data,
               Rows, Dc, Font);
}

std::string cRptOut::Group(bool ByArea, int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                           const std::string& TSDescs, const std::string& QADescs, const std::string& BUCodes,
                           const std::string& BUDescs, const std::string& QGCodes, const std::string& QGDescs,
                           std::vector<std::string>& Dates, ReportData& Data, int32_t& Rows, gfx::DeviceContext* Dc,
                           const gfx::Font* Font) {
  // Codes and descriptions are paired by position: the description of code 2 is entry 2 of the
  // other list.
  const auto tsCodes = Split(TSCodes, "|"), tsDescs = Split(TSDescs, "|");
  const auto buCodes = Split(BUCodes, "|"), buDescs = Split(BUDescs, "|");
  const auto qcCodes = Split(QGCodes, "|"), qcDescs = Split(QGDescs, "|");
  const auto qaDescs = Split(QADescs, "|");
  mQADescWidth = GetWidestItem(Dc, Font, qaDescs);
  mBUDescWidth = GetWidestItem(Dc, Font, buDescs);
  mQGDescWidth = GetWidestItem(Dc, Font, qcDescs);
  // Reset for each run, unlike Data and Rows, which continue from what the caller passes in.
  maxPlanMins = 0;
  std::vector<std::string> dates;
  if (Details) {
    for (const auto& [key, slot] : *Details) {
      EventLoop::Current().DoEvents();
      // The handler gets copies, so its changes to these strings do not reach the record.
      std::string phase = "write", area = slot->QA(), spare1, day = slot->QD(), spare2, spare3;
      bool cancel = false;
      Status.Raise(phase, area, spare1, day, spare2, spare3, cancel);
      // This leaves only the record loop; the dates gathered so far are still sorted and returned.
      if (cancel) break;
      const int ts = Position(tsCodes, slot->ts());
      if (ts < 0) continue;
      slot->TSdesc() = At(tsDescs, static_cast<size_t>(ts));
      const auto& infos = ReportBy == 1 ? slot->InfosG() : slot->InfosS();
      if (!infos) continue;
      for (const auto& [unit, codes] : *infos) {
        for (size_t b = 0; b < buCodes.size(); ++b) {
          if (buCodes[b] != unit || !codes) continue;
          for (const auto& [position, row] : *codes) {
            for (size_t c = 0; c < qcCodes.size(); ++c) {
              // Rows without planned minutes are skipped before any level is created, so no empty
              // date or group appears.
              if (qcCodes[c] != row->QC || Val(row->PlanMins) == 0) continue;
              // Must come before the nesting, because the date, area and slot keys below are read
              // from the row.
              CopySlotFields(*slot, *row);
              row->BUdesc() = At(buDescs, b);
              // A date is noted only when its level is first created. Dates is therefore complete
              // only if Data was empty on entry.
              if (!Data.Exists(row->QD())) {
                Data.Add(row->QD(), std::make_shared<ReportOuter>());
                dates.push_back(row->QD());
              }
              ReportOuter& outer = *Data.Item(row->QD());
              ReportInner& inner = Below(outer, ByArea ? row->QA() : row->BU);
              ReportCodes& byCode = Below(inner, ByArea ? row->BU : row->QA());
              ReportRows& bySlot = Below(byCode, row->QC);
              // The first row for a date, area, unit, code and slot wins; a later one is neither
              // counted nor considered for the maximum.
              if (bySlot.Exists(row->ts())) continue;
              row->QCdesc() = At(qcDescs, c);
              row->TSdesc() = slot->TSdesc();
              bySlot.Add(row->ts(), row);
              maxPlanMins = std::max(maxPlanMins, static_cast<float>(Val(row->PlanMins)));
              // Tested before the increment, since overflowing a signed integer is undefined.
              if (Rows == INT32_MAX) Raise(err::Overflow, "cRptOut.Group");
              ++Rows;
            }
          }
        }
      }
    }
  }
  // The dates ascending, as the sorter's text quick sort orders them.
  std::vector<std::string_view> keys(dates.begin(), dates.end());
  Dates.clear();
  // The sorter returns positions, not texts: for b, a it gives 1, 0. The keys are views into the
  // local list, which must stay unchanged until this loop ends.
  for (size_t i : QorSort::QuickSortTextOrder(keys, true)) Dates.push_back(dates[i]);
  return {};
}

void cRptOut::CopySlotFields(const cRptDetails& From, cRptDetails& To) {
  To.QA() = From.QA();
  To.QAdesc() = From.QAdesc();
  To.QD() = From.QD();
  To.ts() = From.ts();
  To.tsStartTime() = From.tsStartTime();
  To.tsEndTime() = From.tsEndTime();
}

int32_t cRptOut::GetWidestItem(gfx::DeviceContext* Dc, const gfx::Font* Font, const std::vector<std::string>& Texts) {
  if (!Dc) return 0;
  int32_t widest = 0;
  try {
    // The previous font is kept and selected again after measuring. Without a font, the one
    // already in the context is used.
    gfx::Font old = Font ? Dc->SelectFont(*Font) : gfx::Font();
    for (const std::string& text : Texts) widest = std::max<int32_t>(widest, Dc->GetTextExtent(text).Width);
    if (Font) Dc->SelectFont(old);
  } catch (const Error& e) {
    // The error stops here, and the caller goes on with the widest text measured before it.
    forms::MsgBox(e.Description(), forms::vbExclamation, "GetWidestItem");
  }
  return widest;
}

}  // namespace qor::marrowby
