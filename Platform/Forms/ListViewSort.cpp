// The list view's sorting: the order of its items by a column's text (ListView.h).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Strings.h"

namespace qor::forms {

namespace {

// How many turns ahead a walk over the items asks the cache for what it reads next.
constexpr size_t kSortAhead = 6;

// Every byte of a word, and the top bit of each.
constexpr uint64_t kSortBytes = 0x0101010101010101ull;
constexpr uint64_t kSortTopBits = 0x8080808080808080ull;

// The n bytes (1..8) at p as a number, the first byte highest, zero bytes after them. Four
// bytes or more are read as two words (the last overlapping the first), not copied one by one
// into a buffer that is then read again.
uint64_t SortWord(const char* p, size_t n) {
  if (n >= 4) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    // The last four bytes (n - 4 .. n - 1) in their places: those it shares with the first four
    // fall on themselves.
    return uint64_t{__builtin_bswap32(a)} << 32 | uint64_t{__builtin_bswap32(b)} << (8 * (8 - n));
  }
  uint64_t w = 0;
  for (size_t i = 0; i < n; ++i) w |= uint64_t{static_cast<unsigned char>(p[i])} << (56 - 8 * i);
  return w;
}

// A text's first 16 bytes as two numbers, the first byte highest (zero bytes after the end).
void SortHead(std::string_view text, uint64_t& high, uint64_t& low) {
  const char* p = text.data();
  const size_t n = text.size();
  if (n >= 16) {
    std::memcpy(&high, p, 8);
    std::memcpy(&low, p + 8, 8);
    high = __builtin_bswap64(high);
    low = __builtin_bswap64(low);
    return;
  }
  high = n == 0 ? 0 : SortWord(p, std::min<size_t>(n, 8));
  low = n <= 8 ? 0 : SortWord(p + 8, n - 8);
}

// An item's sort key folded into numbers: the first 16 bytes of its key, then a byte that
// orders keys with the same first 16 bytes by their length (every key longer than 16 bytes
// the same: those are settled by their whole keys), then the item's place.
struct SortHeadKey {
  uint64_t high = 0, low = 0;
  uint32_t at = 0;     // the item's place before the sort (0-based)
  uint8_t length = 0;  // the length byte, turned over with the numbers for a descending sort
};

// The byte d of a head's key, counted from the least significant: 0 is the length byte, 1..8
// the low number's bytes, 9..16 the high number's.
inline unsigned SortDigit(const SortHeadKey& h, int d) {
  if (d == 0) return h.length;
  if (d <= 8) return static_cast<unsigned>(h.low >> (8 * (d - 1))) & 0xFF;
  return static_cast<unsigned>(h.high >> (8 * (d - 9))) & 0xFF;
}

// Sorts the heads by their keys, those with equal keys in their places' order (they come in
// that order): a byte at a time from the least significant, each pass keeping the order of the
// one before, a byte every head shares passed over. The time grows with the items, not with
// the items times their logarithm as a comparison sort's does.
void RadixSortHeads(std::vector<SortHeadKey>& heads) {
  constexpr int kDigits = 17;
  const size_t n = heads.size();
  if (n < 2) return;
  std::vector<std::array<uint32_t, 256>> counts(kDigits);
  for (auto& c : counts) c.fill(0);
  for (const SortHeadKey& h : heads)
    for (int d = 0; d < kDigits; ++d) ++counts[static_cast<size_t>(d)][SortDigit(h, d)];
  std::vector<SortHeadKey> other(n);
  for (int d = 0; d < kDigits; ++d) {
    auto& count = counts[static_cast<size_t>(d)];
    if (count[SortDigit(heads[0], d)] == n) continue;  // every head has this byte
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (const SortHeadKey& h : heads) other[count[SortDigit(h, d)]++] = h;
    heads.swap(other);
  }
}

// Sorts the heads as RadixSortHeads does when the bytes they differ in fit in one number with
// their places: vary holds the bits in which some head differs from another, and each head is
// packed into those bytes alone (the most significant first) above its place, so that every
// pass moves a number a third of a head's size. places then holds the places in their new
// order and ends where each run of equal keys ends (one past). False, nothing done, when they
// do not fit.
bool SortPacked(const std::vector<SortHeadKey>& heads, const SortHeadKey& vary, std::vector<uint32_t>& places,
                std::vector<uint32_t>& ends) {
  const size_t n = heads.size();
  int digits[17];  // the bytes some head differs in, the most significant first
  int m = 0;
  for (int d = 16; d >= 0; --d)
    if (SortDigit(vary, d) != 0) digits[m++] = d;
  int placeBits = 1;
  while ((size_t{1} << placeBits) < n) ++placeBits;
  if (8 * m + placeBits > 64) return false;
  std::vector<uint64_t> packed(n);
  for (size_t i = 0; i < n; ++i) {
    uint64_t key = 0;
    for (int j = 0; j < m; ++j) key = key << 8 | SortDigit(heads[i], digits[j]);
    packed[i] = key << placeBits | heads[i].at;
  }
  std::vector<std::array<uint32_t, 256>> counts(static_cast<size_t>(m));
  for (auto& c : counts) c.fill(0);
  for (const uint64_t p : packed)
    for (int j = 0; j < m; ++j) ++counts[static_cast<size_t>(j)][(p >> (placeBits + 8 * j)) & 0xFF];
  std::vector<uint64_t> other(n);
  for (int j = 0; j < m; ++j) {  // from the least significant byte
    auto& count = counts[static_cast<size_t>(j)];
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = sum;
      sum += here;
    }
    const int shift = placeBits + 8 * j;
    for (const uint64_t p : packed) other[count[(p >> shift) & 0xFF]++] = p;
    packed.swap(other);
  }
  const uint64_t place = (uint64_t{1} << placeBits) - 1;
  places.resize(n);
  ends.clear();
  for (size_t k = 0; k < n; ++k) {
    places[k] = static_cast<uint32_t>(packed[k] & place);
    if (k > 0 && packed[k - 1] >> placeBits != packed[k] >> placeBits) ends.push_back(static_cast<uint32_t>(k));
  }
  ends.push_back(static_cast<uint32_t>(n));
  return true;
}

}  // namespace

