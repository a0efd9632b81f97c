#include "Framework/QorAppProtocol/modASProt.h"

namespace qor::modASProt {

void RaiseProtocolError(int32_t number, const std::vector<Variant>& params) {
  const sys::TableLanguage language = sys::UserTableLanguage();
  const ErrorDef* known = FindError(kAppProtErrors, number);
  if (known) {
    const std::string text = AppProtErrors::Text(number, language);
    RaiseList(known->Worded(text), ErrorValueTexts(params));
  }
  // The unknown number's text takes the number first; the parameters then go into that text.
  const std::string unknown = AppProtErrors::Text(kAppProtUnknownError.Number, language);
  const std::string text = ErrorText(kAppProtUnknownError.Worded(unknown), std::vector<std::string>{std::to_string(number)});
  RaiseList(kAppProtUnknownError.Numbered(number).Worded(text), ErrorValueTexts(params));
}

void RaiseBadPacket(QorAppProtReaderDetail detail, const std::vector<Variant>& value) {
  RaiseProtocolError(qoraperrBadPacket, {Variant(Substitute(AppProtErrors::DetailText(detail), ErrorValueTexts(value)))});
}

}  // namespace qor::modASProt
