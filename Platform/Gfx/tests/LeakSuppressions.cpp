// The leak checker reads these suppressions without any environment setting, so the test
// program is clean when run by hand too; ctest also passes cmake/lsan.supp.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
