#include "Platform/System/Registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/System/Folders.h"
#include "Platform/System/SystemError.h"
#include "testing/QorTesting.h"
#include "testing/TempSettings.h"

namespace qor::sys {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HKey k : opened) Registry::CloseKey(k);
  }

  HKey Create(std::string_view path, HKey root = HKEY_CURRENT_USER, uint32_t access = KEY_ALL_ACCESS) {
    HKey k = 0;
    EXPECT_EQ(Registry::CreateKeyEx(root, path, access, &k), ERROR_SUCCESS) << path;
    opened.push_back(k);
    return k;
  }
  int32_t Open(std::string_view path, HKey& k, uint32_t access = KEY_ALL_ACCESS, HKey root = HKEY_CURRENT_USER) {
    const int32_t e = Registry::OpenKeyEx(root, path, access, &k);
    if (e == ERROR_SUCCESS) opened.push_back(k);
    return e;
  }
  static void Set(HKey k, std::string_view name, uint32_t type, const std::string& bytes) {
    ASSERT_EQ(Registry::SetValueEx(k, name, type, reinterpret_cast<const uint8_t*>(bytes.data()),
                                   static_cast<uint32_t>(bytes.size())),
              ERROR_SUCCESS);
  }
  // The value's bytes read with a buffer of exactly its size; the type through type.
  static std::string Get(HKey k, std::string_view name, uint32_t* type = nullptr, int32_t* error = nullptr) {
    uint32_t size = 0;
    int32_t e = Registry::QueryValueEx(k, name, type, nullptr, &size);
    std::string bytes(size, '\0');
    if (e == ERROR_SUCCESS) e = Registry::QueryValueEx(k, name, type, reinterpret_cast<uint8_t*>(bytes.data()), &size);
    if (error) *error = e;
    return e == ERROR_SUCCESS ? bytes : std::string();
  }
  static std::vector<std::string> SubKeys(HKey k) {
    std::vector<std::string> names;
    char name[256];
    for (uint32_t i = 0;; ++i) {
      uint32_t length = sizeof name;
      if (Registry::EnumKeyEx(k, i, name, &length, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }
  static std::vector<std::string> ValueNames(HKey k) {
    std::vector<std::string> names;
    char name[256];
    for (uint32_t i = 0;; ++i) {
      uint32_t length = sizeof name;
      if (Registry::EnumValue(k, i, name, &length, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }

  test::TempSettings folder;
  std::vector<HKey> opened;
};

TEST_F(RegistryTest, KeysAreMadeOnTheWayAndFoundWithoutRegardToCase) {
  HKey made = 0;
  uint32_t disposition = 0;
  ASSERT_EQ(Registry::CreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Oxbrite\\Qorland\\", KEY_ALL_ACCESS, &made, &disposition),
            ERROR_SUCCESS);
  opened.push_back(made);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  HKey again = 0;
  ASSERT_EQ(Registry::CreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\oxbrite\\QORLAND", KEY_ALL_ACCESS, &again, &disposition),
            ERROR_SUCCESS);
  opened.push_back(again);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  HKey software = 0;
  ASSERT_EQ(Open("Software", software, KEY_READ, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(software), std::vector<std::string>{"Oxbrite"});  // the case first written
  // The roots are separate trees.
  HKey other = 0;
  EXPECT_EQ(Open("Software", other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Open("Software\\Oxbrite\\Missing", other, KEY_READ, HKEY_LOCAL_MACHINE), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, BadPathsAndHandlesAnswerThePlatformsCodes) {
  struct Case {
    const char* path;
    int32_t error;
  } const cases[] = {
      {"a\\\\b", ERROR_BAD_PATHNAME},
      {"\\a", ERROR_BAD_PATHNAME},
      {"a\\", ERROR_SUCCESS},
      {"", ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    HKey k = 0;
    EXPECT_EQ(Registry::CreateKeyEx(HKEY_CURRENT_USER, c.path, KEY_ALL_ACCESS, &k), c.error) << c.path;
    if (c.error == ERROR_SUCCESS) Registry::CloseKey(k);
  }
  HKey k = 0;
  EXPECT_EQ(Registry::CreateKeyEx(HKEY_CURRENT_USER, std::string(256, 'n'), KEY_ALL_ACCESS, &k), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Registry::CreateKeyEx(HKEY_CURRENT_USER, std::string(255, 'n'), KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
  EXPECT_EQ(Registry::CloseKey(k), ERROR_SUCCESS);
  EXPECT_EQ(Registry::CloseKey(k), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Registry::QueryValueEx(k, "x", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Registry::CloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ValuesKeepTypeAndBytesExactly) {
  HKey k = Create("Values");
  const std::string binary("\x00\x01\xFF\x00", 4);
  Set(k, "Bin", REG_BINARY, binary);
  Set(k, "Text", REG_SZ, std::string("abc\0", 4));
  Set(k, "", REG_SZ, std::string("default\0", 8));
  Set(k, "Odd", 77, "x");
  Set(k, "Empty", REG_SZ, "");
  uint32_t type = 0;
  EXPECT_EQ(Get(k, "bin", &type), binary);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(Get(k, "TEXT", &type), std::string("abc\0", 4));
  EXPECT_EQ(Get(k, "", &type), std::string("default\0", 8));
  EXPECT_EQ(Get(k, "Odd", &type), "x");
  EXPECT_EQ(type, 77u);
  int32_t e = 0;
  EXPECT_EQ(Get(k, "Empty", &type, &e), "");
  EXPECT_EQ(e, ERROR_SUCCESS);
  Get(k, "Missing", &type, &e);
  EXPECT_EQ(e, ERROR_FILE_NOT_FOUND);

  // A buffer too small is told the size needed and keeps its bytes.
  uint8_t small[2] = {9, 9};
  uint32_t size = sizeof small;
  EXPECT_EQ(Registry::QueryValueEx(k, "Bin", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(small[0], 9);
  EXPECT_EQ(Registry::QueryValueEx(k, "Bin", nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Registry::SetValueEx(k, "x", REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ValuesListInTheOrderMadeAndKeepTheirPlaceAndSpellingWhenReplaced) {
  HKey k = Create("Order");
  Set(k, "Zeta", REG_SZ, "1");
  Set(k, "alpha", REG_SZ, "2");
  Set(k, "Mid", REG_SZ, "3");
  Set(k, "ALPHA", REG_DWORD, std::string("\x05\0\0\0", 4));
  EXPECT_EQ(ValueNames(k), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
  uint32_t type = 0;
  EXPECT_EQ(Get(k, "Alpha", &type), std::string("\x05\0\0\0", 4));
  EXPECT_EQ(type, REG_DWORD);
  ASSERT_EQ(Registry::DeleteValue(k, "zeta"), ERROR_SUCCESS);
  EXPECT_EQ(Registry::DeleteValue(k, "zeta"), ERROR_FILE_NOT_FOUND);
  Set(k, "Zeta", REG_SZ, "again");
  EXPECT_EQ(ValueNames(k), (std::vector<std::string>{"alpha", "Mid", "Zeta"}));

  // Subkeys list by their upper-case names, as the platform sorts them.
  for (const char* name : {"b", "A_B", "AB", "a"}) Create(std::string("Order\\") + name);
  EXPECT_EQ(SubKeys(k), (std::vector<std::string>{"a", "AB", "A_B", "b"}));

  // Names and data that do not fit the caller's buffers.
  char name[3];
  uint32_t length = sizeof name;
  EXPECT_EQ(Registry::EnumValue(k, 0, name, &length, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  length = sizeof name;
  EXPECT_EQ(Registry::EnumKeyEx(k, 0, name, &length, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name), "a");
  EXPECT_EQ(Registry::EnumKeyEx(k, 4, name, &length, nullptr), ERROR_NO_MORE_ITEMS);
  uint8_t data[1];
  uint32_t dataSize = 1;
  char longName[16];
  length = sizeof longName;
  EXPECT_EQ(Registry::EnumValue(k, 2, longName, &length, nullptr, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 5u);
}

TEST_F(RegistryTest, QueryInfoKeyCountsAndMeasuresAndTimesTheKey) {
  HKey k = Create("Info");
  Create("Info\\Sub");
  Create("Info\\LongerSub");
  Set(k, "n", REG_SZ, std::string(10, 'x'));
  Set(k, "LongestName", REG_BINARY, "y");
  KeyInfo info;
  ASSERT_EQ(Registry::QueryInfoKey(k, &info), ERROR_SUCCESS);
  EXPECT_EQ(info.subKeys, 2u);
  EXPECT_EQ(info.maxSubKeyLen, 9u);
  EXPECT_EQ(info.values, 2u);
  EXPECT_EQ(info.maxValueNameLen, 11u);
  EXPECT_EQ(info.maxValueLen, 10u);
  const FileTime before = info.lastWriteTime;
  EXPECT_GT(before, 0u);
  ::usleep(2000);
  Set(k, "n", REG_SZ, "z");
  ASSERT_EQ(Registry::QueryInfoKey(k, &info), ERROR_SUCCESS);
  EXPECT_GT(info.lastWriteTime, before);
  EXPECT_LE(info.lastWriteTime, FileTimeNow());
}

TEST_F(RegistryTest, DeleteKeyNeedsAnEmptyKeyAndDeleteTreeTakesEverythingBelow) {
  HKey top = Create("Tree");
  HKey leaf = Create("Tree\\A\\B\\C");
  Set(leaf, "v", REG_SZ, "1");
  Create("Tree\\A\\D");
  EXPECT_EQ(Registry::DeleteKey(top, "A"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Registry::DeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Registry::DeleteKey(top, "A\\D"), ERROR_SUCCESS);
  EXPECT_EQ(Registry::DeleteKey(top, "A\\D"), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(Registry::DeleteTree(top, "a"), ERROR_SUCCESS);
  EXPECT_TRUE(SubKeys(top).empty());

  // A handle names its key: after the delete it answers "deleted", also once a key of the same
  // name is made again, and it never reaches the new key's values.
  uint32_t size = 0;
  EXPECT_EQ(Registry::QueryValueEx(leaf, "v", nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(Registry::SetValueEx(leaf, "v", REG_SZ, nullptr, 0), ERROR_KEY_DELETED);
  HKey fresh = Create("Tree\\A\\B\\C");
  EXPECT_EQ(Registry::QueryValueEx(fresh, "v", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Registry::EnumKeyEx(leaf, 0, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  HKey gone = 0;
  EXPECT_EQ(Open("Tree\\A\\B\\C", gone, KEY_READ), ERROR_SUCCESS);
}

// A damaged file whose key rows run in a loop through the root (the root's parent is a key
// below it): deleting the tree ends, takes the keys below, and the root stays.
TEST_F(RegistryTest, DeleteTreeEndsInAFileWhoseKeysRunInALoop) {
  Create("Loop\\Inner\\Leaf");
  Create("Other");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((Registry::StoreFolder() + "/HKEY_CURRENT_USER.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE keys SET parent = (SELECT id FROM keys WHERE fold = 'INNER') WHERE id = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(Registry::DeleteTree(HKEY_CURRENT_USER, "Loop"), ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(HKEY_CURRENT_USER), (std::vector<std::string>{"Other"}));
  HKey gone = 0;
  EXPECT_EQ(Open("Loop", gone, KEY_READ), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AccessIsCheckedAsTheHandleWasOpened) {
  Create("Rights");
  HKey reader = 0;
  ASSERT_EQ(Open("Rights", reader, KEY_READ), ERROR_SUCCESS);
  EXPECT_EQ(Registry::SetValueEx(reader, "v", REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED);
  HKey sub = 0;
  EXPECT_EQ(Registry::CreateKeyEx(reader, "Sub", KEY_ALL_ACCESS, &sub), ERROR_ACCESS_DENIED);
  HKey writer = 0;
  ASSERT_EQ(Open("Rights", writer, KEY_SET_VALUE), ERROR_SUCCESS);
  EXPECT_EQ(Registry::SetValueEx(writer, "v", REG_SZ, nullptr, 0), ERROR_SUCCESS);
  uint32_t size = 0;
  EXPECT_EQ(Registry::QueryValueEx(writer, "v", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Registry::NotifyChangeKeyValue(writer, false, REG_NOTIFY_CHANGE_LAST_SET, SyncEvent::Create(), true),
            ERROR_ACCESS_DENIED);
}

// Runs body in a child process that exits with 0 when body returns true.
template <class Body>
void InChild(Body body) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A machine store that this user may read but not write (a file of another user, or one
// without write permission) opens for reading: reads work, every write is refused.
TEST_F(RegistryTest, ARootWhoseFileCannotBeWrittenIsReadOnly) {
  HKey k = Create("Shared", HKEY_LOCAL_MACHINE);
  Set(k, "SchemaPath", REG_SZ, std::string("/opt/schemas\0", 13));
  const std::string store = Registry::StoreFolder();
  const bool root = ::geteuid() == 0;
  // Root writes every file, so the reader is a child that gives up root; the store's files and
  // folders then belong to another user, as a machine-wide store would.
  for (const std::string& path : {folder.path().string(), store})
    ASSERT_EQ(::chmod(path.c_str(), root ? 0755 : 0700), 0);
  for (const char* suffix : {"", "-wal", "-shm"})
    ::chmod((store + "/HKEY_LOCAL_MACHINE.db" + suffix).c_str(), root ? 0644 : 0400);
  InChild([root] {
    if (root && ::setuid(65534) != 0) return false;
    HKey reader = 0, writer = 0;
    uint32_t size = 64;
    uint8_t data[64];
    return Registry::OpenKeyEx(HKEY_LOCAL_MACHINE, "Shared", KEY_READ, &reader) == ERROR_SUCCESS &&
           Registry::QueryValueEx(reader, "SchemaPath", nullptr, data, &size) == ERROR_SUCCESS && size == 13 &&
           Registry::OpenKeyEx(HKEY_LOCAL_MACHINE, "Shared", KEY_ALL_ACCESS, &writer) == ERROR_ACCESS_DENIED &&
           Registry::CreateKeyEx(HKEY_LOCAL_MACHINE, "Other", KEY_READ, &writer) == ERROR_ACCESS_DENIED &&
           Registry::SetValueEx(HKEY_LOCAL_MACHINE, "v", REG_SZ, nullptr, 0) == ERROR_ACCESS_DENIED &&
           Registry::DeleteTree(HKEY_LOCAL_MACHINE, "Shared") == ERROR_ACCESS_DENIED;
  });
  for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((store + "/HKEY_LOCAL_MACHINE.db" + suffix).c_str(), 0600);
}

TEST_F(RegistryTest, StoreFilesAreTheUsersAlone) {
  Create("x");
  struct stat st{};
  ASSERT_EQ(::stat((Registry::StoreFolder() + "/HKEY_CURRENT_USER.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
  ASSERT_EQ(::stat(Registry::StoreFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// ---- change notification --------------------------------------------------------------------

TEST_F(RegistryTest, AWatchFiresOnceForTheChangesItsFilterNames) {
  HKey k = Create("Watched");
  auto names = SyncEvent::Create();
  auto values = SyncEvent::Create();
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_NAME, names, true), ERROR_SUCCESS);
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, values, true), ERROR_SUCCESS);
  Set(k, "v", REG_SZ, "1");
  EXPECT_FALSE(names->Wait(0));
  EXPECT_TRUE(values->Wait(0));
  values->Reset();
  Set(k, "v", REG_SZ, "2");
  EXPECT_FALSE(values->Wait(0)) << "a watch fires once";
  Create("Watched\\Child\\Grandchild");
  EXPECT_TRUE(names->Wait(0));

  // A change below the key reaches only a subtree watch; deleting the key fires every watch.
  auto shallow = SyncEvent::Create();
  auto deep = SyncEvent::Create();
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, shallow, true), ERROR_SUCCESS);
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, true, REG_NOTIFY_CHANGE_LAST_SET, deep, true), ERROR_SUCCESS);
  HKey grandchild = Create("Watched\\Child\\Grandchild");
  Set(grandchild, "g", REG_DWORD, std::string(4, '\0'));
  EXPECT_FALSE(shallow->Wait(0));
  EXPECT_TRUE(deep->Wait(0));
  ASSERT_EQ(Registry::DeleteTree(HKEY_CURRENT_USER, "Watched"), ERROR_SUCCESS);
  EXPECT_TRUE(shallow->Wait(0));

  EXPECT_EQ(Registry::NotifyChangeKeyValue(grandchild, false, 1, SyncEvent::Create(), true), ERROR_KEY_DELETED);
  EXPECT_EQ(Registry::NotifyChangeKeyValue(HKEY_CURRENT_USER, false, 1, SyncEvent::Create(), false),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Registry::NotifyChangeKeyValue(HKEY_CURRENT_USER, false, 0x10, SyncEvent::Create(), true),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ClosingTheHandleFiresItsWatch) {
  HKey k = Create("Closing");
  auto event = SyncEvent::Create();
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, event, true), ERROR_SUCCESS);
  opened.clear();
  ASSERT_EQ(Registry::CloseKey(k), ERROR_SUCCESS);
  EXPECT_TRUE(event->Wait(0));
}

// Watchers keep what they read until their watch fires; another folder's store is another
// registry, so every watch fires when the folder changes.
TEST_F(RegistryTest, ANewSettingsFolderFiresEveryWatch) {
  HKey k = Create("Moved");
  auto event = SyncEvent::Create();
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, event, true), ERROR_SUCCESS);
  EXPECT_FALSE(event->Wait(0));
  test::TempFolder other;
  Folders::SetSettingsFolder(other.path().string());
  EXPECT_TRUE(event->Wait(0));
}

TEST_F(RegistryTest, AnotherProcessesChangeFiresTheWatchWhenItIsTested) {
  HKey k = Create("Shared");
  Set(k, "v", REG_SZ, "mine");
  auto values = SyncEvent::Create();
  auto names = SyncEvent::Create();
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, values, true), ERROR_SUCCESS);
  ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_NAME, names, true), ERROR_SUCCESS);
  // The child's registry starts afresh: the handles of this process are not its own.
  InChild([k] {
    HKey child = 0;
    if (Registry::QueryValueEx(k, "v", nullptr, nullptr, nullptr) != ERROR_INVALID_HANDLE) return false;
    if (Registry::OpenKeyEx(HKEY_CURRENT_USER, "Shared", KEY_ALL_ACCESS, &child) != ERROR_SUCCESS) return false;
    const char text[] = "theirs";
    return Registry::SetValueEx(child, "v", REG_SZ, reinterpret_cast<const uint8_t*>(text), sizeof text) == ERROR_SUCCESS;
  });
  EXPECT_TRUE(values->Wait(0));
  EXPECT_FALSE(names->Wait(0)) << "a change of values is not a change of names";
  EXPECT_EQ(Get(k, "v"), std::string("theirs\0", 7));
  InChild([] { HKey c = 0; return Registry::CreateKeyEx(HKEY_CURRENT_USER, "Shared\\New", KEY_READ, &c) == ERROR_SUCCESS; });
  EXPECT_TRUE(names->Wait(0));
}

// Every commit of another process shows at the next test of a watch, however close together
// the commits come and also when the file's log has just been emptied and starts again from its
// first frame (the log file then keeps its size, and its time may keep its tick).
TEST_F(RegistryTest, EachOfAnotherProcessesCommitsShowsAtTheNextTest) {
  HKey k = Create("Shared");
  Set(k, "v", REG_SZ, "start");
  const std::string file = Registry::StoreFolder() + "/HKEY_CURRENT_USER.db";
  int go[2], done[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  constexpr int kRounds = 60;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(go[1]);
    ::close(done[0]);
    HKey child = 0;
    if (Registry::OpenKeyEx(HKEY_CURRENT_USER, "Shared", KEY_ALL_ACCESS, &child) != ERROR_SUCCESS) ::_exit(1);
    for (int i = 0; i < kRounds; ++i) {
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) ::_exit(3);
      const std::string text = "theirs " + std::to_string(i);
      if (Registry::SetValueEx(child, "v", REG_SZ, reinterpret_cast<const uint8_t*>(text.data()),
                               static_cast<uint32_t>(text.size())) != ERROR_SUCCESS)
        ::_exit(5);
      if (::write(done[1], &byte, 1) != 1) ::_exit(6);
    }
    ::_exit(0);
  }
  ::close(go[0]);
  ::close(done[1]);
  // A connection of this process's own empties the log between changes.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM keys", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(raw, 5000);
  const auto pipeSignal = ::signal(SIGPIPE, SIG_IGN);
  for (int i = 0; i < kRounds; ++i) {
    auto changed = SyncEvent::Create();
    ASSERT_EQ(Registry::NotifyChangeKeyValue(k, false, REG_NOTIFY_CHANGE_LAST_SET, changed, true), ERROR_SUCCESS);
    EXPECT_FALSE(changed->Wait(0)) << "round " << i << ": nothing changed yet";
    // Two changes in three follow an emptied log, so they are written from the log's start
    // and leave it as long as the change before did.
    if (i % 3 != 2) {
      EXPECT_EQ(sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), SQLITE_OK);
    }
    char byte = 'x';
    // A child that stopped shows in its status below (its pipe then fails, not the test).
    if (::write(go[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1) break;
    EXPECT_TRUE(changed->Wait(0)) << "round " << i << ": the other process's change was not seen";
    EXPECT_EQ(Get(k, "v"), "theirs " + std::to_string(i));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  ::signal(SIGPIPE, pipeSignal);
  sqlite3_close(raw);
  ::close(go[1]);
  ::close(done[0]);
}

// A writer killed in the middle of its writes loses none it had committed: the child reports
// each value after SetValueEx returned, and every reported value must be there, whole.
TEST_F(RegistryTest, KillingAWriterLosesNothingCommitted) {
  Create("Crash");
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(pipeFds[0]);
    HKey k = 0;
    if (Registry::OpenKeyEx(HKEY_CURRENT_USER, "Crash", KEY_ALL_ACCESS, &k) != ERROR_SUCCESS) ::_exit(1);
    for (uint32_t i = 0;; ++i) {
      const std::string name = "v" + std::to_string(i);
      const std::string data = std::string(i % 300, 'a' + i % 26) + std::to_string(i);
      if (Registry::SetValueEx(k, name, REG_BINARY, reinterpret_cast<const uint8_t*>(data.data()),
                               static_cast<uint32_t>(data.size())) != ERROR_SUCCESS)
        ::_exit(2);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
  }
  ::close(pipeFds[1]);
  uint32_t last = 0;
  bool any = false;
  for (uint32_t i; ::read(pipeFds[0], &i, sizeof i) == sizeof i;) {
    last = i;
    any = true;
    if (i >= 400) break;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  for (uint32_t i; ::read(pipeFds[0], &i, sizeof i) == sizeof i;) last = i;
  ::close(pipeFds[0]);
  ASSERT_TRUE(any) << "the writer wrote nothing";

  // A fresh connection, as after a restart.
  Folders::SetSettingsFolder(folder.path().string());
  opened.clear();
  HKey k = 0;
  ASSERT_EQ(Open("Crash", k, KEY_READ), ERROR_SUCCESS);
  for (uint32_t i = 0; i <= last; ++i) {
    int32_t e = 0;
    const std::string data = Get(k, "v" + std::to_string(i), nullptr, &e);
    ASSERT_EQ(e, ERROR_SUCCESS) << "value " << i << " of " << last << " lost";
    EXPECT_EQ(data, std::string(i % 300, 'a' + i % 26) + std::to_string(i));
  }
  KeyInfo info;
  ASSERT_EQ(Registry::QueryInfoKey(k, &info), ERROR_SUCCESS);
  EXPECT_GE(info.values, last + 1);
  EXPECT_LE(info.values, last + 2) << "at most the one write in flight besides";
}

TEST_F(RegistryTest, SystemMessagesEndWithTheLineEndTheLibrariesCutOff) {
  EXPECT_EQ(FormatSystemMessage(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.\r\n");
  EXPECT_EQ(FormatSystemMessage(ERROR_ACCESS_DENIED), "Access is denied.\r\n");
  EXPECT_EQ(FormatSystemMessage(ERROR_KEY_DELETED),
            "Illegal operation attempted on a registry key that has been marked for deletion.\r\n");
  EXPECT_EQ(FormatSystemMessage(4242), "");
}

}  // namespace
}  // namespace qor::sys