std::vector<ListItem*> ListView::InMemoryOrder() const {
  const auto& items = items_.Items();
  if (madeKnown_ && madeOrder_.size() == items.size()) return madeOrder_;
  std::vector<ListItem*> order;
  order.reserve(items.size());
  bool ascending = true;
  for (const auto& item : items) {
    ascending = ascending && (order.empty() || std::less<>()(order.back(), item.get()));
    order.push_back(item.get());
  }
  if (ascending) return order;
  // By their addresses, eleven bits at a time from the lowest (each pass keeps the order of the
  // one before): a few passes over the pointers, whatever the items' number.
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  for (const ListItem* item : order) {
    lowest = std::min(lowest, reinterpret_cast<uintptr_t>(item));
    highest = std::max(highest, reinterpret_cast<uintptr_t>(item));
  }
  constexpr int kBits = 11;
  std::vector<ListItem*> other(order.size());
  std::vector<uint32_t> count(size_t{1} << kBits);
  for (int shift = 0; shift < 64 && (highest - lowest) >> shift != 0; shift += kBits) {
    std::fill(count.begin(), count.end(), 0);
    auto digit = [&](const ListItem* item) {
      return ((reinterpret_cast<uintptr_t>(item) - lowest) >> shift) & ((uintptr_t{1} << kBits) - 1);
    };
    for (const ListItem* item : order) ++count[digit(item)];
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (ListItem* item : order) other[count[digit(item)]++] = item;
    order.swap(other);
  }
  return order;
}

void ListView::PutInOrder(const std::vector<uint32_t>& places, bool keyed) {
  // Taking the handles out forgets the keys: a list with keys is put in order where it stands.
  if (keyed) return items_.Reorder(places);
  // Each item's handle is fetched from its old place in turn, independently of the others (a
  // walk of the permutation's cycles waits on one miss after another), and moved, not copied:
  // no shared count changes.
  std::vector<ListViewItems::Ptr> old = items_.TakeAll();
  std::vector<ListViewItems::Ptr> next(old.size());
  for (size_t k = 0; k < places.size(); ++k) next[k] = std::move(old[places[k]]);
  items_.Reorder(std::move(next));
}

