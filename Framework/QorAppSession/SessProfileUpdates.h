#pragma once
// SessProfileUpdates: the profile choice and the profile updates of QorAppSessClient
// (ChooseProfile and its family, AddReplaceProfile, UpdateProfiles, UpdateProfilesEx and the
// handlers of the collection's events, defined in SessProfileUpdates.cpp). An update sends
// the whole collection to the login server as "ASProfilesUpdate" (version 1: "AppID",
// "LoginID", "UserUID", "SessionID", then the profiles) over a connection of its own that
// lives for that one send; no reply is read. While one of the client's own operations runs
// (Busy), collection events send nothing, so an operation that rebuilds the collection sends
// at most one update; the busy mark is cleared on every way out, failures included.

#include <memory>

namespace qor {

class QorAppSessClient;
class QorWebMessage;

class SessProfileUpdates {
 public:
  // The update message of the client's session and collection.
  static std::shared_ptr<QorWebMessage> UpdateMessage(const QorAppSessClient& client);

  // Sets the client's busy mark for the life of the object and clears it at the end.
  class BusyMark {
   public:
    explicit BusyMark(QorAppSessClient& client);
    ~BusyMark();
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

   private:
    QorAppSessClient& client_;
  };
};

}  // namespace qor
