#include "Framework/QorAppProtocol/QorAppProtErrors.h"

#include <gtest/gtest.h>

#include <iterator>


namespace qor {
namespace {

using sys::TableLanguage;

struct TwoTexts {
  int32_t number;
  const char* english;
  const char* spanish;
};

// Every number of the string table with both of its texts; 0 is the unknown number's text.
constexpr TwoTexts kErrorTexts[] = {
    {qoraperrNotConnected, "Client Not Connected", "Cliente no conectado"},
    {qoraperrBadPacket, "Invalid packet detected:  %0%", "Se detectó un paquete no válido:  %0%"},
    {qoraperrCantManage, "Cannot change management option while listening",
     "No se puede cambiar la opción de administración mientras se está escuchando"},
    {qoraperrBadData, "Unknown data type: %0%", "Tipo de datos desconocido: %0%"},
    {qoraperrBadWebData, "Returned data not in proper WebData format",
     "Los datos devueltos no tienen el formato WebData correcto"},
    {qoraperrTooManyConnections, "Connection refused: the server already holds %0% connections",
     "Conexión rechazada: el servidor ya tiene %0% conexiones"},
    {qoraperrTooManyBadPackets, "Connection closed after %0% invalid packets",
     "Conexión cerrada tras %0% paquetes no válidos"},
    {qoraperrEventDropped, "Client event dropped after %0% failed deliveries",
     "Evento del cliente descartado tras %0% entregas fallidas"},
    {qoraperrIdleTimeOut, "Connection from %0% closed: idle for %1% seconds",
     "Conexión desde %0% cerrada: inactiva durante %1% segundos"},
    {qoraperrHandshakeTimeOut, "Connection from %0% closed: no TLS handshake within %1% seconds",
     "Conexión desde %0% cerrada: no se completó la negociación TLS en %1% segundos"},
    {qoraperrTooManyBytesHeld,
     "Connection from %0% closed: it held %1% bytes when the server's connections held more than %2%",
     "Conexión desde %0% cerrada: retenía %1% bytes cuando las conexiones del servidor retenían más de %2%"},
    {0, "Unknown Error %0%", "Error desconocido %0%"},
};

constexpr TwoTexts kDetailTexts[] = {
    {qoraprdIDNotFound, "ID not found", "Identificador no encontrado"},
    {qoraprdInvalidHeader, "Invalid header", "Encabezado no válido"},
    {qoraprdPacketTooShort, "Packet too short", "Paquete demasiado corto"},
    {qoraprdUnknownEncryption, "Unknown encryption type %0%", "Tipo de cifrado desconocido %0%"},
    {qoraprdUnknownCompression, "Unknown compression type %0%", "Tipo de compresión desconocido %0%"},
    {qoraprdInvalidData, "Invalid data", "Datos no válidos"},
    {qoraprdInsufficientData, "Insufficient data", "Datos insuficientes"},
};

TEST(QorAppProtErrorsTest, EveryTextIsHeldInEnglishAndSpanishAndAnotherLanguageGetsEnglish) {
  // The table above names every number of the library.
  ASSERT_EQ(std::size(kErrorTexts), std::size(kAppProtErrors) + 1);
  for (const ErrorDef& e : kAppProtErrors) {
    bool listed = false;
    for (const TwoTexts& t : kErrorTexts) listed = listed || t.number == e.Number;
    EXPECT_TRUE(listed) << e.Name;
  }
  for (const TwoTexts& t : kErrorTexts) {
    SCOPED_TRACE(t.english);
    EXPECT_EQ(AppProtErrors::Text(t.number, TableLanguage::English), t.english);
    EXPECT_EQ(AppProtErrors::Text(t.number, TableLanguage::Spanish), t.spanish);
    EXPECT_EQ(AppProtErrors::Text(t.number, TableLanguage::Portuguese), t.english);
  }
  for (const TwoTexts& t : kDetailTexts) {
    SCOPED_TRACE(t.english);
    const auto id = static_cast<QorAppProtReaderDetail>(t.number);
    EXPECT_EQ(AppProtErrors::DetailText(id, TableLanguage::English), t.english);
    EXPECT_EQ(AppProtErrors::DetailText(id, TableLanguage::Spanish), t.spanish);
    EXPECT_EQ(AppProtErrors::DetailText(id, TableLanguage::Portuguese), t.english);
  }
  // Not the library's: no text in any language.
  EXPECT_EQ(AppProtErrors::Text(12345, TableLanguage::Spanish), "");
  EXPECT_EQ(AppProtErrors::DetailText(static_cast<QorAppProtReaderDetail>(149), TableLanguage::Spanish), "");
}

}  // namespace
}  // namespace qor