std::string_view ListView::SortText(const ListItem& item) const {
  if (sortKey_ == 0) return item.text_;
  return sortKey_ <= item.subItems_.Count() ? item.subItems_.TextAt(static_cast<size_t>(sortKey_ - 1))
                                            : std::string_view();
}

bool ListView::SortsBefore(const ListItem& a, const ListItem& b) const {
  const int c = StrComp(SortText(a), SortText(b), vbTextCompare);
  return sortOrder_ == lvwAscending ? c < 0 : c > 0;
}

void ListView::Sort() {
  // Each item's sort text is folded into a key once, not at every comparison: its first 16
  // bytes as two numbers and its length decide the comparison of keys that short (zero bytes
  // after the end: equal numbers make the shorter key its longer neighbour's start); longer
  // keys kept whole settle the ties between them. A short ASCII text's key is made in place,
  // without its own string. The items are read in the order they lie in memory, each key put
  // at its item's place.
  // Sorted by the same key since nothing changed: the order is known without reading an item.
  if (runsKnown_ && runsKey_ == sortKey_) {
    if (runsOrder_ != sortOrder_) ReverseKeptRuns();
    return;
  }
  const auto& items = items_.Items();
  const bool ascending = sortOrder_ == lvwAscending;
  std::vector<SortHeadKey> heads(items.size());
  std::vector<std::string> longKeys;  // made when a key is longer than 16 bytes
  bool keyed = false;                 // some item has a key
  const std::vector<ListItem*> order = InMemoryOrder();
  SortHeadKey first, vary;  // the first head made, and the bits any other differs from it in
  for (size_t k = 0; k < order.size(); ++k) {
    // An item is fetched a few turns ahead, then its sub-items' list, then the sub-item.
    if (k + 3 * kSortAhead < order.size()) __builtin_prefetch(order[k + 3 * kSortAhead]);
    if (sortKey_ > 0) {
      const auto sub = static_cast<size_t>(sortKey_ - 1);
      if (k + 2 * kSortAhead < order.size()) order[k + 2 * kSortAhead]->subItems_.FetchAhead(sub, false);
      if (k + kSortAhead < order.size()) order[k + kSortAhead]->subItems_.FetchAhead(sub, true);
    }
    const ListItem* item = order[k];
    const auto i = static_cast<size_t>(item->Index() - 1);
    keyed = keyed || !item->Key().empty();
    const std::string_view text = SortText(*item);
    SortHeadKey& h = heads[i];
    h.at = static_cast<uint32_t>(i);
    SortHead(text, h.high, h.low);
    size_t size = text.size();
    if (text.size() <= 16 && ((h.high | h.low) & kSortTopBits) == 0) {
      // ASCII: folded as TextCompareKey folds its letters, 32 added to each byte from 'A' to 'Z'.
      for (uint64_t* word : {&h.high, &h.low})
        *word |= ((*word + kSortBytes * (0x80 - 'A')) & ~(*word + kSortBytes * (0x80 - 'Z' - 1)) & kSortTopBits) >> 2;
    } else {
      std::string key = TextCompareKey(text);
      SortHead(key, h.high, h.low);
      size = key.size();
      if (size > 16) {
        if (longKeys.empty()) longKeys.resize(items.size());
        longKeys[i] = std::move(key);
      }
    }
    h.length = static_cast<uint8_t>(std::min<size_t>(size, 17));
    if (!ascending) {
      // Descending: the numbers turned over sort the other way round.
      h.high = ~h.high;
      h.low = ~h.low;
      h.length = static_cast<uint8_t>(17 - h.length);
    }
    if (k == 0) first = h;
    vary.high |= h.high ^ first.high;
    vary.low |= h.low ^ first.low;
    vary.length |= h.length ^ first.length;
  }
  // Heads whose numbers and length byte are equal: the same key when either is 16 bytes or
  // shorter, else their whole keys decide.
  const uint8_t longLength = ascending ? 17 : 0;
  auto sameHead = [](const SortHeadKey& a, const SortHeadKey& b) {
    return a.high == b.high && a.low == b.low && a.length == b.length;
  };
  auto compare = [&](const SortHeadKey& a, const SortHeadKey& b) {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    if (a.length != b.length) return a.length < b.length ? -1 : 1;
    if (a.length != longLength) return 0;
    const int c = longKeys[a.at].compare(longKeys[b.at]);
    return c == 0 ? 0 : (c < 0) == ascending ? -1 : 1;
  };
  // A list that already stands in order is left as it is (the stable sort would keep it so):
  // setting the key, the order and Sorted in turn sorts once. One in the other order (the
  // same header clicked again) has its runs of equal texts put in reverse, each run in its
  // own order, as the stable sort would.
  bool inOrder = true, reversed = true;
  std::vector<uint32_t> runEnds;  // where each run of equal texts ends (one past)
  for (size_t i = 1; i < heads.size() && (inOrder || reversed); ++i) {
    const int c = compare(heads[i - 1], heads[i]);
    inOrder = inOrder && c <= 0;
    reversed = reversed && c >= 0;
    if (c != 0) runEnds.push_back(static_cast<uint32_t>(i));
  }
  if (inOrder || reversed) {
    runEnds.push_back(static_cast<uint32_t>(items.size()));
    KeepRuns(runEnds, keyed);
    if (inOrder) return;
    // The runs stand in the other order: turned round.
    runsOrder_ = ascending ? lvwDescending : lvwAscending;
    return ReverseKeptRuns();
  }
  // Keys that compare equal keep their order: the heads come in their places' order and every
  // pass of the radix sort keeps it. Keys longer than 16 bytes that share their first 16 are
  // then put in order by their whole keys, each run on its own.
  std::vector<uint32_t> places;
  if (longKeys.empty() && SortPacked(heads, vary, places, runEnds)) {
    PutInOrder(places, keyed);
    Invalidate();
    return KeepRuns(runEnds, keyed);
  }
  RadixSortHeads(heads);
  if (!longKeys.empty()) {
    for (size_t from = 0; from < heads.size();) {
      size_t to = from + 1;
      while (to < heads.size() && sameHead(heads[from], heads[to])) ++to;
      if (to - from > 1 && heads[from].length == longLength)
        std::stable_sort(heads.begin() + static_cast<std::ptrdiff_t>(from), heads.begin() + static_cast<std::ptrdiff_t>(to),
                         [&](const SortHeadKey& a, const SortHeadKey& b) { return compare(a, b) < 0; });
      from = to;
    }
  }
  places.resize(heads.size());
  runEnds.clear();
  for (size_t k = 0; k < heads.size(); ++k) {
    places[k] = heads[k].at;
    if (k > 0 && compare(heads[k - 1], heads[k]) != 0) runEnds.push_back(static_cast<uint32_t>(k));
  }
  runEnds.push_back(static_cast<uint32_t>(heads.size()));
  PutInOrder(places, keyed);
  Invalidate();
  KeepRuns(runEnds, keyed);
}

