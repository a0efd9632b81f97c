#pragma once
// Text files with the platform's line rules. Text is UTF-8 (a leading byte-order mark
// is dropped when reading). Reading, a line ends at CR LF or at a lone CR; a lone LF is
// an ordinary character of the line; a last line without a line end is still a line,
// and a line end at the very end of the file does not start another line. Writing
// ends every line with CR LF.
//
// Failures raise Error with the platform's numbers and texts: 53 file not found,
// 76 path not found (a folder on the way is missing or is a file), 70 permission
// denied, 75 path/file access error (the path is a folder, or cannot be used as a file
// name), 61 disk full, 57 device I/O error, 62 input past end of file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class TextFile {
 public:
  // The whole file as text. Raises the errors above.
  static std::string ReadAllText(const std::string& path);
  // A whole file's text held in a block of its own, for a caller that only reads it.
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string_view View() const { return {bytes.get(), size}; }
  };
  // The whole file as text, as ReadAllText gives it, read straight into room that is not
  // cleared first. Raises the errors above.
  static Block ReadAllTextBlock(const std::string& path);
  // The whole file's bytes exactly as they stand (a byte-order mark kept). Raises the errors
  // above.
  static std::string ReadAllBytes(const std::string& path);
  // The file's lines without their line ends; an empty file gives no lines.
  static std::vector<std::string> ReadLines(const std::string& path);
  // The lines of a text by the same rules: CR LF or a lone CR ends a line, a lone LF is an
  // ordinary character, a last line without an ending is a line, a final ending adds none.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // Creates or empties the file and writes text exactly (no line end added).
  static void WriteAllText(const std::string& path, const std::string& text);
  // Creates or empties the file and writes text (UTF-8) as the platform's Unicode text:
  // UTF-16 little-endian after its byte-order mark FF FE (no line end added).
  static void WriteAllUnicodeText(const std::string& path, const std::string& text);
  // Creates or empties the file and writes each line followed by CR LF.
  static void WriteLines(const std::string& path, const std::vector<std::string>& lines);
  // Adds each line followed by CR LF at the end of the file, creating it if missing.
  static void AppendLines(const std::string& path, const std::vector<std::string>& lines);

  // Reads a file line by line (the platform's sequential input).
  class Reader {
   public:
    // Opens the file for reading. Raises 53, 76, 70 or 75.
    explicit Reader(const std::string& path) : Reader(path, true) {}
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // True when no character is left to read (at once for an empty file).
    bool Eof();
    // The next line without its line end. Past the end raises 62; read failure 57.
    std::string ReadLine();
    // Everything not read yet, line ends included.
    std::string ReadRest();
    // The same in a block of its own; the file is then read to its end.
    Block ReadRestBlock();
    // Closes the file; reading afterwards raises 52. Closing twice does nothing.
    void Close();

   private:
    friend class TextFile;
    // Opens the file; dropMark passes over a leading byte-order mark.
    Reader(const std::string& path, bool dropMark);

    bool Fill();  // false at the end of the file
    // Reads up to count bytes into the buffer (already that long) at `at` and answers how
    // many came (0 at the end). Raises 75 or 57, the buffer then cut back to `at`.
    size_t ReadAt(size_t at, size_t count);
    // The bytes of the file past the read position by its size (0 when not known).
    size_t LeftInFile() const;
    int Peek();   // next byte or -1 at the end

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    size_t pos_ = 0;
    bool atEnd_ = false;
  };

  // Writes a file line by line (the platform's sequential output or append).
  class Writer {
   public:
    enum class Mode { Output, Append };
    // Opens the file: Output creates or empties it, Append keeps what it holds and
    // writes after it (creating it if missing). Raises 76, 70 or 75.
    explicit Writer(const std::string& path, Mode mode = Mode::Output);
    // Closes the file; a failure here is lost, so call Close to see it.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Writes text without a line end.
    void Write(std::string_view text);
    // Writes text followed by CR LF.
    void WriteLine(std::string_view text = {});
    // Writes what is buffered and closes the file. Raises 61 or 57 when the data
    // cannot be written; closing twice does nothing. Writing afterwards raises 52.
    void Close();

   private:
    // Writes what is buffered; on failure the part not written stays buffered.
    void Flush();
    // Writes all of data, counting in written what went out. Raises 61 or 57.
    void WriteOut(const char* data, size_t size, size_t& written);

    int fd_ = -1;
    std::string path_;
    std::unique_ptr<char[]> buffer_;  // one chunk, filled to used_
    size_t used_ = 0;
  };
};

}  // namespace qor
