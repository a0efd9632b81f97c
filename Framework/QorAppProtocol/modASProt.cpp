#include "Framework/QorAppProtocol/modASProt.h"

#include "Framework/QorUtility/QorUtility.h"

namespace qor::modASProt {

void RaiseProtocolError(int32_t number, const std::vector<Variant>& params) {
  const QorUtility utility;
  std::string text = AppProtErrors::Text(number);
  if (text.empty()) text = utility.TextSubstitute("Unknown Error %0%", {Variant(number)});
  throw Error(number, utility.TextSubstitute(text, params), kSource);
}

void RaiseBadPacket(QorAppProtReaderDetail detail, const std::vector<Variant>& value) {
  RaiseProtocolError(qoraperrBadPacket, {Variant(QorUtility().TextSubstitute(AppProtErrors::DetailText(detail), value))});
}

}  // namespace qor::modASProt
