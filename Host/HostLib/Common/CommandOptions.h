#pragma once
// CommandOptions: the options of a qorhost command read in turn, as `--name VALUE` pairs and
// flags. A command asks for each option's value in the form it needs; a missing value or a
// number out of its range answers false, and the command reports the option as bad.
//
//   CommandOptions o(args);
//   for (std::string name; o.Next(name);) {
//     if (name == "--port") ok = o.Number(port, 0, 65535);
//     else if (name == "--out") ok = o.Text(out);
//   }

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::host {

class CommandOptions {
 public:
  // Reads args from index from on.
  explicit CommandOptions(const std::vector<std::string>& args, size_t from = 0) : args_(args), next_(from) {}

  // The next option's name; false when none is left.
  bool Next(std::string& name);
  // The option's value as it stands; false when the option is the last word.
  bool Text(std::string& into);
  // The value as a whole decimal number from low to high; false otherwise (into unchanged).
  bool Number(int32_t& into, int32_t low, int32_t high);

 private:
  const std::vector<std::string>& args_;
  size_t next_;
};

}  // namespace qor::host
