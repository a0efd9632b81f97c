// Drag and drop of the boards: work orders from the chart and the pool list, a technician
// from the technician list; drag over and drop on the chart and the list. The data names the
// dragged objects ("FMWorkOrder": a web-data table of the orders, "FMFsr": the technician's
// web data, UTF-16 bytes); a drop takes only data that a drag of this program made and uses
// the model's own objects of the identifiers it names, never copies made from the text. The
// host decides what a drop does, through the board's events.

#include <algorithm>
#include <cmath>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {
namespace {

// Text as the formats carry it: UTF-16 little-endian bytes.
Variant Utf16Bytes(const std::string& text) {
  return Variant(VariantArray::OfBytes(utf8::ToUtf16LE(text)));
}

int Format(const char* name) { return forms::Clipboard::RegisterFormat(name); }

}  // namespace

void GantScheds::WireDrag() {
  SetOLEDropMode(forms::vbOLEDropManual);
  grFSR.SetOLEDragMode(forms::vbOLEDragAutomatic);
  grFSR.SetOLEDropMode(forms::vbOLEDropManual);
  OLEStartDrag.Connect([this](forms::DataObject& data, int32_t& allowed) { ChartStartDrag(data, allowed); });
  OLEDragOver.Connect([this](forms::DataObject& data, int32_t& effect, int button, int, float x, float y, int) {
    try {
      ChartDragOver(data, effect, button, x, y);
    } catch (const Error& e) {
      frmError::ReportError(e.Number(), e.Description(), "GantSched.picSched.OLEDragOver", xlat_, this);
    }
  });
  OLEDragDrop.Connect([this](forms::DataObject& data, int32_t&, int, int, float x, float y) { ChartDragDrop(data, x, y); });
  OLEGiveFeedback.Connect([this](int32_t& effect, bool&) { Feedback(effect); });
  OLECompleteDrag.Connect([this](int32_t& effect) { CompleteDrag(effect, false); });
  grFSR.OLEStartDrag.Connect([this](forms::DataObject& data, int32_t& allowed) { ListStartDrag(data, allowed); });
  grFSR.OLEDragOver.Connect([this](forms::DataObject& data, int32_t& effect, int button, int, float, float y, int) {
    ListDragOver(data, effect, button, y);
  });
  grFSR.OLEDragDrop.Connect([this](forms::DataObject& data, int32_t&, int, int, float, float y) {
    try {
      ListDragDrop(data, y);
    } catch (const Error& e) {
      frmError::ReportError(e.Number(), e.Description(), "GantSched.grFSR.OLEDragDrop", xlat_, this);
    }
  });
  grFSR.OLEGiveFeedback.Connect([this](int32_t& effect, bool&) { Feedback(effect); });
  grFSR.OLECompleteDrag.Connect([this](int32_t& effect) { CompleteDrag(effect, true); });
}

std::shared_ptr<Workorder> GantScheds::ModelOrder(const std::string& uniqueID) const {
  if (pool_)
    if (auto wo = pool_->WORetrieve(uniqueID, "", "")) return wo;
  if (fsrList_)
    for (const auto& fsr : *fsrList_)
      if (auto wo = fsr->WORetrieve(uniqueID, "", "")) return wo;
  return nullptr;
}

std::shared_ptr<WorkOrders> GantScheds::DraggedWOs(forms::DataObject& data) const {
  auto orders = std::make_shared<WorkOrders>();
  if (!data.Own()) return orders;  // data from elsewhere is never taken
  const auto* source = dynamic_cast<const GantScheds*>(data.Source());
  if (!source && data.Source()) source = dynamic_cast<const GantScheds*>(data.Source()->Container());
  const auto copies = WOsFromDragData(data);
  for (const auto& copy : *copies) {
    auto wo = ModelOrder(copy->UniqueID());
    if (!wo && source) wo = source->ModelOrder(copy->UniqueID());
    if (wo && !orders->Exists(wo->UniqueID())) orders->Add(wo);
  }
  return orders;
}

