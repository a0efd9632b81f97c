#include "Framework/QorXMLMessage/Internal/MsgFolders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Framework/QorXMLMessage/Internal/FolderSettingsHold.h"

#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/tests/MsgTesting.h"
#include "Platform/Runtime/Strings.h"

namespace qor {
namespace {

using namespace MsgFolders;

class MsgFoldersTest : public test::MsgFixture {};

TEST_F(MsgFoldersTest, UnsetFoldersTakeTheirDefaultsAndStoreThem) {
  QorRegistry reg;
  reg.SetApplicationID(kApplicationID);
  reg.RemoveSetting("", kSchemaPath);
  EXPECT_EQ(DefaultSchemaFolder().back(), '/');
  EXPECT_NE(DefaultSchemaFolder().find("/share/"), std::string::npos);
  EXPECT_EQ(ResolveSchemaLocation("Orders"), DefaultSchemaFolder() + "Orders.xml");
  EXPECT_EQ(Folder(kSchemaPath), DefaultSchemaFolder());
  EXPECT_EQ(ResolveMessageLocation("Out"), DefaultMessageFolder() + "/Out.xml");
  EXPECT_EQ(Folder(kMsgPath), DefaultMessageFolder() + "/");
  // The empty name is the folder with its separator.
  EXPECT_EQ(ResolveMessageLocation(""), DefaultMessageFolder() + "/");
}

TEST_F(MsgFoldersTest, NamesAreJoinedToTheirFolder) {
  SetFolder(kMsgPath, "/srv/msgs");
  struct Case { const char* name; const char* location; };
  const Case cases[] = {
      {"Out", "/srv/msgs/Out.xml"},
      {"Out.tmp", "/srv/msgs/Out.tmp"},
      {"  Out.xml  ", "/srv/msgs/Out.xml"},
      {"  Out", "/srv/msgs/Out.xml"},
      {"Out.xml ", "/srv/msgs/Out.xml"},
      {"day\\Out", "/srv/msgs/day/Out.xml"},
      {"./day/../Out", "/srv/msgs/Out.xml"},
      {"../Out", "/srv/Out.xml"},
      {"a.b\\Out", "/srv/msgs/a.b/Out.xml"},
      // Absolute names and URLs stand as they are (only ".xml" is added).
      {"/tmp/Msg.tmp", "/tmp/Msg.tmp"},
      {"/tmp/Msg", "/tmp/Msg.xml"},
      {"C:\\Temp\\Msg.tmp", "C:\\Temp\\Msg.tmp"},
      {"http://host/a/Msg", "http://host/a/Msg.xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveMessageLocation(c.name), c.location) << c.name;
  EXPECT_EQ(Folder(kMsgPath), "/srv/msgs/");
  // A folder written with backslashes works as well.
  SetFolder(kMsgPath, "\\srv\\msgs\\");
  EXPECT_EQ(ResolveMessageLocation("Out"), "/srv/msgs/Out.xml");
}

TEST_F(MsgFoldersTest, AHoldReadsEachFolderOnceAndAChangeCountsAfterIt) {
  SetFolder(kSchemaPath, "/srv/a");
  SetFolder(kMsgPath, "/srv/m");
  {
    const FolderSettingsHold outer;
    EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/a/Orders.xml");
    SetFolder(kSchemaPath, "/srv/b");
    {
      const FolderSettingsHold inner;
      EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/a/Orders.xml");
      // Each setting keeps its own folder in the hold.
      EXPECT_EQ(ResolveMessageLocation("Out"), "/srv/m/Out.xml");
      SetFolder(kMsgPath, "/srv/n");
    }
    EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/a/Orders.xml");
    EXPECT_EQ(ResolveMessageLocation("Out"), "/srv/m/Out.xml");
  }
  EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/b/Orders.xml");
  EXPECT_EQ(ResolveMessageLocation("Out"), "/srv/n/Out.xml");
  // The folder goes back with its separator, and a setting that holds it stays as it is.
  EXPECT_EQ(Folder(kSchemaPath), "/srv/b/");
  EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/b/Orders.xml");
  EXPECT_EQ(Folder(kSchemaPath), "/srv/b/");
}

// Between loads the folder read last is kept; a change to the setting's key, by this process
// or another, still counts from the next load on.
TEST_F(MsgFoldersTest, AKeptFolderFollowsEveryChangeOfItsSetting) {
  auto inChild = [](const std::function<void()>& change) {
    const pid_t child = fork();
    if (child == 0) {
      change();
      _exit(0);
    }
    int status = 1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  auto removeKey = [] {
    QorRegistry reg;
    reg.SetApplicationID(kApplicationID);
    reg.RemoveSetting("", kSchemaPath);
    reg.RemoveSetting("", kMsgPath);
    reg.RemoveSetting("", "");
  };
  // Each folder is stored with its separator, so no load writes it back.
  auto loads = [](const std::string& folder) {
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ResolveSchemaLocation("Orders"), folder + "Orders.xml") << i;
  };
  SetFolder(kSchemaPath, "/srv/a/");
  loads("/srv/a/");
  inChild([] { SetFolder(kSchemaPath, "/srv/b/"); });
  loads("/srv/b/");
  SetFolder(kSchemaPath, "/srv/c/");
  loads("/srv/c/");
  inChild(removeKey);
  loads(DefaultSchemaFolder());
  SetFolder(kSchemaPath, "/srv/d/");
  loads("/srv/d/");
  removeKey();
  loads(DefaultSchemaFolder());
  // A child made by fork reads the setting for itself.
  inChild([] {
    SetFolder(kSchemaPath, "/srv/e/");
    if (ResolveSchemaLocation("Orders") != "/srv/e/Orders.xml") _exit(1);
  });
  loads("/srv/e/");
}

TEST_F(MsgFoldersTest, AUrlFolderResolvesByUrlRules) {
  SetFolder(kSchemaPath, "http://host/schemas");
  EXPECT_EQ(ResolveSchemaLocation("Orders"), "http://host/schemas/Orders.xml");
  EXPECT_EQ(Folder(kSchemaPath), "http://host/schemas/");
  EXPECT_EQ(ResolveSchemaLocation("../My Orders"), "http://host/My%20Orders.xml");
  EXPECT_EQ(ResolveSchemaLocation(""), "http://host/schemas/");
}

// A location is a URL by its scheme in any case; a scheme cut short, one not at the start, or
// a character outside ASCII in it (the long s folds to "s" but is no "s" of "https") makes none.
TEST_F(MsgFoldersTest, UrlsAreKnownByTheirSchemeInAnyCase) {
  struct Case { const char* location; bool url; };
  const Case cases[] = {
      {"http://h/a", true},   {"HTTP://h/a", true},    {"Https://h/a", true},  {"fTp://h/a", true},
      {"FILE:///a/b", true},  {"file:", true},         {"http", false},        {"", false},
      {"htt:/a", false},      {"/srv/http:/a", false}, {"C:\\http:", false}, {"http\xC5\xBF:/a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUrl(c.location), c.url) << c.location;
  // A file URL is a path: the folder it names is read as one.
  SetFolder(kSchemaPath, "FILE:///srv/My%20Schemas");
  EXPECT_EQ(ResolveSchemaLocation("Orders"), "/srv/My Schemas/Orders.xml");
}

TEST_F(MsgFoldersTest, LocationsSplitIntoFolderAndFileName) {
  struct Case { const char* location; const char* folder; const char* file; };
  const Case cases[] = {
      {"C:\\A\\B.xml", "C:\\A\\", "B.xml"},
      {"/a/b/B.xml", "/a/b/", "B.xml"},
      {"/B.xml", "/", "B.xml"},
      {"http://host/x/B.xml", "http://host/x", "B.xml"},
      {"file:///a/My%20B/B.xml", "/a/My B/", "B.xml"},
      {"B.xml", "/", "B.xml"},
      {"/a/b/", "/a/b/", "b/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOfLocation(c.location), c.folder) << c.location;
    EXPECT_EQ(FileNameOfLocation(c.location), c.file) << c.location;
  }
}

TEST_F(MsgFoldersTest, OutsideTextNamesOnlySchemasInTheSchemaFolder) {
  const std::string folder = ResolveSchemaLocation("");
  // Found without regard to letter case: the library lower-cases locations.
  EXPECT_EQ(SchemaFileInFolder(folder + "orders.xml"), folder + "Orders.xml");
  EXPECT_EQ(SchemaFileInFolder(LCase(folder) + "ORDERS.XML"), folder + "Orders.xml");
  EXPECT_EQ(SchemaFileInFolder("orders.xml"), folder + "Orders.xml");
  const std::string refused[] = {
      "/etc/passwd", folder + "../QorXMLMessage.xml", folder, "http://host/Orders.xml", "ftp://host/Orders.xml",
      "C:\\Schemas\\Orders.xml", folder + "Missing.xml", folder + "..", "file://" + folder + "Orders.xml",
      folder + "sub/../Orders.xml"};
  for (const std::string& location : refused) {
    int32_t number = 0;
    const std::string text = test::DescriptionOf([&] { SchemaFileInFolder(location); }, &number);
    EXPECT_EQ(number, qorMsgErrorLoadingSchema) << location;
    EXPECT_NE(text.find("Source:" + location), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qor
