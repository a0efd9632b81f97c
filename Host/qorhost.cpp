// qorhost: the stand-in for the host application. It reads host answer files and shows what
// the controls would read from them, and runs the dispatch board against a folder of answers.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Host/HostLib/Board.h"
#include "Host/HostLib/Inspect.h"

namespace {

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: qorhost <command> [arguments]\n"
               "commands:\n"
               "  inspect FILE...   print the tables of WebData, web table, web profile and\n"
               "                    web message files; exit status 1 when a file cannot be read\n"
               "  board DATA-FOLDER [--out FOLDER]\n"
               "                    starts the dispatch board against the answers of DATA-FOLDER\n"
               "                    and writes FOLDER/board.png (the board as a person sees it)\n"
               "                    and FOLDER/requests.log (what the host received); FOLDER is\n"
               "                    the current folder unless given\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    Usage(stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "inspect") == 0) {
    if (argc < 3) {
      Usage(stderr);
      return 2;
    }
    const std::vector<std::string> files(argv + 2, argv + argc);
    return qor::host::Inspect(files, std::cout, std::cerr);
  }
  if (std::strcmp(argv[1], "board") == 0) {
    std::string out = ".";
    if (argc == 5 && std::strcmp(argv[3], "--out") == 0) {
      out = argv[4];
    } else if (argc != 3) {
      Usage(stderr);
      return 2;
    }
    return qor::host::RunBoard(argv[2], out, std::cout, std::cerr);
  }
  std::fprintf(stderr, "qorhost: unknown command '%s'\n", argv[1]);
  Usage(stderr);
  return 2;
}
