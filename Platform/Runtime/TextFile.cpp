#include "Platform/Runtime/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {

namespace {

constexpr size_t kChunk = 64 * 1024;
// Written out in larger pieces: fewer system calls for a large file.
constexpr size_t kWriteChunk = 1024 * 1024;

bool ParentIsFolder(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;  // the current folder
  std::error_code ec;
  return std::filesystem::is_directory(parent, ec);
}

// The platform's error for a failed open of path with errno e.
int32_t OpenError(const std::string& path, int e) {
  switch (e) {
    case ENOENT:
      // A missing file in an existing folder is "file not found"; a missing folder
      // on the way is "path not found".
      return ParentIsFolder(path) ? err::FileNotFound : err::PathNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    default: return err::PathFileAccessError;  // EISDIR, ENAMETOOLONG, ELOOP, EINVAL, ...
  }
}

// One read of up to count bytes into p, again when a signal broke it off: how many came (0 at
// the end of the file), or -1 with the read's errno in e.
ssize_t ReadSome(int fd, char* p, size_t count, int& e) {
  for (;;) {
    const ssize_t n = ::read(fd, p, count);
    if (n >= 0) return n;
    if (errno != EINTR) {
      e = errno;
      return -1;
    }
  }
}

// The platform's error for a failed read with errno e.
int32_t ReadError(int e) { return e == EISDIR ? err::PathFileAccessError : err::DeviceIOError; }

// The platform's error for a failed write or close with errno e.
int32_t WriteError(int e) { return e == ENOSPC || e == EDQUOT || e == EFBIG ? err::DiskFull : err::DeviceIOError; }


}  // namespace

// --- whole files -------------------------------------------------------------

std::string TextFile::ReadAllText(const std::string& path) {
  Reader reader(path);
  return reader.ReadRest();
}

TextFile::Block TextFile::ReadAllTextBlock(const std::string& path) {
  Reader reader(path);
  return reader.ReadRestBlock();
}

std::string TextFile::ReadAllBytes(const std::string& path) {
  Reader reader(path, false);
  return reader.ReadRest();
}

std::vector<std::string> TextFile::ReadLines(const std::string& path) {
  const std::string text = ReadAllText(path);
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string_view> TextFile::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t p = 0;
  while (p < text.size()) {
    const size_t cr = text.find('\r', p);
    if (cr == std::string_view::npos) {
      lines.push_back(text.substr(p));
      break;
    }
    lines.push_back(text.substr(p, cr - p));
    p = cr + 1;
    if (p < text.size() && text[p] == '\n') ++p;
  }
  return lines;
}

void TextFile::WriteAllText(const std::string& path, const std::string& text) {
  Writer writer(path);
  writer.Write(text);
  writer.Close();
}

void TextFile::WriteAllUnicodeText(const std::string& path, const std::string& text) {
  Writer writer(path);
  writer.Write("\xFF\xFE" + utf8::ToUtf16LE(text));
  writer.Close();
}

void TextFile::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  Writer writer(path);
  for (const auto& line : lines) writer.WriteLine(line);
  writer.Close();
}

void TextFile::AppendLines(const std::string& path, const std::vector<std::string>& lines) {
  Writer writer(path, Writer::Mode::Append);
  for (const auto& line : lines) writer.WriteLine(line);
  writer.Close();
}

// --- Reader ------------------------------------------------------------------

