#include "Platform/Dom/SchemaCache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {


namespace {

// ASCII letters only: keys and locations compare the same whatever the process's locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

constexpr std::string_view kXSchema = "x-schema:";

// The elements of a path with either separator; "." elements dropped.
std::vector<std::string> Elements(std::string_view path) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!cur.empty() && cur != ".") out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty() && cur != ".") out.push_back(cur);
  return out;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

struct SchemaCache::Impl {
  // The kept namespaces are looked up at every message validated, so a look-up hashes and
  // compares the name as given, letter case aside, without making a lower-cased copy first.
  struct CaselessHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      // FNV-1a with bit 5 of every byte set, so that a letter and its capital hash alike (so do
      // a few other pairs, which the comparison tells apart); eight bytes a step, since a
      // namespace runs to a whole schema path and a message's load looks it up several times.
      std::uint64_t h = 14695981039346656037ull ^ s.size();
      std::size_t i = 0;
      for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        h = (h ^ (word | 0x2020202020202020ull)) * 1099511628211ull;
        h ^= h >> 29;
      }
      for (; i < s.size(); ++i) h = (h ^ (static_cast<unsigned char>(s[i]) | 0x20u)) * 1099511628211ull;
      return static_cast<std::size_t>(h ^ (h >> 32));
    }
  };

  struct CaselessEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b || SameIgnoringCase(a, b); }
  };

  std::string folder;
  std::vector<std::string> order;                       // namespaces as first added
  std::unordered_map<std::string, XdrSchema, CaselessHash, CaselessEqual> schemas;  // key: namespace lower-cased
};

SchemaCache::SchemaCache(std::string schemaFolder) : impl_(std::make_shared<Impl>()) {
  impl_->folder = std::move(schemaFolder);
}

SchemaCache::Impl& SchemaCache::Self() const {
  if (impl_ == nullptr) Raise(qor::err::ObjectVariableNotSet);
  return *impl_;
}

const std::string& SchemaCache::SchemaFolder() const { return Self().folder; }

void SchemaCache::Add(std::string_view namespaceURI, std::string_view location) {
  Impl& self = Self();
  if (self.folder.empty()) Raise(kDomErrors, err::SchemaUnavailable, location, "no schema folder is set.");
  Add(namespaceURI, XdrSchema::Load(LocateSchemaFile(self.folder, location)));
}

void SchemaCache::Add(std::string_view namespaceURI, const Document& schemaDocument) {
  Add(namespaceURI, XdrSchema::Compile(schemaDocument));
}

void SchemaCache::Add(std::string_view namespaceURI, const XdrSchema& schema) {
  Impl& self = Self();
  if (schema.IsNull()) Raise(qor::err::ObjectVariableNotSet);
  std::string key = Lower(namespaceURI);
  auto [it, added] = self.schemas.insert_or_assign(key, schema);
  if (added) self.order.emplace_back(namespaceURI);
}

XdrSchema SchemaCache::Get(std::string_view namespaceURI) const {
  Impl& self = Self();
  auto it = self.schemas.find(namespaceURI);
  return it == self.schemas.end() ? XdrSchema() : it->second;
}

void SchemaCache::Remove(std::string_view namespaceURI) {
  Impl& self = Self();
  if (self.schemas.erase(Lower(namespaceURI)) == 0) return;
  std::erase_if(self.order, [&](const std::string& ns) { return SameIgnoringCase(ns, namespaceURI); });
}

std::size_t SchemaCache::Count() const { return Self().schemas.size(); }

std::vector<std::string> SchemaCache::Namespaces() const { return Self().order; }

XdrSchema SchemaCache::Resolve(std::string_view namespaceURI) const {
  XdrSchema found = Get(namespaceURI);
  if (!found.IsNull()) return found;
  if (namespaceURI.size() < kXSchema.size() || !SameIgnoringCase(namespaceURI.substr(0, kXSchema.size()), kXSchema))
    return {};
  SchemaCache self = *this;
  self.Add(namespaceURI, namespaceURI.substr(kXSchema.size()));
  return Get(namespaceURI);
}

std::string SchemaCache::LocateSchemaFile(std::string_view folder, std::string_view location) {
  if (folder.empty()) Raise(kDomErrors, err::SchemaUnavailable, location, "no schema folder is set.");
  if (location.empty()) Raise(kDomErrors, err::SchemaUnavailable, location, "the location is empty.");
  if (location.find('\0') != std::string_view::npos) Raise(kDomErrors, err::SchemaUnavailable, location, "the location holds a NUL character.");
  // A scheme ("http:", "file:") makes a URL; a single letter and a colon a drive of another
  // system. Neither lies in the schema folder.
  const std::size_t colon = location.find(':');
  if (colon != std::string_view::npos) Raise(kDomErrors, err::SchemaUnavailable, location, "only schemas of the schema folder are loaded, not URLs.");
  std::vector<std::string> parts = Elements(location);
  if (std::find(parts.begin(), parts.end(), "..") != parts.end())
    Raise(kDomErrors, err::SchemaUnavailable, location, "a location may not lead out of the schema folder.");
  if (parts.empty()) Raise(kDomErrors, err::SchemaUnavailable, location, "the location names no file.");
  const bool absolute = location.front() == '/' || location.front() == '\\';
  if (absolute) {
    // A full location must name the schema folder itself (letter case aside, as locations are
    // written lower-cased) and a file directly inside it.
    std::vector<std::string> dir = Elements(folder);
    bool inside = folder.front() == '/' && parts.size() == dir.size() + 1;
    for (std::size_t i = 0; inside && i < dir.size(); ++i) inside = SameIgnoringCase(parts[i], dir[i]);
    if (!inside) Raise(kDomErrors, err::SchemaUnavailable, location, "it lies outside the schema folder '" + std::string(folder) + "'.");
  } else if (parts.size() != 1) {
    Raise(kDomErrors, err::SchemaUnavailable, location, "only files directly in the schema folder are loaded.");
  }
  const std::string& name = parts.back();
  std::string base(folder);
  if (base.back() != '/') base += '/';
  if (IsRegularFile(base + name)) return base + name;
  // Not under that spelling: the first entry that matches without regard to case, in the
  // order of their names, so that the choice does not depend on the directory's order.
  std::vector<std::string> matches;
  if (DIR* d = ::opendir(base.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (SameIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    ::closedir(d);
  } else {
    Raise(kDomErrors, err::SchemaUnavailable, location, "the schema folder '" + std::string(folder) + "' cannot be read.");
  }
  std::sort(matches.begin(), matches.end());
  for (const std::string& m : matches) {
    if (IsRegularFile(base + m)) return base + m;
  }
  Raise(kDomErrors, err::SchemaUnavailable, location, "there is no file '" + name + "' in the schema folder '" + std::string(folder) + "'.");
}

}  // namespace qor::dom