std::shared_ptr<FSR> GantScheds::DraggedFSR(forms::DataObject& data) const {
  const int format = Format(kFsrFormat);
  if (!data.Own() || !data.GetFormat(format)) return nullptr;
  try {
    std::string text = DragText(data.GetData(format));
    static constexpr std::string_view kEnd = "</WebData>";
    const size_t end = text.find(kEnd);
    if (end == std::string::npos) return nullptr;
    auto web = std::make_shared<QorWebData>();
    web->LoadXMLString(text.substr(0, end + kEnd.size()));
    auto copy = std::make_shared<FSR>();
    copy->InitFSRFromWebData(web, xlat_);
    const auto* source = data.Source() ? dynamic_cast<const GantScheds*>(data.Source()->Container()) : nullptr;
    if (fsrList_)
      if (auto fsr = fsrList_->Lookup(copy->UniqueID())) return fsr;
    if (source && source->fsrList_) return source->fsrList_->Lookup(copy->UniqueID());
  } catch (const Error&) {
    // Text that does not read names no technician.
  }
  return nullptr;
}

void GantScheds::ChartStartDrag(forms::DataObject& data, int32_t& allowed) {
  try {
    if (!CanAssign()) {
      allowed = forms::vbDropEffectNone;
      return;
    }
    float gx = 1, gy = static_cast<float>(std::lround(static_cast<float>(fsrHeight_ - 4)) / 2);
    RouteEntityRef entity;
    if (techBoard_) {
      const GanttGeometry g = Geometry();
      const GanttGeometry::Hit hit = g.At(static_cast<int>(downX_ / forms::kTwipsPerPixel), static_cast<int>(downY_ / forms::kTwipsPerPixel));
      if (fsrDisplay_ != 2) entity = hit.Entity;
      if (entity) {
        const gfx::Rect box = g.BarBox(hit.Row, *entity);
        gx = downX_ - static_cast<float>(box.Left) * forms::kTwipsPerPixel;
        gy = downY_ - static_cast<float>(box.Top) * forms::kTwipsPerPixel;
      }
    } else {
      entity = PoolEntityAtY(downY_);
    }
    if (auto order = std::dynamic_pointer_cast<Workorder>(entity); order && entity->EntityID() == reWorkOrder) {
      if (!selectedWOs_->Exists(order->UniqueID())) selectedWOs_ = std::make_shared<WorkOrders>();
      if (!selectedWOs_->Exists(order->UniqueID())) selectedWOs_->Add(order);
      if (!techBoard_) MarkPoolSelection();
      RedrawAll();
    }
    grabX_ = gx;
    grabY_ = gy;
    if (selectedWOs_->Count() == 0) return;
    std::shared_ptr<QorWebTable> table;
    for (const auto& wo : *selectedWOs_) {
      if (wo->Submitted()) continue;
      auto one = wo->ExportWorkOrder();
      if (!table) table = one;
      else table->AddRow(Variant(one->Row(1)));
    }
    if (!table) {
      allowed = forms::vbDropEffectNone;
      return;
    }
    data.SetData(Utf16Bytes(table->XML()), Format(kWorkOrderFormat));
    allowed = forms::vbDropEffectMove;
    dragImage_.Initialize(20, twipsPerMinute_);
    dragImage_.Load(selectedWOs_, gx, gy);
    draggingWOs_ = true;
    WODragStart.Raise(selectedWOs_);
  } catch (const Error&) {
    // The drag goes on with the effects set so far.
  }
}

bool GantScheds::AdjustDurations(const std::shared_ptr<FSR>& fsr, const std::shared_ptr<WorkOrders>& orders) {
  if (!adjustDuration_) return false;
  bool changed = false;
  for (const auto& wo : *orders) {
    const int32_t before = wo->Duration();
    wo->SetEstJobDuration(fsr->RecalculateJobDuration(*wo));
    changed = changed || wo->Duration() != before;
  }
  return changed;
}

