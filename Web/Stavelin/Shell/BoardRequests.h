#pragma once
// BoardRequests: the dispatch board's requests to its host, declared once. Its host events (the
// dispatch id, the name, and the record fields the host's answer fills) and the fields of its
// record SVParams (name, type, order) are the two tables below; the board's events, their
// names and ids, the connections and the record's by-name access and field list all come from
// them (Web/ControlKit/HostRequests.h). Adding an event is one row.

#include "Web/ControlKit/EventTable.h"
#include "Web/ControlKit/RecordField.h"
#include "Web/ControlKit/RecordTable.h"
#include "Web/Stavelin/Common/SVParamsFields.h"

namespace qor::stavelin {

// Every event but 16 `Status` carries the record; 22 to 26 and 38 are never raised.
inline constexpr kit::HostEvent kBoardEvents[] = {
  {1, "GetWorkOrders", kit::EventArg::Record, {"ResultXML", "CurrentTimeXML"}},
  {2, "GetUsers", kit::EventArg::Record, {"ResultXML"}},
  {3, "GetMasterData", kit::EventArg::Record, {"ResultXML"}},
  {4, "PutMasterData", kit::EventArg::Record, {"ResultXML"}},
  {5, "PutStatusChange", kit::EventArg::Record, {"ResultXML"}},
  {6, "PutAssignment", kit::EventArg::Record, {"ResultXML"}},
  {7, "GetSessionInfo", kit::EventArg::Record, {"ResultXML"}},
  {8, "GetWOMResponses", kit::EventArg::Record, {"ResultXML"}},
  {9, "SubscribeMessages", kit::EventArg::Record, {"ResultXML"}},
  {10, "GetMessages", kit::EventArg::Record, {"ResultXML"}},
  {11, "RemoveMessage", kit::EventArg::Record, {"ResultXML"}},
  {12, "ReadMessage", kit::EventArg::Record, {"ResultXML"}},
  {13, "SendMessage", kit::EventArg::Record, {"ResultXML"}},
  {14, "WorkOrderInfo"},
  {15, "FSRInfo"},
  {16, "Status", kit::EventArg::Text},
  {17, "GetProfiles", kit::EventArg::Record, {"ResultXML"}},
  {18, "PutProfiles"},
  {19, "BoxHit"},
  {20, "GetTranslationTable", kit::EventArg::Record, {"ResultXML"}},
  {21, "RetrieveMap", kit::EventArg::Record, {"ResultXML", "ResultBinary"}},
  {22, "GetProcessingCode"},
  {23, "Getcomments"},
  {24, "GetPayment"},
  {25, "GetService"},
  {26, "GetEquipment"},
  {27, "PutJobComplete"},
  {28, "GetAllInformation", kit::EventArg::Record, {"ResultXML"}},
  {29, "GetMGWConfirmation", kit::EventArg::Record, {"ResultXML"}},
  {30, "PutEquipmentUpdate"},
  {31, "PutIVRCall"},
  {32, "DispatcherSubscription"},
  {33, "GetSMISignalResponse", kit::EventArg::Record, {"ResultXML"}},
  {34, "PutHouseCheck"},
  {35, "PutUpdateJobTask"},
  {36, "GetQuotaRequest", kit::EventArg::Record, {"ResultXML"}},
  {37, "PutBookRequest", kit::EventArg::Record, {"ResultXML", "BookAction"}},
  {38, "GetBookResponse"},
};

struct BoardRequests {
  using Record = SVParams;
  static constexpr kit::EventTable Events{kBoardEvents};
  static constexpr kit::RecordTable<SVParams> Fields = SVParamsFields;
};

static_assert(BoardRequests::Fields.Count() == SVParams::FieldCount);

}  // namespace qor::stavelin
