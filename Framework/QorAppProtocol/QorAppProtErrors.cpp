#include "Framework/QorAppProtocol/QorAppProtErrors.h"

#include <string_view>

namespace qor::AppProtErrors {

namespace {

struct SpanishText {
  int32_t number;
  std::string_view text;
};

// The Spanish table of the errors, under the same numbers and with the same placeholders.
constexpr SpanishText kAppProtSpanish[] = {
    {qoraperrNotConnected, "Cliente no conectado"},
    {qoraperrBadPacket, "Se detectó un paquete no válido:  %0%"},
    {qoraperrCantManage, "No se puede cambiar la opción de administración mientras se está escuchando"},
    {qoraperrBadData, "Tipo de datos desconocido: %0%"},
    {qoraperrBadWebData, "Los datos devueltos no tienen el formato WebData correcto"},
    {qoraperrTooManyConnections, "Conexión rechazada: el servidor ya tiene %0% conexiones"},
    {qoraperrTooManyBadPackets, "Conexión cerrada tras %0% paquetes no válidos"},
    {qoraperrEventDropped, "Evento del cliente descartado tras %0% entregas fallidas"},
    {qoraperrIdleTimeOut, "Conexión desde %0% cerrada: inactiva durante %1% segundos"},
    {qoraperrHandshakeTimeOut, "Conexión desde %0% cerrada: no se completó la negociación TLS en %1% segundos"},
    {qoraperrTooManyBytesHeld,
     "Conexión desde %0% cerrada: retenía %1% bytes cuando las conexiones del servidor retenían más de %2%"},
    {kAppProtUnknownError.Number, "Error desconocido %0%"},
};

}  // namespace

std::string Text(int32_t number, sys::TableLanguage language) {
  const std::string_view english =
      number == kAppProtUnknownError.Number ? kAppProtUnknownError.Text : TextIn(kAppProtErrors, number);
  if (language != sys::TableLanguage::Spanish || english.empty()) return std::string(english);
  for (const SpanishText& e : kAppProtSpanish)
    if (e.number == number) return std::string(e.text);
  return std::string(english);
}

std::string Text(int32_t number) { return Text(number, sys::UserTableLanguage()); }

std::string DetailText(QorAppProtReaderDetail id, sys::TableLanguage language) {
  const bool spanish = language == sys::TableLanguage::Spanish;
  switch (id) {
    case qoraprdIDNotFound: return spanish ? "Identificador no encontrado" : "ID not found";
    case qoraprdInvalidHeader: return spanish ? "Encabezado no válido" : "Invalid header";
    case qoraprdPacketTooShort: return spanish ? "Paquete demasiado corto" : "Packet too short";
    case qoraprdUnknownEncryption: return spanish ? "Tipo de cifrado desconocido %0%" : "Unknown encryption type %0%";
    case qoraprdUnknownCompression:
      return spanish ? "Tipo de compresión desconocido %0%" : "Unknown compression type %0%";
    case qoraprdInvalidData: return spanish ? "Datos no válidos" : "Invalid data";
    case qoraprdInsufficientData: return spanish ? "Datos insuficientes" : "Insufficient data";
  }
  return {};
}

std::string DetailText(QorAppProtReaderDetail id) { return DetailText(id, sys::UserTableLanguage()); }

}  // namespace qor::AppProtErrors
