// Stavelin: the day's loaders: technicians with their breaks, work orders onto routes and pool.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/ChunkPool.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {


// Where each work order of the board is, by UniqueID: built from the routes when first
// needed in one load and kept in step with the load's own moves, so a load of thousands of
// orders finds an order's routes without walking every route for each row.
class Stavelin::RouteIndex {
 public:
  RouteIndex(std::shared_ptr<FSR> pool, std::shared_ptr<FSRList> techs)
      : pool_(std::move(pool)), techs_(std::move(techs)) {}

  // The routes holding the order: the pool first, then technicians in list order.
  std::span<FSR* const> Holders(const std::string& uniqueID) {
    BuildPool();
    BuildTechs();
    return Find(uniqueID);
  }
  // Whether the route holds the order (the pool's question reads the pool alone).
  bool Holds(FSR* route, const std::string& uniqueID) {
    BuildPool();
    if (route != pool_.get()) BuildTechs();
    const auto h = Find(uniqueID);
    return std::find(h.begin(), h.end(), route) != h.end();
  }
  void Added(FSR* route, const std::string& uniqueID) {
    if (!(route == pool_.get() ? poolBuilt_ : techsBuilt_)) return;
    holders_[uniqueID].Add(route, [this](FSR* a, FSR* b) { return Position(a) < Position(b); });
  }
  void Removed(FSR* route, const std::string& uniqueID) {
    if (Routes* routes = holders_.Find(uniqueID)) routes->Remove(route);
  }

 private:
  // The routes of one order: nearly always one, kept without an allocation of its own.
  class Routes {
   public:
    std::span<FSR* const> View() const {
      return more_.empty() ? std::span<FSR* const>(&one_, one_ ? 1 : 0) : std::span<FSR* const>(more_);
    }
    template <class Before>
    void Add(FSR* route, Before before) {
      if (!one_ && more_.empty()) {
        one_ = route;
        return;
      }
      if (more_.empty()) more_.push_back(one_);
      more_.push_back(route);
      std::stable_sort(more_.begin(), more_.end(), before);
      one_ = more_.front();
    }
    void Remove(FSR* route) {
      if (more_.empty()) {
        if (one_ == route) one_ = nullptr;
        return;
      }
      auto at = std::find(more_.begin(), more_.end(), route);
      if (at != more_.end()) more_.erase(at);
      one_ = more_.empty() ? nullptr : more_.front();
      if (more_.size() == 1) more_.clear();
    }

   private:
    FSR* one_ = nullptr;
    std::vector<FSR*> more_;  // all of them, once there are two or more
  };

  // The orders' routes by UniqueID, open addressing over one array of entries: a load adds
  // thousands of keys and removes none (an order's routes only empty), so no node is made
  // per key.
  class Table {
   public:
    void Reserve(size_t n) {
      entries_.reserve(n);
      if (n * 2 > slots_.size()) Rehash(std::bit_ceil(n * 2));
    }
    Routes* Find(std::string_view key) const { return Find(key, Hash(key)); }
    // The key is hashed once for both the search and the new entry.
    Routes& operator[](const std::string& key) {
      const size_t hash = Hash(key);
      if (Routes* found = Find(key, hash)) return *found;
      if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(64, slots_.size() * 2));
      entries_.emplace_back(key);
      Place(static_cast<uint32_t>(entries_.size()), hash);
      return entries_.back().routes;
    }

