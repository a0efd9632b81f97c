// Stavelin: the answer check. Every answer of the host is looked at for an "Error" table
// (profiles, profile, document or bare table); a non-zero error number shows the error dialog
// with the caller's location.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/Common/frmError.h"

namespace qor::stavelin {

// Finds out whether an answer of the host carries an error table and, when its number is not zero,
// tells the user. Strings and objects both end in the five-argument CheckAnswer, which clears the
// last error, locates the table and then takes number and description from its row 1. The result
// says that a table named Error was found, even one whose number is 0. Text parsed on the way can
// be handed back to the caller through the optional pointers.
bool Stavelin::CheckError(Variant& data, std::string location) {
  return data.IsString() ? CheckAnswer(data.AsString(), location, nullptr) : CheckAnswer(nullptr, data, location, nullptr);
}

bool Stavelin::CheckAnswer(const std::string& text, const std::string& location,
                           std::shared_ptr<QorWebTable>* read, std::shared_ptr<QorWebData>* readData) {
  // Fills the object argument, which is not looked at as long as the text pointer is set.
  static const Variant none;
  return CheckAnswer(&text, none, location, read, readData);
}

// Table is filled only when the text holds none of the three document tags, Data only when the
// data tag is there without a profile tag. Otherwise they stay as constructed, so test them before
// use.
Stavelin::CheckedAnswer Stavelin::CheckRequest(SVParams& params, const std::string& location) {
  CheckedAnswer answer;
  answer.Error = CheckAnswer(params.ResultXML, location, &answer.Table, &answer.Data);
  return answer;
}

namespace {
constexpr std::string_view kWebTag = "<Web";
}  // namespace

bool Stavelin::CheckAnswer(const std::string* answerText, const Variant& data, const std::string& location,
                           std::shared_ptr<QorWebTable>* read, std::shared_ptr<QorWebData>* readData) {
  ClearError();
  bool found = false;
  std::shared_ptr<QorWebTable> errorTable;
  TryStep([&] {
    auto documentError = [](const std::shared_ptr<QorWebData>& doc) -> std::shared_ptr<QorWebTable> {
      if (!doc || !doc->Exists("Error")) return nullptr;
      return doc->Table(Variant("Error"));
    };
    auto profileError = [&](const std::shared_ptr<QorWebProfile>& profile) -> std::shared_ptr<QorWebTable> {
      return profile ? documentError(profile->WebData()) : nullptr;
    };
    // Only profile 1 is consulted. Numbering starts at 1, so the count is tested first to keep an
    // empty list from being indexed.
    auto profilesError = [&](const std::shared_ptr<QorWebProfiles>& profiles) -> std::shared_ptr<QorWebTable> {
      if (!profiles || profiles->Count() < 1) return nullptr;
      return profileError(profiles->Profile(Variant(int32_t{1})));
    };
    auto tableError = [](const std::shared_ptr<QorWebTable>& table) -> std::shared_ptr<QorWebTable> {
      return table && table->Name() == "Error" ? table : nullptr;
    };
    if (answerText) {
      const std::string& text = *answerText;
      // Which of the three documents' tags the text holds anywhere, in one pass over it.
      bool hasProfiles = false, hasProfile = false, hasData = false;
      for (size_t at = text.find(kWebTag); at != std::string::npos; at = text.find(kWebTag, at + 1)) {
        // The ">" belongs to each test: "<WebProfiles>" leaves "Profiles>", which does not pass
        // for "Profile>".
        const std::string_view rest = std::string_view(text).substr(at + kWebTag.size());
        hasProfiles = hasProfiles || rest.starts_with("Profiles>");
        hasProfile = hasProfile || rest.starts_with("Profile>");
        hasData = hasData || rest.starts_with("Data>");
      }
      // The outermost document must win: a profile list leads to profiles and a profile to its
      // data, so text holding all three tags is loaded as profiles.
      if (hasProfiles) {
        auto profiles = std::make_shared<QorWebProfiles>();
        profiles->LoadXMLString(text);
        errorTable = profilesError(profiles);
      } else if (hasProfile) {
        auto profile = std::make_shared<QorWebProfile>();
        profile->LoadXMLString(text);
        errorTable = profileError(profile);
      } else if (hasData) {
        auto doc = std::make_shared<QorWebData>();
        doc->LoadXMLString(text);
        errorTable = documentError(doc);
        if (readData) *readData = doc;
      } else {
        auto table = std::make_shared<QorWebTable>();
        table->LoadXMLString(text);
        errorTable = tableError(table);
        // The loader that reads this answer next takes the table instead of reading it again.
        if (read) *read = table;
      }
    } else if (data.IsObject()) {
      if (auto table = data.AsObjectOf<QorWebTable>())
        errorTable = tableError(table);
      else if (auto doc = data.AsObjectOf<QorWebData>())
        errorTable = documentError(doc);
      else if (auto profiles = data.AsObjectOf<QorWebProfiles>())
        errorTable = profilesError(profiles);
      else if (auto profile = data.AsObjectOf<QorWebProfile>())
        errorTable = profileError(profile);
    }
  });
  if (errorTable) {
    // Set before the row is read, so a table without a usable row still makes the result true,
    // with the last error number left at 0.
    found = true;
    std::string numberText;
    double number = 0;
    bool readable = false;
    TryStep([&] {
      auto row = errorTable->Row(1);
      numberText = row->Field(Variant("ErrorNumber"));
      number = Val(numberText);
      mLastErrorDescription = row->Field(Variant("ErrorDescription"));
      // Comes last: a failure at either field leaves it false, and a half-read row shows no
      // dialog.
      readable = true;
    });
    if (!readable || number != 0) {
      TryStep([&] { forms::Screen::SetMousePointer(kDefaultPointer); });
    }
    if (readable && number != 0) {
      // The leading number decides: "12abc" is error 12 and is shown like any other.
      double whole = RoundHalfEven(number);
      // Clamped before the cast, since converting a double outside the int32_t range is undefined.
      // 3000000000 becomes 2147483647.
      if (whole > INT32_MAX) whole = INT32_MAX;
      if (whole < INT32_MIN) whole = INT32_MIN;
      mLastErrorNumber = static_cast<int32_t>(whole);
      TryStep([&] {
        frmError::Shared()->ShowError(mLastErrorNumber, mLastErrorDescription, location, Translator(), this);
      });
    } else {
      // The description may have been stored already, so it is dropped here to keep number 0 from
      // carrying a text.
      mLastErrorDescription.clear();
    }
  }
  TryStep([&] { DoEvents(); });
  return found;
}

void Stavelin::ClearError() {
  mLastErrorNumber = 0;
  mLastErrorDescription.clear();
}

}  // namespace qor::stavelin
