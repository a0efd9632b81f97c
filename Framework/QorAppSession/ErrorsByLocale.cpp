#include "Framework/QorAppSession/ErrorsByLocale.h"

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/modASMsg.h"

namespace qor {

ErrorsByLocale::ErrorsByLocale() {
  auto english = std::make_shared<Collection<std::string>>();
  english->Add("This application server does not support AppID %0%.", std::to_string(qoraserrLoginInvalidIntfVersion));
  english->Add("Client has not registered.  Incoming messages will be ignored until registration has been completed.",
               std::to_string(qoraserrLoginNoLogin));
  english->Add("Unknown interface version %0%.  Message cannot be handled.", std::to_string(qoraserrLoginLoginFailed));
  locales_.Add(english, "1033");

  auto spanish = std::make_shared<Collection<std::string>>();
  spanish->Add("Esto servidor de aplicaci\xC3\xB3n no conoce el AppID %0%.", std::to_string(qoraserrLoginInvalidIntfVersion));
  spanish->Add("El cliente no ha registrado.  Los mensajes entrantes se har\xC3\xA1n caso hasta el registro se ha terminado.",
               std::to_string(qoraserrLoginNoLogin));
  spanish->Add("Versi\xC3\xB3n desconocida del interfaz %0%.  El mensaje no se puede procesar. ",
               std::to_string(qoraserrLoginLoginFailed));
  for (int32_t lcid : {1034, 3082, 2058, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370,
                       16394, 17418, 18442, 19466, 20490, 21514, 58378})
    locales_.Add(spanish, std::to_string(lcid));
}

std::string ErrorsByLocale::ASLocaleError(int32_t Number, int32_t LocaleID, const std::vector<Variant>& Params) const {
  const std::string locale = std::to_string(LocaleID);
  const Table& table = locales_.Exists(locale) ? locales_.Item(locale) : locales_.Item("1033");
  return modASMsg::SubstituteText(table->Item(std::to_string(Number)), Params);
}

}  // namespace qor