void GantScheds::ChartDragOver(forms::DataObject& data, int32_t& effect, int button, float x, float y) {
  if (!(button & forms::vbLeftButton) || !data.Own()) {
    effect = forms::vbDropEffectNone;  // data from elsewhere is refused
    return;
  }
  if (!data.GetFormat(Format(kWorkOrderFormat))) {
    effect = forms::vbDropEffectNone;
    if (auto fsr = DraggedFSR(data)) {
      dragImage_.Load(fsr, grabX_, grabY_, fsrList_ ? fsrList_->DisplayName(*fsr) : std::string(), {});
      dragImage_.Hide();  // the chart never takes a technician
    }
    return;
  }
  auto orders = DraggedWOs(data);
  if (orders->Count() == 0) return;
  const float chartX = x - static_cast<float>(Geometry().ChartLeft()) * forms::kTwipsPerPixel;
  if (techBoard_) {
    auto fsr = FSRAtY(y);
    if (!fsr) {
      dragImage_.Hide();
      effect = forms::vbDropEffectNone;
      return;
    }
    // The image shows the durations this technician would take: copies are adjusted, never
    // the model's orders.
    auto shown = orders;
    bool changed = false;
    if (adjustDuration_) {
      shown = WOsFromDragData(data);
      changed = AdjustDurations(fsr, shown);
    }
    int16_t minute = DropMinute(dragImage_.RelativeX(chartX));
    RouteEntityRef entity = EntityAtPoint(x, y);
    bool accept = true;
    WODragOver.Raise(orders, fsr, minute, accept, entity);
    if (accept) {
      dragImage_.Start(shown, changed);
      dragImage_.Update();
    } else {
      effect = forms::vbDropEffectNone;
      dragImage_.Hide();
    }
    return;
  }
  bool accept = true;
  PoolDragOver.Raise(orders, accept);
  if (!accept) {
    effect = forms::vbDropEffectNone;
    dragImage_.Hide();
  } else if (CanUnassign()) {
    dragImage_.Start(orders, false);
    dragImage_.Update();
    effect = forms::vbDropEffectMove;
  } else {
    effect = forms::vbDropEffectNone;
  }
}

void GantScheds::ChartDragDrop(forms::DataObject& data, float x, float y) {
  try {
    selectedWOs_ = std::make_shared<WorkOrders>();
    auto orders = DraggedWOs(data);
    if (orders->Count() == 0) {
      dragImage_.Unload();
      return;
    }
    dragImage_.Load(orders, 1, static_cast<float>((fsrHeight_ - 4) / 2));
    if (!techBoard_) {
      if (CanUnassign()) PoolDragDrop.Raise(orders);
    } else if (auto fsr = FSRAtY(y); fsr && CanAssign()) {
      const bool byJeopardy = fsrList_ && fsrList_->ByJeopardy();
      const int32_t before =
          byJeopardy ? fsr->GetRouteJeopardy(static_cast<int16_t>(currentMinute_), jeopardyThreshold_, complianceType_) : 0;
      int16_t minute = DropMinute(dragImage_.RelativeX(x - static_cast<float>(Geometry().ChartLeft()) * forms::kTwipsPerPixel));
      dragImage_.Unload();
      SaveState();
      WODragDrop.Raise(orders, fsr, minute);
      if (byJeopardy && fsrList_->ByJeopardy() &&
          fsr->GetRouteJeopardy(static_cast<int16_t>(currentMinute_), jeopardyThreshold_, complianceType_) != before)
        ForceFSRSort.Raise();
    }
    dragImage_.Unload();
  } catch (const Error&) {
    // A failed drop leaves the image to the source's completion.
  }
}

void GantScheds::Feedback(int32_t effect) {
  if (effect != forms::vbDropEffectNone) dragImage_.Update();
  else dragImage_.Hide();
}

void GantScheds::CompleteDrag(int32_t effect, bool fromList) {
  draggingWOs_ = false;
  dragImage_.Unload();
  if (!fromList || !techBoard_) WODragComplete.Raise(selectedWOs_, effect != forms::vbDropEffectNone);
  selectedWOs_ = std::make_shared<WorkOrders>();
  grabX_ = grabY_ = -1;
  RedrawAll();
}

