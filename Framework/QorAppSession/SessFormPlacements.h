#pragma once
// The host's saved window placements (QorAppSessClient's SaveFormInfo and LoadFormInfo):
// each window's placement record kept as a row of the table "qorasForms" in the web data of
// the current profile, found by the window's name, so that it travels with the profile to
// the login server and comes back at the next login. The row's columns are "FormName" and
// the ten values of the record as decimal text (StoredPlacement).
//
// Nothing here catches failures: a stored text that is not a whole number fails the load
// with a type mismatch (13), and a failing profile update reaches the caller.

#include <functional>
#include <memory>
#include <string>

namespace qor {

class QorWebProfile;
class QorWebRow;
namespace forms {
class Form;
}

class SessFormPlacements {
 public:
  // Sends the profiles to the login server (QorAppSessClient::UpdateProfiles).
  using UpdateProfiles = std::function<void()>;

  // The column list the table is created with.
  static constexpr const char* kColumns =
      "FormName,Flags,MaxPosX,MaxPosY,MinPosX,MinPosY,NormPosTop,NormPosBottom,NormPosLeft,NormPosRight,ShowState";
  static constexpr const char* kTable = "qorasForms";

  // The window's row (the first whose "FormName" is the name), made with the table when
  // missing; a table or row made here sends the profiles.
  static std::shared_ptr<QorWebRow> GetFormRow(QorWebProfile& profile, const std::string& formName,
                                               const UpdateProfiles& update);
  // Without a profile nothing happens. Writes the window's placement into its row, then
  // sends the profiles.
  static void SaveFormInfo(const std::shared_ptr<QorWebProfile>& profile, const forms::Form& formObj,
                           const UpdateProfiles& update);
  // Without a profile nothing happens. Puts the stored placement back on the window; a
  // field missing or empty keeps the window's current value.
  static void LoadFormInfo(const std::shared_ptr<QorWebProfile>& profile, forms::Form& formObj,
                           const UpdateProfiles& update);
};

}  // namespace qor