TextFile::Reader::Reader(const std::string& path, bool dropMark) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) Raise(OpenError(path, errno));
  struct stat st {};
  // Opening a folder for reading succeeds on this system; the platform refuses it.
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    Raise(err::PathFileAccessError);
  }
  try {
    Fill();
  } catch (...) {
    Close();
    throw;
  }
  if (dropMark && buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

TextFile::Reader::~Reader() { Close(); }

bool TextFile::Reader::Fill() {
  if (atEnd_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  const size_t n = ReadAt(old, kChunk);
  buffer_.resize(old + n);
  if (n == 0) atEnd_ = true;
  return n > 0;
}

size_t TextFile::Reader::ReadAt(size_t at, size_t count) {
  int e = 0;
  const ssize_t n = ReadSome(fd_, buffer_.data() + at, count, e);
  if (n >= 0) return static_cast<size_t>(n);
  buffer_.resize(at);
  Raise(ReadError(e));
}

size_t TextFile::Reader::LeftInFile() const {
  struct stat st {};
  if (atEnd_ || ::fstat(fd_, &st) != 0 || st.st_size <= 0) return 0;
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  return at >= 0 && at < st.st_size ? static_cast<size_t>(st.st_size - at) : 0;
}

int TextFile::Reader::Peek() {
  if (pos_ >= buffer_.size() && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextFile::Reader::Eof() {
  if (fd_ < 0) Raise(err::BadFileNameOrNumber);
  return Peek() < 0;
}

std::string TextFile::Reader::ReadLine() {
  if (Eof()) Raise(err::InputPastEndOfFile);
  std::string line;
  for (;;) {
    if (pos_ >= buffer_.size() && !Fill()) return line;  // last line without a line end
    size_t cr = buffer_.find('\r', pos_);
    if (cr == std::string::npos) {
      line.append(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      continue;
    }
    line.append(buffer_, pos_, cr - pos_);
    pos_ = cr + 1;
    if (Peek() == '\n') ++pos_;
    return line;
  }
}

std::string TextFile::Reader::ReadRest() {
  if (fd_ < 0) Raise(err::BadFileNameOrNumber);
  // Room for the whole file at once, so a large file is read without copying it again.
  if (const size_t left = LeftInFile(); left > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    // What is left of the file in as few reads as the system allows, straight into place.
    size_t have = buffer_.size();
    buffer_.reserve(have + left + kChunk);  // room for the read that finds the end
    buffer_.resize(have + left);
    while (have < buffer_.size()) {
      const size_t n = ReadAt(have, buffer_.size() - have);
      if (n == 0) break;
      have += n;
    }
    buffer_.resize(have);
  }
  // Anything beyond (a file that grew, or one whose size is not known) in chunks.
  while (Fill()) {
  }
  buffer_.erase(0, pos_);
  pos_ = 0;
  std::string rest = std::move(buffer_);
  buffer_.clear();
  return rest;
}

TextFile::Block TextFile::Reader::ReadRestBlock() {
  if (fd_ < 0) Raise(err::BadFileNameOrNumber);
  const std::string_view pending = std::string_view(buffer_).substr(pos_);
  // Room for what is left of the file and for the read that finds its end; a file that grows
  // while it is read gets twice the room each time it fills what it has.
  Block block;
  size_t room = pending.size() + LeftInFile() + kChunk;
  block.bytes = std::make_unique_for_overwrite<char[]>(room);
  std::memcpy(block.bytes.get(), pending.data(), pending.size());
  block.size = pending.size();
  while (!atEnd_) {
    if (block.size == room) {
      room *= 2;
      auto larger = std::make_unique_for_overwrite<char[]>(room);
      std::memcpy(larger.get(), block.bytes.get(), block.size);
      block.bytes = std::move(larger);
    }
    int e = 0;
    const ssize_t n = ReadSome(fd_, block.bytes.get() + block.size, room - block.size, e);
    if (n < 0) Raise(ReadError(e));
    if (n == 0) atEnd_ = true;
    block.size += static_cast<size_t>(n);
  }
  buffer_.clear();
  pos_ = 0;
  return block;
}

void TextFile::Reader::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  pos_ = 0;
}

// --- Writer ------------------------------------------------------------------

TextFile::Writer::Writer(const std::string& path, Mode mode)
    : path_(path), buffer_(std::make_unique_for_overwrite<char[]>(kWriteChunk)) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) Raise(OpenError(path, errno));
}

TextFile::Writer::~Writer() {
  try {
    Close();
  } catch (const Error&) {
    // Destructors must not throw; Close reports the failure to callers who ask.
  }
}

void TextFile::Writer::Write(std::string_view text) {
  if (fd_ < 0) Raise(err::BadFileNameOrNumber);
  if (text.size() > kWriteChunk - used_) {
    Flush();
    // A text as long as the buffer goes out as it stands.
    if (text.size() >= kWriteChunk) {
      size_t written = 0;
      WriteOut(text.data(), text.size(), written);
      return;
    }
  }
  if (text.empty()) return;
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void TextFile::Writer::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextFile::Writer::Flush() {
  size_t written = 0;
  try {
    WriteOut(buffer_.get(), used_, written);
  } catch (...) {
    // The part not written stays buffered.
    used_ -= written;
    std::memmove(buffer_.get(), buffer_.get() + written, used_);
    throw;
  }
  used_ = 0;
}

void TextFile::Writer::WriteOut(const char* data, size_t size, size_t& written) {
  while (written < size) {
    ssize_t n = ::write(fd_, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Raise(WriteError(errno));
    written += static_cast<size_t>(n);
  }
}

void TextFile::Writer::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  try {
    Flush();
  } catch (...) {
    ::close(fd);
    fd_ = -1;
    used_ = 0;
    throw;
  }
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Raise(WriteError(errno));
}

}  // namespace qor