   private:
    struct Slot {
      uint32_t entry = 0;  // 1-based; 0 free
      uint32_t hash = 0;   // the key's hash, cut to 32 bits
    };
    struct Entry {
      explicit Entry(const std::string& k) : key(k) {}
      std::string key;
      Routes routes;
    };
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    Routes* Find(std::string_view key, size_t hash) const {
      if (slots_.empty()) return nullptr;
      for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) return nullptr;
        Entry& e = entries_[slot.entry - 1];
        if (slot.hash == static_cast<uint32_t>(hash) && e.key == key) return &e.routes;
      }
    }
    void Place(uint32_t entry, size_t hash) {
      size_t i = hash & mask_;
      while (slots_[i].entry != 0) i = (i + 1) & mask_;
      slots_[i] = Slot{entry, static_cast<uint32_t>(hash)};
    }
    void Rehash(size_t size) {
      slots_.assign(size, Slot{});
      mask_ = size - 1;
      for (size_t i = 0; i < entries_.size(); ++i)
        Place(static_cast<uint32_t>(i + 1), Hash(entries_[i].key));
    }
    mutable std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
  };

  std::span<FSR* const> Find(const std::string& uniqueID) const {
    const Routes* routes = holders_.Find(uniqueID);
    return routes ? routes->View() : std::span<FSR* const>();
  }
  int Position(FSR* route) const {
    if (route == pool_.get()) return -1;
    auto it = positions_.find(route);
    return it == positions_.end() ? INT32_MAX : it->second;
  }
  void Walk(FSR& route) {
    for (RouteEntityRef e = route.First(); e; e = e->RouteNext()) {
      if (e->EntityID() != reWorkOrder) continue;
      // The pool is read first, the technicians after it in list order: appending keeps the order.
      if (auto* wo = dynamic_cast<Workorder*>(e.get())) holders_[wo->UniqueID()].Add(&route, [](FSR*, FSR*) { return false; });
    }
  }
  void BuildPool() {
    if (poolBuilt_) return;
    poolBuilt_ = true;
    if (pool_) Walk(*pool_);
  }
  void BuildTechs() {
    if (techsBuilt_) return;
    techsBuilt_ = true;
    if (!techs_) return;
    holders_.Reserve(static_cast<size_t>(techs_->Count()) * 16 + 64);
    positions_.reserve(static_cast<size_t>(techs_->Count()));
    int at = 0;
    for (const auto& tech : *techs_) positions_[tech.get()] = at++;
    for (const auto& tech : *techs_) Walk(*tech);
  }

  std::shared_ptr<FSR> pool_;
  std::shared_ptr<FSRList> techs_;
  bool poolBuilt_ = false;
  bool techsBuilt_ = false;
  Table holders_;
  std::unordered_map<const FSR*, int> positions_;
};

std::shared_ptr<QorWebTable> Stavelin::AnswerTable(const std::string& XML, std::shared_ptr<QorWebTable> read) {
  if (read) return read;
  auto table = std::make_shared<QorWebTable>();
  table->LoadXMLString(XML);
  return table;
}

// --- technician load -------------------------------------------------------------------

bool Stavelin::SetUsers(const std::string& XML, std::shared_ptr<QorWebTable> read) {
  bool result = false;
  bool added = false;
  try {
    if (!mFSRList) {
      mFSRList = std::make_shared<FSRList>();
      ConnectTechnicianList(*mFSRList);
    }
    auto table = AnswerTable(XML, std::move(read));
    Variant data(table);
    if (CheckError(data, "SetUsers")) return false;
    FMConfiguration& config = Need(Config_);
    for (const auto& row : table->NewEnum()) {
      auto tech = std::make_shared<FSR>();
      tech->InitFSRFromWebData(row, Translator());
      if (mFSRList->Exists(Variant(tech->UniqueID()))) {
        tech = mFSRList->item(tech->UniqueID());
        // The route keeps its entities: they are held here while the technician reads its
        // row again, and linked back in afterwards.
        std::vector<RouteEntityRef> entities;
        for (RouteEntityRef e = tech->First(); e; e = e->RouteNext()) entities.push_back(e);
        RouteEntityRef first = tech->First();
        RouteEntityRef last = tech->Last();
        tech->InitFSRFromWebData(row, Translator());
        tech->SetFirst(first);
        tech->SetLast(last);
        tech->SortInitialize();
        tech->UserStatuses()->Clear();
        mFSRList->UpdateStatuses(*tech);
        mFSRList->UpdateTracks(*tech);
      } else {
        // Nothing is held under the key (asked just above): the removal the load makes first
        // would only fail, which it ignores.
        mFSRList->Add(tech);
        added = true;
        tech->SetTips(config.BreakTips(), config.TechTips(), config.AssignedTips(), mContext);
      }
      SetBreaks(row->Field(Variant("BreakList")), *tech);
      result = true;
    }
  } catch (const Error& e) {
    // Once a technician was added the caller's own handler reports the failure.
    if (added) throw;
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.SetUsers", Translator(), nullptr);
  }
  return result;
}

void Stavelin::SetBreaks(const std::string& BreakList, IRoute& Route) {
  EndQuietlyOnError([&] {
    Optimizer::TakeBreaks(Route);
    if (BreakList.empty()) return;
    // The items and their fields are read as views of the text (no copies); a failure ends
    // the walk, the breaks inserted before it stay.
    ForEachPiece(BreakList, '|', [&](std::string_view item) {
      const FirstPieces<3> fields(item, '~');
      if (fields.count < 3) Raise(err::SubscriptOutOfRange, "Stavelin.SetBreaks");
      auto whole = [](std::string_view text) {
        double v = RoundHalfEven(Val(text));
        if (v > INT32_MAX || v < INT32_MIN) Raise(err::Overflow, "Stavelin.SetBreaks");
        return static_cast<int32_t>(v);
      };
      int32_t duration = whole(fields.piece[1]);
      int32_t variance = whole(fields.piece[2]);
      auto brk = MakePooled<Break>();
      brk->InitBreak(Route.SchedDate(), std::string(fields.piece[0]), variance, duration);
      // The break's planned start is the minute of its start text.
      Route.InsertTime(brk, brk->OrigStart());
    });
  });
}

