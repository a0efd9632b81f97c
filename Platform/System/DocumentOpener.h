#pragma once
// DocumentOpener: hands a document the user is to look at (a page to print from) to the
// desktop, which shows it in its default program for the file's type, as the platform's shell
// opens a file: xdg-open, found on PATH, started on its own (StartProgram). A host that shows
// the program's windows elsewhere (the live page, in a browser) puts an opener of its own in
// the desktop's place, so the document reaches the person who is looking; and it hears of the
// files the person saved, which on a desktop are where the person put them and on a page are
// theirs only once offered (a download).
//
// One opener for the process; set and used on the user-interface thread.

#include <functional>
#include <string>

namespace qor::sys {

class DocumentOpener {
 public:
  using Opener = std::function<void(const std::string& file)>;
  // Opens file with the opener set, else with xdg-open: error 53 when xdg-open is not
  // installed, 75 when it cannot be started; an opener set passes its own errors on.
  static void Open(const std::string& file);
  // Puts opener in the desktop's place (none: the desktop opens again); answers the opener it
  // replaced, for a host that puts it back.
  static Opener Set(Opener opener);

  // A file the user chose to save was written: nothing more on a desktop; the keeper set hears
  // of it (a live page offers it as a download) and passes its own errors on.
  static void Saved(const std::string& file);
  // Puts keeper in place (none: nobody hears of saved files); answers the one it replaced.
  static Opener SetKeeper(Opener keeper);
};

}  // namespace qor::sys
