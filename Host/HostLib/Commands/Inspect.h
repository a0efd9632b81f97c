#pragma once
// The host's "inspect" command: reads host answer files with the web-data library and prints
// what a control would read from them, table by table, as aligned text.

#include <ostream>
#include <string>
#include <vector>

namespace qor::host {

// Reads one file as the kind its root element names ("WebData", "WebTable", "WebProfiles",
// "WebProfile" or "WebMessage"; any other root is read as a WebData document, which refuses it)
// and prints its tables to out. A file the library cannot read prints its error number and
// text to err, and nothing of it to out. The file is parsed once and its lines go out as they
// are made, so a large answer costs about what loading it costs. Answers whether the file was
// read.
bool InspectFile(const std::string& path, std::ostream& out, std::ostream& err);

// Inspects the files in order; answers 0 when every file was read, 1 otherwise.
int Inspect(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace qor::host