void Stavelin::InitialBreakCheck() {
  EndQuietlyOnError([&] {
    Optimizer& opt = Need(mOpt);
    for (const auto& tech : Need(mFSRList)) {
      bool flag = false;
      opt.CheckBreaks(*tech, flag);
    }
  });
}

// --- work-order load -------------------------------------------------------------------

bool Stavelin::SetWorkOrders2(const std::string& XML, bool NoPool, const std::string& StatusText,
                              bool UnschedOnly, std::shared_ptr<QorWebTable> read) {
  bool result = false;
  mContext->Trace().Write("Entered SetWorkorders2");
  EndQuietlyOnError([&] {
    if (!mPoolList) mPoolList = std::make_shared<FSR>();
    if (!mFSRList) {
      mFSRList = std::make_shared<FSRList>();
      ConnectTechnicianList(*mFSRList);
    }
    auto table = AnswerTable(XML, std::move(read));
    Variant data(table);
    if (!CheckError(data, "SetWorkOrders")) {
      const int32_t count = table->Count();
      mContext->Trace().Write("SetWorkOrders2: " + std::to_string(count) + " rows");
      // The pool's orders take a copy of an empty table of the answer's name and head. When
      // that name is the work-order model's own ("WorkOrder"), the model's table from the
      // row's head is the same table, and the model makes it only when it is first needed.
      std::shared_ptr<QorWebTable> templ;
      if (count > 0 && table->Name() != "WorkOrder") {
        templ = std::make_shared<QorWebTable>();
        templ->InitializeNew(table->Name(), table->Row(1)->ColumnSet()->HeadLine());
      }
      const bool responses = mWOMResponse && mWOMResponse->Count() > 0;
      auto lookUp = [&](Workorder& wo) {
        bool failed = false;
        std::string message;
        if (responses) {
          auto found = mWOMResponse->Find("Search", wo.WorkOrderID() + "|" + wo.SMSID());
          if (found->Count() > 0) {
            failed = true;
            message = found->Row(1)->Field(Variant("ResponseError"));
          }
        }
        return std::make_pair(failed, message);
      };
      Date workDate;
      const bool workDateRead = Selector_ && TryParseDate(Selector_->WorkDate, workDate);
      RouteIndex index(mPoolList, mFSRList);
      FSR* pool = mPoolList.get();
      std::string lastDateText;
      bool lastDateRead = false, lastDateIsWorkDate = false;
      // The rows of one technician mostly follow each other: the last key's technician is kept
      // (until the host is called with a progress text).
      std::string lastUid;
      std::shared_ptr<FSR> lastTech;
      bool lastUidRead = false;
      int32_t number = 0;
      static const Variant kFsrUserUID("FsrUserUID"), kScheduleDate("ScheduleDate");
      for (const auto& row : table->NewEnum()) {
        ++number;
        const std::string uid = row->Field(kFsrUserUID);
        if (!lastUidRead || uid != lastUid) {
          lastTech = mFSRList->Lookup(uid);
          lastUid = uid;
          lastUidRead = true;
        }
        std::shared_ptr<FSR> tech = lastTech;
        if (tech) {
          // A schedule date that cannot be read sends the order down the pool path.
          const bool dated = TryStep([&] {
            // The rows of one answer mostly share their day: the last text's reading is kept.
            const std::string dateText = row->Field(kScheduleDate);
            if (!lastDateRead || dateText != lastDateText) {
              lastDateText = dateText;
              lastDateRead = true;
              lastDateIsWorkDate = false;
              Date schedDate;
              if (workDateRead && TryParseDate(dateText, schedDate)) lastDateIsWorkDate = schedDate.serial == workDate.serial;
            }
            if (!lastDateIsWorkDate) tech = nullptr;
          });
          if (!dated) {
            lastDateRead = false;
            tech = nullptr;
          }
        }
        if (tech && !UnschedOnly) {
          auto wo = MakePooled<Workorder>();
          wo->InitWorkOrderFromWebData(row);
          auto [failed, message] = lookUp(*wo);
          const std::string key = wo->UniqueID();
          const auto holders = index.Holders(key);
          if (std::find(holders.begin(), holders.end(), tech.get()) != holders.end()) {
            if (auto held = tech->ReplaceWOData(*wo)) wo = held;
          } else {
            if (!holders.empty()) RemoveWOFromRoutes(*wo, key, index);
            tech->InsertTime(wo, wo->StartMin());
            index.Added(tech.get(), key);
          }
          wo->SetError(failed);
          wo->SetErrorMessage(message);
          result = true;
        } else if (!NoPool) {
          auto wo = MakePooled<Workorder>();
          wo->InitWorkOrderFromWebData(row, templ);
          auto [failed, message] = lookUp(*wo);
          const std::string key = wo->UniqueID();
          const std::string status = wo->JOBSTATUS();
          const std::string sub = wo->SubStatus();
          bool qualifies = Need(Selector_).ValidateWO(*wo) && status != "JC" && status != "CP" &&
                           !(status == "XO" && sub == "CF") &&
                           ((wo->FsrUserUID() == 0 && wo->FSRLoginID().empty()) || (status == "AS" && sub == "CF") ||
                            (status == "XO" && sub == "ER"));
          // Only taking the order off the routes changes whether the pool holds it.
          bool inPool = index.Holds(pool, key);
          if (qualifies) {
            if (inPool) {
              if (auto held = mPoolList->ReplaceWOData(*wo)) wo = held;
            }
            if (!UnschedOnly) {
              RemoveWOFromRoutes(*wo, key, index);
              inPool = index.Holds(pool, key);
            }
            if (inPool) {
              mPoolList->Remove(wo);
              index.Removed(pool, key);
            }
            mPoolList->InsertTime(wo, 0);
            mPoolPlaces.Entered(key);
            index.Added(pool, key);
          } else {
            if (!UnschedOnly) {
              RemoveWOFromRoutes(*wo, key, index);
              inPool = index.Holds(pool, key);
            }
            if (inPool && mPoolList->WORemove(key)) index.Removed(pool, key);
          }
          wo->SetError(failed);
          wo->SetErrorMessage(message);
          result = true;
        }
        if (!StatusText.empty() && (number % 100 == 0 || number == count)) {
          Status.Raise(StatusText + " " +
                       (Translator() ? Translator()->Phrase("SV-RefreshAll14", "(%0% of %1%)",
                                                        {Variant(number), Variant(count)})
                                   : "(" + std::to_string(number) + " of " + std::to_string(count) + ")"));
          lastUidRead = false;
        }
      }
    }
    // Work orders lie over breaks.
    for (const auto& tech : *mFSRList) Optimizer::BreaksToFront(*tech);
  });
  mContext->Trace().Write("Leaving SetWorkorders2");
  return result;
}

