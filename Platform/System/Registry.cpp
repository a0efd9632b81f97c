#include "Platform/System/Registry.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "Platform/Runtime/Strings.h"
#include "Platform/System/Folders.h"
#include "Platform/System/Internal/RegistryStore.h"
#include "Platform/System/SystemError.h"

namespace qor::sys {

namespace {

constexpr int kRoots = 7;
constexpr const char* kRootFiles[kRoots] = {"HKEY_CLASSES_ROOT.db",     "HKEY_CURRENT_USER.db",   "HKEY_LOCAL_MACHINE.db",
                                            "HKEY_USERS.db",            "HKEY_PERFORMANCE_DATA.db", "HKEY_CURRENT_CONFIG.db",
                                            "HKEY_DYN_DATA.db"};
constexpr uint32_t kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | KEY_DELETE;
constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;
constexpr uint32_t kKnownFilters = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES |
                                   REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;

// What a list read for an enumeration was read at: this process's count of its changes to
// the root and the file's data version (which moves with other processes' changes).
struct Seen {
  bool read = false;
  uint64_t local = 0;
  uint64_t version = 0;
  bool operator==(const Seen&) const = default;
};

// An open key, with the lists its enumeration walks: kept while nothing changed in the root,
// so walking n entries reads the list once, not n times.
struct Handle {
  int root = 0;
  int64_t id = 0;
  uint32_t access = 0;
  Seen keysSeen;
  std::vector<RegistryStore::KeyEntry> keys;
  Seen valuesSeen;
  std::vector<RegistryStore::ValueEntry> values;
};

// What tells another process's change to a key's values: the key's count of deletions, the
// number of values and their write times (the latest and a sum, so that a rewrite with an
// earlier clock still shows).
struct ValuesMark {
  int64_t deletions = 0;
  uint32_t count = 0;
  FileTime latest = 0;
  int64_t sum = 0;
  bool operator==(const ValuesMark&) const = default;
};

struct Watch {
  int root = 0;
  int64_t id = 0;
  HKey handle = 0;
  bool subtree = false;
  uint32_t filter = 0;
  std::weak_ptr<SyncEvent> event;
  uint64_t probe = 0;
  // The key as it was when the watch was made, and the file's data version at the last look:
  // another process's change shows as a new data version first.
  int64_t names = 0;
  ValuesMark values;
  uint64_t checked = 0;
};

struct State {
  std::mutex mutex;
  bool forked = false;  // set in a child made by fork
  uint64_t generation = 0;
  uint64_t localChanges[kRoots] = {};
  FileTime lastWrite = 0;
  std::unique_ptr<RegistryStore> stores[kRoots];
  Handle roots[kRoots];  // the enumeration lists of the root keys
  std::map<HKey, Handle> handles;
  HKey nextHandle = 0x100;
  std::vector<std::shared_ptr<Watch>> watches;
};

// Never destroyed: objects destroyed at exit may still close keys.
State& S() {
  static State* state = [] {
    auto* made = new State;
    pthread_atfork(nullptr, nullptr, [] { S().forked = true; });
    return made;
  }();
  return *state;
}

// Write times of this process never repeat or go back, so a rewrite always shows.
FileTime WriteTime(State& s) {
  s.lastWrite = std::max(FileTimeNow(), s.lastWrite + 1);
  return s.lastWrite;
}

void Fire(State& s, const std::shared_ptr<Watch>& w) {
  std::erase(s.watches, w);
  if (auto event = w->event.lock()) {
    event->RemoveProbe(w->probe);
    event->Set();
  }
}

// Makes the state fit this process and this settings folder: a forked child drops (without
// closing) what it inherited; a new settings folder closes the files and ends every handle,
// waking the watchers so that they look again.
void Refit(State& s) {
  if (s.forked) {
    for (auto& store : s.stores)
      if (store) store->Abandon(), store.reset();
    s.handles.clear();
    s.watches.clear();
    for (auto& h : s.roots) h = Handle{};
    s.forked = false;
  }
  const uint64_t generation = Folders::SettingsGeneration();
  if (s.generation != generation) {
    for (auto& w : std::vector(s.watches)) Fire(s, w);
    s.handles.clear();
    for (auto& store : s.stores) store.reset();
    for (auto& h : s.roots) h = Handle{};
    s.generation = generation;
  }
}

struct Opened {
  int root = 0;
  int64_t id = 0;
  uint32_t access = 0;
  Handle* handle = nullptr;  // the handle's or the root's lists
  RegistryStore* store = nullptr;
};

bool IsRoot(HKey key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA; }

int32_t StoreFor(State& s, int root, RegistryStore*& store) {
  if (!s.stores[root]) {
    const std::string folder = Registry::StoreFolder();
    if (!Folders::MakeFolders(folder)) return ERROR_PATH_NOT_FOUND;
    if (int32_t e = RegistryStore::Open(folder + "/" + kRootFiles[root], s.stores[root]); e != ERROR_SUCCESS) return e;
  }
  store = s.stores[root].get();
  return ERROR_SUCCESS;
}

// The key a handle names, with its store. need: the access rights the call needs.
int32_t Resolve(State& s, HKey key, uint32_t need, Opened& o) {
  Refit(s);
  if (IsRoot(key)) {
    o.root = static_cast<int>(key - HKEY_CLASSES_ROOT);
    o.id = RegistryStore::kRootId;
    o.access = KEY_ALL_ACCESS;
    o.handle = &s.roots[o.root];
  } else {
    auto it = s.handles.find(key);
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    o.root = it->second.root;
    o.id = it->second.id;
    o.access = it->second.access;
    o.handle = &it->second;
  }
  if ((o.access & need) != need) return ERROR_ACCESS_DENIED;
  if (int32_t e = StoreFor(s, o.root, o.store); e != ERROR_SUCCESS) return e;
  if (o.store->ReadOnly() && (need & kWriteRights)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The key's row; a handle whose key is gone answers ERROR_KEY_DELETED.
int32_t KeyOf(const Opened& o, RegistryStore::KeyRow& row) {
  const int32_t e = o.store->Key(o.id, row);
  return e == ERROR_FILE_NOT_FOUND ? ERROR_KEY_DELETED : e;
}

int32_t SplitPath(std::string_view path, std::vector<std::string_view>& parts) {
  parts.clear();
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  if (path.empty()) return ERROR_SUCCESS;
  for (;;) {
    const size_t at = path.find('\\');
    const std::string_view part = path.substr(0, at);
    if (part.empty()) return ERROR_BAD_PATHNAME;
    if (part.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
    parts.push_back(part);
    if (at == std::string_view::npos) return ERROR_SUCCESS;
    path.remove_prefix(at + 1);
  }
}

// Follows the names from key id; answers how many were found (and the last key found).
int32_t Walk(RegistryStore& store, int64_t& id, const std::vector<std::string_view>& parts, size_t& found) {
  for (found = 0; found < parts.size(); ++found) {
    int64_t child = 0;
    const int32_t e = store.FindChild(id, UCase(parts[found]), child);
    if (e == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (e != ERROR_SUCCESS) return e;
    id = child;
  }
  return ERROR_SUCCESS;
}

HKey NewHandle(State& s, int root, int64_t id, uint32_t access) {
  const HKey key = s.nextHandle++;
  Handle& h = s.handles[key];
  h.root = root;
  h.id = id;
  h.access = access;
  return key;
}

// True when key id lies below key ancestor (not the same key).
bool IsBelow(RegistryStore& store, int64_t id, int64_t ancestor) {
  RegistryStore::KeyRow row;
  for (int depth = 0; depth < 100000 && id != RegistryStore::kRootId; ++depth) {
    if (store.Key(id, row) != ERROR_SUCCESS) return false;
    id = row.parent;
    if (id == ancestor) return true;
  }
  return false;
}

// Fires the watches of this process that a change of kind to key id concerns.
void Changed(State& s, int root, int64_t id, uint32_t kind) {
  ++s.localChanges[root];
  RegistryStore& store = *s.stores[root];
  for (auto& w : std::vector(s.watches)) {
    if (w->root != root || (w->filter & kind) == 0) continue;
    if (w->id == id || (w->subtree && IsBelow(store, id, w->id))) Fire(s, w);
  }
}

void Deleted(State& s, int root, const std::vector<int64_t>& ids) {
  ++s.localChanges[root];
  for (auto& w : std::vector(s.watches))
    if (w->root == root && std::find(ids.begin(), ids.end(), w->id) != ids.end()) Fire(s, w);
}

int32_t MarkOf(RegistryStore& store, int64_t id, const RegistryStore::KeyRow& row, ValuesMark& mark) {
  RegistryStore::Counts counts;
  const int32_t e = store.CountKey(id, counts);
  mark = {row.values, counts.values, counts.lastValueWrite, counts.writeSum};
  return e;
}

// True when the list read at seen may still be used.
bool StillSeen(State& s, const Opened& o, const Seen& seen, uint32_t index) {
  return index != 0 && seen == Seen{true, s.localChanges[o.root], o.store->DataVersion()};
}

// The index-th entry of a list an enumeration walks (the handle's subkeys or values), read
// again when the walk starts over or something changed since it was read.
template <class Entry>
int32_t Listed(State& s, HKey key, uint32_t need, uint32_t index, Seen Handle::*seenOf,
               std::vector<Entry> Handle::*listOf, int32_t (RegistryStore::*read)(int64_t, std::vector<Entry>&),
               const Entry*& entry) {
  Opened o;
  if (int32_t e = Resolve(s, key, need, o); e != ERROR_SUCCESS) return e;
  RegistryStore::KeyRow row;
  if (int32_t e = KeyOf(o, row); e != ERROR_SUCCESS) return e;
  Seen& seen = o.handle->*seenOf;
  std::vector<Entry>& list = o.handle->*listOf;
  if (!StillSeen(s, o, seen, index)) {
    seen = {};
    if (int32_t e = (o.store->*read)(o.id, list); e != ERROR_SUCCESS) return e;
    seen = {true, s.localChanges[o.root], o.store->DataVersion()};
  }
  if (index >= list.size()) return ERROR_NO_MORE_ITEMS;
  entry = &list[index];
  return ERROR_SUCCESS;
}

// Another process's change shows when the watch's event is tested.
void Probe(const std::weak_ptr<Watch>& weak) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Refit(s);
  auto w = weak.lock();
  if (!w || std::find(s.watches.begin(), s.watches.end(), w) == s.watches.end()) return;
  RegistryStore* store = nullptr;
  if (StoreFor(s, w->root, store) != ERROR_SUCCESS) return;
  const uint64_t version = store->DataVersion();
  if (version == w->checked) return;
  RegistryStore::KeyRow row;
  ValuesMark mark;
  int32_t e = store->Key(w->id, row);
  if (e == ERROR_SUCCESS && (w->filter & REG_NOTIFY_CHANGE_LAST_SET)) e = MarkOf(*store, w->id, row, mark);
  if (e == ERROR_FILE_NOT_FOUND || w->subtree || ((w->filter & REG_NOTIFY_CHANGE_NAME) && row.names != w->names) ||
      ((w->filter & REG_NOTIFY_CHANGE_LAST_SET) && !(mark == w->values))) {
    Fire(s, w);
    return;
  }
  if (e == ERROR_SUCCESS) w->checked = version;
}

// Copies a name and its NUL into a caller's buffer by the platform's rules.
int32_t CopyName(const std::string& from, char* name, uint32_t* nameLength) {
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  if (from.size() + 1 > *nameLength) return ERROR_MORE_DATA;
  std::memcpy(name, from.data(), from.size());
  name[from.size()] = '\0';
  *nameLength = static_cast<uint32_t>(from.size());
  return ERROR_SUCCESS;
}

int32_t CopyData(std::string_view from, uint8_t* data, uint32_t* dataSize) {
  const auto size = static_cast<uint32_t>(from.size());
  if (!data) {
    if (dataSize) *dataSize = size;
    return ERROR_SUCCESS;
  }
  if (!dataSize) return ERROR_INVALID_PARAMETER;
  if (*dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (size) std::memcpy(data, from.data(), size);
  *dataSize = size;
  return ERROR_SUCCESS;
}

// The key a path below an open key leads to: o and parts as resolved and split, id the last
// key found on the way and found how many names were found.
struct Located {
  Opened o;
  std::vector<std::string_view> parts;
  int64_t id = 0;
  size_t found = 0;
  bool Whole() const { return found == parts.size(); }
};

// The reads of one call in one read transaction of the store, ended when it goes.
class ReadTogether {
 public:
  explicit ReadTogether(RegistryStore& store) : store_(store), began_(store.BeginRead()) {}
  ~ReadTogether() {
    if (began_) store_.EndRead();
  }
  ReadTogether(const ReadTogether&) = delete;
  ReadTogether& operator=(const ReadTogether&) = delete;

 private:
  RegistryStore& store_;
  bool began_;
};

int32_t Locate(State& s, HKey key, std::string_view subKey, Located& at) {
  if (int32_t e = Resolve(s, key, 0, at.o); e != ERROR_SUCCESS) return e;
  // The key and every name on the path are read from one snapshot.
  const ReadTogether together(*at.o.store);
  RegistryStore::KeyRow row;
  if (int32_t e = KeyOf(at.o, row); e != ERROR_SUCCESS) return e;
  if (int32_t e = SplitPath(subKey, at.parts); e != ERROR_SUCCESS) return e;
  at.id = at.o.id;
  return Walk(*at.o.store, at.id, at.parts, at.found);
}

int32_t DeleteKeyOf(HKey key, std::string_view subKey, bool withSubtree) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Located at;
  if (int32_t e = Locate(s, key, subKey, at); e != ERROR_SUCCESS) return e;
  if (!at.Whole()) return ERROR_FILE_NOT_FOUND;
  const Opened& o = at.o;
  const int64_t target = at.id;
  if (target == RegistryStore::kRootId || o.store->ReadOnly()) return ERROR_ACCESS_DENIED;

  RegistryStore& store = *o.store;
  RegistryStore::KeyRow row;
  if (int32_t e = store.Begin(); e != ERROR_SUCCESS) return e;
  std::vector<int64_t> ids{target};
  int32_t e = store.Key(target, row);
  if (e == ERROR_SUCCESS && !withSubtree) {
    bool any = false;
    e = store.HasChildren(target, any);
    if (e == ERROR_SUCCESS && any) e = ERROR_ACCESS_DENIED;
  }
  if (e == ERROR_SUCCESS && withSubtree) e = store.Subtree(target, ids);
  if (e == ERROR_SUCCESS) e = store.RemoveKeys(ids);
  if (e == ERROR_SUCCESS) e = store.TouchNames(row.parent, WriteTime(s));
  if (e != ERROR_SUCCESS) {
    store.Rollback();
    return e;
  }
  if (e = store.Commit(); e != ERROR_SUCCESS) return e;
  Deleted(s, o.root, ids);
  Changed(s, o.root, row.parent, REG_NOTIFY_CHANGE_NAME);
  return ERROR_SUCCESS;
}

}  // namespace

std::string Registry::StoreFolder() { return Folders::SettingsFolder() + "/registry"; }

int32_t Registry::OpenKeyEx(HKey key, std::string_view subKey, uint32_t access, HKey* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  State& s = S();
  std::lock_guard lock(s.mutex);
  Located at;
  if (int32_t e = Locate(s, key, subKey, at); e != ERROR_SUCCESS) return e;
  if (!at.Whole()) return ERROR_FILE_NOT_FOUND;
  if ((access & kWriteRights) && at.o.store->ReadOnly()) return ERROR_ACCESS_DENIED;
  *result = NewHandle(s, at.o.root, at.id, access);
  return ERROR_SUCCESS;
}

int32_t Registry::CreateKeyEx(HKey key, std::string_view subKey, uint32_t access, HKey* result,
                              uint32_t* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  State& s = S();
  std::lock_guard lock(s.mutex);
  Located at;
  if (int32_t e = Locate(s, key, subKey, at); e != ERROR_SUCCESS) return e;
  const Opened& o = at.o;
  const std::vector<std::string_view>& parts = at.parts;
  RegistryStore& store = *o.store;
  if ((access & kWriteRights) && store.ReadOnly()) return ERROR_ACCESS_DENIED;
  int64_t id = at.id;
  int64_t madeUnder = 0;
  if (!at.Whole()) {
    if (store.ReadOnly() || (o.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    if (int32_t e = store.Begin(); e != ERROR_SUCCESS) return e;
    // Walked again inside the transaction: another process may have made some meanwhile.
    id = o.id;
    const FileTime now = WriteTime(s);
    int32_t e = ERROR_SUCCESS;
    for (size_t i = 0; i < parts.size() && e == ERROR_SUCCESS; ++i) {
      const std::string fold = UCase(parts[i]);
      int64_t child = 0;
      e = store.FindChild(id, fold, child);
      if (e == ERROR_FILE_NOT_FOUND) {
        if (madeUnder == 0) {
          madeUnder = id;
          e = store.TouchNames(id, now);
          if (e == ERROR_FILE_NOT_FOUND) e = ERROR_KEY_DELETED;
        }
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_SUCCESS) e = store.AddKey(id, parts[i], fold, now, child);
      }
      id = child;
    }
    if (e != ERROR_SUCCESS) {
      store.Rollback();
      return e;
    }
    if (e = store.Commit(); e != ERROR_SUCCESS) return e;
    if (madeUnder != 0) Changed(s, o.root, madeUnder, REG_NOTIFY_CHANGE_NAME);
  }
  if (disposition) *disposition = madeUnder != 0 ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(s, o.root, id, access);
  return ERROR_SUCCESS;
}

int32_t Registry::CloseKey(HKey key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Refit(s);
  if (IsRoot(key)) return ERROR_SUCCESS;
  if (s.handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  for (auto& w : std::vector(s.watches))
    if (w->handle == key) Fire(s, w);
  return ERROR_SUCCESS;
}

int32_t Registry::QueryValueEx(HKey key, std::string_view valueName, uint32_t* type, uint8_t* data,
                               uint32_t* dataSize) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Opened o;
  if (int32_t e = Resolve(s, key, KEY_QUERY_VALUE, o); e != ERROR_SUCCESS) return e;
  int32_t copied = ERROR_SUCCESS;
  const int32_t e = o.store->GetValue(o.id, UCase(valueName), [&](uint32_t t, std::string_view bytes) {
    if (type) *type = t;
    copied = CopyData(bytes, data, dataSize);
  });
  if (e == ERROR_FILE_NOT_FOUND) {
    RegistryStore::KeyRow row;
    const int32_t k = KeyOf(o, row);
    return k != ERROR_SUCCESS ? k : ERROR_FILE_NOT_FOUND;
  }
  return e != ERROR_SUCCESS ? e : copied;
}

int32_t Registry::SetValueEx(HKey key, std::string_view valueName, uint32_t type, const uint8_t* data,
                             uint32_t dataSize) {
  if (valueName.size() > kMaxValueName || (!data && dataSize > 0)) return ERROR_INVALID_PARAMETER;
  State& s = S();
  std::lock_guard lock(s.mutex);
  Opened o;
  if (int32_t e = Resolve(s, key, KEY_SET_VALUE, o); e != ERROR_SUCCESS) return e;
  const int32_t e = o.store->PutValue(o.id, UCase(valueName), valueName, type, data, dataSize, WriteTime(s));
  if (e != ERROR_SUCCESS) return e == ERROR_FILE_NOT_FOUND ? ERROR_KEY_DELETED : e;
  Changed(s, o.root, o.id, REG_NOTIFY_CHANGE_LAST_SET);
  return ERROR_SUCCESS;
}

int32_t Registry::DeleteValue(HKey key, std::string_view valueName) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Opened o;
  if (int32_t e = Resolve(s, key, KEY_SET_VALUE, o); e != ERROR_SUCCESS) return e;
  RegistryStore& store = *o.store;
  if (int32_t e = store.Begin(); e != ERROR_SUCCESS) return e;
  int32_t e = store.RemoveValue(o.id, UCase(valueName));
  if (e == ERROR_SUCCESS) e = store.TouchValues(o.id, WriteTime(s));
  if (e != ERROR_SUCCESS) {
    store.Rollback();
    if (e != ERROR_FILE_NOT_FOUND) return e;
    RegistryStore::KeyRow row;
    const int32_t k = KeyOf(o, row);
    return k != ERROR_SUCCESS ? k : ERROR_FILE_NOT_FOUND;
  }
  if (e = store.Commit(); e != ERROR_SUCCESS) return e;
  Changed(s, o.root, o.id, REG_NOTIFY_CHANGE_LAST_SET);
  return ERROR_SUCCESS;
}

int32_t Registry::DeleteKey(HKey key, std::string_view subKey) { return DeleteKeyOf(key, subKey, false); }

int32_t Registry::DeleteTree(HKey key, std::string_view subKey) { return DeleteKeyOf(key, subKey, true); }

int32_t Registry::EnumKeyEx(HKey key, uint32_t index, char* name, uint32_t* nameLength, FileTime* lastWriteTime) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const RegistryStore::KeyEntry* entry = nullptr;
  const int32_t e = Listed(s, key, KEY_ENUMERATE_SUB_KEYS, index, &Handle::keysSeen, &Handle::keys,
                           &RegistryStore::ListKeys, entry);
  if (e != ERROR_SUCCESS) return e;
  if (int32_t c = CopyName(entry->name, name, nameLength); c != ERROR_SUCCESS) return c;
  if (lastWriteTime) *lastWriteTime = entry->written;
  return ERROR_SUCCESS;
}

int32_t Registry::EnumValue(HKey key, uint32_t index, char* name, uint32_t* nameLength, uint32_t* type,
                            uint8_t* data, uint32_t* dataSize) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const RegistryStore::ValueEntry* entry = nullptr;
  const int32_t e = Listed(s, key, KEY_QUERY_VALUE, index, &Handle::valuesSeen, &Handle::values,
                           &RegistryStore::ListValues, entry);
  if (e != ERROR_SUCCESS) return e;
  if (int32_t c = CopyName(entry->name, name, nameLength); c != ERROR_SUCCESS) return c;
  if (type) *type = entry->type;
  return CopyData(entry->data, data, dataSize);
}

int32_t Registry::QueryInfoKey(HKey key, KeyInfo* info) {
  if (!info) return ERROR_INVALID_PARAMETER;
  State& s = S();
  std::lock_guard lock(s.mutex);
  Opened o;
  if (int32_t e = Resolve(s, key, KEY_QUERY_VALUE, o); e != ERROR_SUCCESS) return e;
  RegistryStore::KeyRow row;
  if (int32_t e = KeyOf(o, row); e != ERROR_SUCCESS) return e;
  RegistryStore::Counts counts;
  if (int32_t e = o.store->CountKey(o.id, counts); e != ERROR_SUCCESS) return e;
  info->subKeys = counts.subKeys;
  info->maxSubKeyLen = counts.maxSubKeyLen;
  info->values = counts.values;
  info->maxValueNameLen = counts.maxValueNameLen;
  info->maxValueLen = counts.maxValueLen;
  info->lastWriteTime = std::max(row.written, counts.lastValueWrite);
  return ERROR_SUCCESS;
}

int32_t Registry::NotifyChangeKeyValue(HKey key, bool watchSubtree, uint32_t filter,
                                       const std::shared_ptr<SyncEvent>& event, bool asynchronous) {
  if (!asynchronous || !event || filter == 0 || (filter & ~kKnownFilters) != 0) return ERROR_INVALID_PARAMETER;
  State& s = S();
  std::lock_guard lock(s.mutex);
  Opened o;
  if (int32_t e = Resolve(s, key, KEY_NOTIFY, o); e != ERROR_SUCCESS) return e;
  RegistryStore::KeyRow row;
  if (int32_t e = KeyOf(o, row); e != ERROR_SUCCESS) return e;
  auto w = std::make_shared<Watch>();
  w->root = o.root;
  w->id = o.id;
  w->handle = key;
  w->subtree = watchSubtree;
  w->filter = filter;
  w->event = event;
  w->names = row.names;
  if (filter & REG_NOTIFY_CHANGE_LAST_SET)
    if (int32_t e = MarkOf(*o.store, o.id, row, w->values); e != ERROR_SUCCESS) return e;
  w->checked = o.store->DataVersion();
  w->probe = event->AddProbe([weak = std::weak_ptr<Watch>(w)] { Probe(weak); });
  s.watches.push_back(std::move(w));
  return ERROR_SUCCESS;
}

}  // namespace qor::sys
