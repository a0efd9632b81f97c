// qorhost: the stand-in for the host application. It grows with the system; for now
// it only tells how it is used.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: qorhost <command> [arguments]\n"
                "commands are added as the libraries and controls are built\n");
    return argc < 2 ? 0 : 0;
  }
  std::fprintf(stderr, "qorhost: unknown command '%s'\n", argv[1]);
  return 2;
}