void Stavelin::RemoveWOFromRoutes(Workorder& Order) {
  // A dispatcher's change: an order that leaves the pool now may be put back where it stood.
  TryStep([&] {
    const std::string key = Order.UniqueID();
    if (mPoolList && mPoolList->WOExists(key)) mPoolPlaces.Leaving(key);
  });
  RouteIndex index(mPoolList, mFSRList);
  RemoveWOFromRoutes(Order, index);
}

void Stavelin::RemoveWOFromRoutes(Workorder& Order, RouteIndex& Index) {
  std::string key;
  if (!TryStep([&] { key = Order.UniqueID(); })) return;
  RemoveWOFromRoutes(Order, key, Index);
}

void Stavelin::RemoveWOFromRoutes(Workorder& Order, const std::string& key, RouteIndex& Index) {
  // On no route: nothing to take off (the usual case of a first load).
  if (Index.Holders(key).empty()) return;
  // Each step ignores its own failure and the next one runs; the first that takes the order
  // off ends the removal.
  bool removed = false;
  TryStep([&] {
    if (mPoolList && Index.Holds(mPoolList.get(), key) && mPoolList->WORemove(key)) {
      Index.Removed(mPoolList.get(), key);
      removed = true;
    }
  });
  if (removed || !mFSRList) return;
  TryStep([&] {
    const std::string uid = std::to_string(Order.FsrUserUID());
    if (mFSRList->Exists(Variant(uid))) {
      auto tech = mFSRList->item(uid);
      if (Index.Holds(tech.get(), key) && tech->WORemove(key)) {
        Index.Removed(tech.get(), key);
        removed = true;
      }
    }
  });
  if (removed) return;
  TryStep([&] {
    const auto holders = Index.Holders(key);
    for (FSR* route : std::vector<FSR*>(holders.begin(), holders.end())) {
      if (route == mPoolList.get()) continue;
      if (route->WORemove(key)) {
        Index.Removed(route, key);
        return;
      }
    }
  });
}

}  // namespace qor::stavelin