void GantScheds::ListStartDrag(forms::DataObject& data, int32_t& allowed) {
  try {
    if (!CanAssign()) {
      allowed = forms::vbDropEffectNone;
      return;
    }
    dragImage_.Initialize(20, twipsPerMinute_);
    const float half = static_cast<float>(std::lround(static_cast<float>(fsrHeight_ - 4)) / 2);
    if (!techBoard_) {
      RouteEntityRef entity;
      for (int r = grFSR.RowFirstDisplayed(); r >= 1 && r <= grFSR.RowLastDisplayed() && !entity; ++r)
        if (grFSR.CellSelected(r, 1)) entity = grFSR.RowTag(r).AsObjectOf<IRouteEntity>();
      grabX_ = 1;
      grabY_ = half;
      auto order = std::dynamic_pointer_cast<Workorder>(entity);
      if (!order || entity->EntityID() != reWorkOrder) return;
      data.SetData(Utf16Bytes(order->ExportWorkOrder()->XML()), Format(kWorkOrderFormat));
      allowed = forms::vbDropEffectMove;
      auto one = std::make_shared<WorkOrders>();
      one->Add(order);
      dragImage_.Load(one, 1, half);
      draggingWOs_ = true;
      WODragStart.Raise(one);
      return;
    }
    auto fsr = FSRAtY(ListToBoardY(listDownY_));
    if (!fsr) {
      grabX_ = grabY_ = 0;
      return;
    }
    data.SetData(Utf16Bytes(fsr->ExportFSR(false)->XML()), Format(kFsrFormat));
    allowed = forms::vbDropEffectMove;
    grabX_ = listDownX_;
    grabY_ = half;
    const int image = RouteJeopardyImage(fsr) + 1;
    gfx::Picture icon;
    if (image >= 1 && image <= ilIcons5.ListImages().Count()) icon = ilIcons5.ListImages().Item(image)->Picture();
    dragImage_.Load(fsr, grabX_, grabY_, fsrList_ ? fsrList_->DisplayName(*fsr) : std::string(), icon);
    draggingWOs_ = true;
    FSRDragStart.Raise(fsr);
  } catch (const Error&) {
    // The drag goes on with what was set.
  }
}

void GantScheds::ListDragOver(forms::DataObject& data, int32_t& effect, int button, float y) {
  if (!(button & forms::vbLeftButton) || !data.Own()) {
    effect = forms::vbDropEffectNone;
    return;
  }
  const float boardY = ListToBoardY(y);
  if (techBoard_) {
    auto dragged = DraggedFSR(data);
    auto target = dragged ? FSRAtY(boardY) : nullptr;
    bool allowed = target != nullptr;
    if (allowed) FSRDragOver.Raise(dragged, target, allowed);
    if (allowed) {
      dragImage_.Update();
    } else {
      effect = forms::vbDropEffectNone;
      dragImage_.Hide();
    }
    return;
  }
  if (!CanUnassign()) {
    effect = forms::vbDropEffectNone;
    return;
  }
  auto orders = DraggedWOs(data);
  if (orders->Count() == 0) return;
  bool allowed = true;
  PoolDragOver.Raise(orders, allowed);
  if (allowed) {
    dragImage_.Start(orders, false);
    dragImage_.Update();
    effect = forms::vbDropEffectMove;
  } else {
    effect = forms::vbDropEffectNone;
    dragImage_.Hide();
  }
}

void GantScheds::ListDragDrop(forms::DataObject& data, float y) {
  if (techBoard_) {
    auto dragged = DraggedFSR(data);
    auto target = dragged ? FSRAtY(ListToBoardY(y)) : nullptr;
    if (target && CanAssign()) FSRDragDrop.Raise(dragged, target);
    dragImage_.Unload();
    return;
  }
  selectedWOs_ = std::make_shared<WorkOrders>();
  auto orders = DraggedWOs(data);
  if (orders->Count() > 0 && CanUnassign()) PoolDragDrop.Raise(orders);
}

}  // namespace qor::stavelin
