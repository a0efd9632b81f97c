#pragma once
// A floor for the model's benchmarks: the least that any build of routes from a web-data
// answer does once the answer is loaded. Every row of a table is split into one shared copy
// (FieldCodec::PlainFieldEnds, the web data's own scan), and each order becomes a plain record
// of what a route is built from (its technician, status, date, window, duration, start and
// position) with no allocation of its own; each technician's records are put in start order,
// the late ones counted and the technicians sorted by that count. A technicians' table read
// with AddTechnicians makes a record of each technician too (shift, position and the breaks
// of its break list), the route's head, as a board keeps its technicians with their breaks.
//
// The model does all of this and much more (a row object, a one-row table's copy and a route
// entity per order, technicians with statuses, tracks, depots and breaks, write-backs, five
// name sorts), so its time over the bare load cannot come below this loop's.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/DateTime.h"

namespace bench {

class PlainOrderLoop {
 public:
  // Splits every row of a table into the copy; answers the number of rows.
  size_t AddRows(qor::QorWebTable& table) {
    const size_t first = rows_.size();
    table.Wrapper()->RowNodes().VisitTexts([&](size_t, std::string_view text) {
      const size_t from = text_.size();
      text_.append(text);
      if (ends_.size() < used_ + text.size() + 1) ends_.resize(std::max(2 * ends_.size(), used_ + text.size() + 1));
      bool cr = false;
      const size_t count = qor::FieldCodec::PlainFieldEnds(text, ends_.data() + used_, cr);
      rows_.push_back({from, used_, count});
      used_ += count;
    });
    return rows_.size() - first;
  }

  // Splits a table of technicians and makes a record of each with its breaks ("start~duration~
  // variance" items of BreakList, split at "|"); Finish starts each technician's route with it.
  // Answers the index of its first row (for EachRow).
  size_t AddTechnicians(qor::QorWebTable& table) {
    const auto& columns = *table.Wrapper()->ColumnSet();
    const int32_t at[] = {columns.Find("UserUID"),   columns.Find("LoginID"),           columns.Find("LastLatitude"),
                          columns.Find("LastLongitude"), columns.Find("ShiftStartDateTime"),
                          columns.Find("ShiftStopDateTime"), columns.Find("BreakList")};
    const size_t first = rows_.size();
    AddRows(table);
    technicians_.reserve(technicians_.size() + rows_.size() - first);
    for (size_t r = first; r < rows_.size(); ++r) {
      const auto field = [&](int32_t column) { return Field(rows_[r], column); };
      Technician tech;
      tech.uid = field(at[0]);
      tech.login = field(at[1]);
      const std::string_view latitude = field(at[2]), longitude = field(at[3]);
      std::from_chars(latitude.data(), latitude.data() + latitude.size(), tech.latitude);
      std::from_chars(longitude.data(), longitude.data() + longitude.size(), tech.longitude);
      tech.shiftStart = Whole(field(at[4]));
      tech.shiftStop = Whole(field(at[5]));
      tech.firstBreak = breaks_.size();
      std::string_view list = field(at[6]);
      while (!list.empty()) {
        const size_t bar = list.find('|');
        std::string_view item = list.substr(0, bar);
        list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
        Break b;
        const size_t t1 = item.find('~'), t2 = t1 == std::string_view::npos ? t1 : item.find('~', t1 + 1);
        if (t2 == std::string_view::npos) continue;
        const std::string_view start = item.substr(0, t1);
        const size_t colon = start.find(':');
        b.start = colon == std::string_view::npos ? Whole(start)
                                                  : Whole(start.substr(0, colon)) * 60 + Whole(start.substr(colon + 1));
        b.duration = Whole(item.substr(t1 + 1, t2 - t1 - 1));
        b.variance = Whole(item.substr(t2 + 1));
        breaks_.push_back(b);
      }
      tech.breaks = breaks_.size() - tech.firstBreak;
      technicians_.push_back(tech);
    }
    return first;
  }

