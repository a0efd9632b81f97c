#include "Host/HostLib/Commands/Inspect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "testing/QorFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qor::host::Inspect;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome InspectPaths(const std::vector<std::string>& paths) {
  std::ostringstream out, err;
  const int status = Inspect(paths, out, err);
  return {status, out.str(), err.str()};
}

std::string Fixture(const char* name) { return std::string(QOR_FIXTURES) + "/" + name; }

// Every sample file with the tables it must show. A sample added without a line here fails,
// so the list stays the list of what the samples hold.
const std::map<std::string, std::vector<std::string>> kSampleTables = {
    {"session.xml", {"SessionInfo"}},
    {"translation-en.xml", {"TranslationTable"}},
    {"translation-es.xml", {"TranslationTable"}},
    {"masterdata.xml",
     {"RegionalFormats", "OriginalBusinessUnit", "UserStatus", "JobType", "IVRCallType", "IVRCallStatus"}},
    {"users.xml", {"FSR"}},
    {"workorders.xml", {"WorkOrder"}},
    {"technician.xml", {"FSR", "WorkOrder", "Break"}},
    {"profiles.xml", {"SVConfig"}},
    {"login-response.xml", {"TranslationTable", "SVConfig"}},
};

TEST(InspectTest, EverySampleIsReadAndShowsItsTables) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(QOR_SAMPLES))
    if (entry.path().extension() == ".xml") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  for (const auto& file : files) {
    SCOPED_TRACE(file);
    auto expected = kSampleTables.find(file);
    ASSERT_NE(expected, kSampleTables.end()) << "sample without expected tables";
    const Outcome run = InspectPaths({std::string(QOR_SAMPLES) + "/" + file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const auto& table : expected->second)
      EXPECT_NE(run.out.find("table \"" + table + "\": "), std::string::npos) << table;
  }
  EXPECT_EQ(files.size(), kSampleTables.size()) << "a listed sample is missing";
}

TEST(InspectTest, SamplesShowWhatTheControlsRead) {
  // A few fields that prove the samples are read field by field: UTF-8, a quoted comma, a
  // doubled quote, an escaped ampersand, nested message and profile values.
  const std::string samples = QOR_SAMPLES;
  const Outcome run =
      InspectPaths({samples + "/workorders.xml", samples + "/users.xml", samples + "/login-response.xml"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* text : {"table \"WorkOrder\": 57 columns, 10 rows", "Unit 4, 220 Harbour Road", "Sam \"Ace\"",
                           "Feld & Sons Bakery, 2 Market Square", "Tomás",
                           "WebMessage \"ASLoginResponse\", version \"1\", 3 children", "values: 8",
                           "child 2: WebMessage \"SessionInfo\"", "profile \"Map view\": 1 table", "SessionID"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST(InspectTest, TablesPrintAligned) {
  const std::string path = Fixture("small.xml");
  const Outcome run = InspectPaths({path});
  ASSERT_EQ(run.status, 0) << run.err;
  // Widths count characters ("Tomás"), a row longer than its head shows its extra field, a
  // short row leaves its cells empty, and no line ends in blanks.
  EXPECT_EQ(run.out,
            "== " + path + ": WebData, 2 tables\n"
            "table \"Crew\": 3 columns, 4 rows\n"
            "  Code  Name         Note           +1\n"
            "  ----  -----------  -------------  -----\n"
            "  T1    Tomás Reyes  van 12, north\n"
            "  T22   Ana          says \"hi\"\n"
            "  T3\n"
            "  T4    Bo                          extra\n"
            "table \"Empty\": 0 columns, 0 rows\n");
}

TEST(InspectTest, UnreadableFilesGiveTheLibrarysErrorAndFailTheRun) {
  struct Case {
    const char* file;
    const char* error;  // what the error line must hold
  };
  const Case cases[] = {
      {"not-webdata.xml", "error -2147218002: XML is not in the proper format for the QorWebData object\n"},
      {"profile-without-id.xml", "error -2147217997: XML is not in the proper format for the QorWebProfile object\n"},
      {"truncated.xml", "error -"},  // the parser's own code and reason
      {"missing.xml", "error 53: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = Fixture(c.file);
    const Outcome run = InspectPaths({path, std::string(QOR_SAMPLES) + "/session.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(path + ": " + c.error, 0), 0u) << run.err;
    // Nothing of the broken file is printed; the files after it still are.
    EXPECT_EQ(run.out.find(path), std::string::npos);
    EXPECT_NE(run.out.find("table \"SessionInfo\""), std::string::npos);
  }
}

// Lines go out as they are made, yet a failure deep in a file (a table that cannot be bound,
// behind one that printed well) still leaves nothing of the file printed.
TEST(InspectTest, AFailureDeepInAFilePrintsNothingOfIt) {
  const fs::path path = fs::temp_directory_path() / ("inspect-deep-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path) << "<WebMessage wmName=\"M\" wmVersion=\"1\"><WebTable><Name>Good</Name><Head>a</Head>"
                         "<Rows><Row>1</Row></Rows></WebTable><WebData><WebTable><Name>Bad</Name>"
                         "<Head>Code,code</Head><Rows/></WebTable></WebData></WebMessage>";
  const Outcome run = InspectPaths({path.string()});
  fs::remove(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind(path.string() + ": error 457: ", 0), 0u) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