void ListView::KeepRuns(std::vector<uint32_t>& ends, bool keyed) {
  runEnds_.swap(ends);
  runsKeyed_ = keyed;
  runsKey_ = sortKey_;
  runsOrder_ = sortOrder_;
  runsKnown_ = true;
}

void ListView::ReverseKeptRuns() {
  // The runs in the other order, each in its own: the ends of the runs so turned are the sums
  // of their lengths from the last run back.
  const size_t n = runEnds_.empty() ? 0 : runEnds_.back();
  std::vector<uint32_t> places;
  places.reserve(n);
  std::vector<uint32_t> ends;
  ends.reserve(runEnds_.size());
  for (size_t r = runEnds_.size(); r-- > 0;) {
    for (uint32_t at = r > 0 ? runEnds_[r - 1] : 0; at < runEnds_[r]; ++at) places.push_back(at);
    ends.push_back(static_cast<uint32_t>(places.size()));
  }
  PutInOrder(places, runsKeyed_);
  Invalidate();
  runEnds_.swap(ends);
  runsOrder_ = runsOrder_ == lvwAscending ? lvwDescending : lvwAscending;
}

int ListView::SortedPlace(const ListItem& item) const {
  const auto& all = items_.Items();
  auto at = std::upper_bound(all.begin(), all.end(), &item,
                             [&](const ListItem* a, const auto& b) { return SortsBefore(*a, *b); });
  return static_cast<int>(at - all.begin());
}

}  // namespace qor::forms