  // Splits a table of orders and makes a record of each, filed under its technician; answers
  // the index of its first row (for EachRow).
  size_t AddOrders(qor::QorWebTable& table) {
    const auto& columns = *table.Wrapper()->ColumnSet();
    const int32_t at[] = {columns.Find("FsrUserUID"),    columns.Find("JobStatus"),     columns.Find("ScheduleDate"),
                          columns.Find("TimeSlotStart"), columns.Find("TimeSlotEnd"),   columns.Find("EstJobDuration"),
                          columns.Find("EstSTDateTime"), columns.Find("Latitude"),      columns.Find("Longitude")};
    const size_t first = rows_.size();
    AddRows(table);
    orders_.reserve(orders_.size() + rows_.size() - first);
    for (size_t r = first; r < rows_.size(); ++r) {
      const auto field = [&](int32_t column) { return Field(rows_[r], column); };
      Order order;
      order.technician = field(at[0]);
      order.status = field(at[1]);
      qor::Date date;
      if (qor::TryParseDate(field(at[2]), date)) order.date = date.serial;
      order.slotStart = Whole(field(at[3]));
      order.slotEnd = Whole(field(at[4]));
      order.duration = Whole(field(at[5]));
      order.start = Whole(field(at[6]));
      const std::string_view latitude = field(at[7]), longitude = field(at[8]);
      std::from_chars(latitude.data(), latitude.data() + latitude.size(), order.latitude);
      std::from_chars(longitude.data(), longitude.data() + longitude.size(), order.longitude);
      orders_.push_back(order);
    }
    return first;
  }

  // The fields at the columns given (blank for a missing one) of each row split since first,
  // as the rows were split: for a caller that keeps texts of its own of the same rows.
  template <size_t N, class Build>
  void EachRow(size_t first, const int32_t (&at)[N], Build build) const {
    for (size_t r = first; r < rows_.size(); ++r) {
      std::string_view fields[N];
      for (size_t c = 0; c < N; ++c) fields[c] = Field(rows_[r], at[c]);
      build(fields);
    }
  }

  static int Whole(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  // Files the orders under their technicians in start order, counts each technician's orders
  // ending after the minute and sorts the technicians by that count; answers the most late.
  int Finish(int minute) {
    std::unordered_map<std::string_view, size_t> index;
    index.reserve(technicians_.size() + 1);
    for (const Technician& tech : technicians_) {
      const auto [place, added] = index.try_emplace(tech.uid, routes_.size());
      if (added) routes_.emplace_back();
      routes_[place->second].technician = &tech;
    }
    for (size_t i = 0; i < orders_.size(); ++i) {
      const auto [place, added] = index.try_emplace(orders_[i].technician, routes_.size());
      if (added) routes_.emplace_back();
      std::vector<const Order*>& route = routes_[place->second].orders;
      const Order* order = &orders_[i];
      route.insert(std::upper_bound(route.begin(), route.end(), order,
                                    [](const Order* a, const Order* b) { return a->start < b->start; }),
                   order);
    }
    for (Route& route : routes_)
      for (const Order* order : route.orders) route.late += order->start + order->duration > minute;
    std::stable_sort(routes_.begin(), routes_.end(), [](const Route& a, const Route& b) { return a.late > b.late; });
    return routes_.empty() ? 0 : routes_.front().late;
  }

 private:
  struct Row {
    size_t text, ends, count;
  };
  struct Order {
    std::string_view technician, status;
    double date = 0, latitude = 0, longitude = 0;
    int slotStart = 0, slotEnd = 0, duration = 0, start = 0;
  };
  struct Break {
    int start = 0, duration = 0, variance = 0;
  };
  struct Technician {
    std::string_view uid, login;
    double latitude = 0, longitude = 0;
    int shiftStart = 0, shiftStop = 0;
    size_t firstBreak = 0, breaks = 0;  // in breaks_
  };
  struct Route {
    const Technician* technician = nullptr;
    std::vector<const Order*> orders;
    int late = 0;
  };

  std::string_view Field(const Row& row, int32_t column) const {
    if (column < 0 || static_cast<size_t>(column) >= row.count) return {};
    const uint32_t* ends = ends_.data() + row.ends;
    const uint32_t from = column == 0 ? 0 : ends[column - 1] + 1;
    return std::string_view(text_).substr(row.text + from, ends[column] - from);
  }
  std::string text_;
  std::vector<uint32_t> ends_;
  size_t used_ = 0;
  std::vector<Row> rows_;
  std::vector<Order> orders_;
  std::vector<Technician> technicians_;
  std::vector<Break> breaks_;
  std::vector<Route> routes_;
};

}  // namespace bench
