#pragma once
// What the person does when a popup menu opens (headless): queued answers, used first
// in first out, else the handler set with OnPopup. An answer gives the item chosen or
// nullptr to dismiss the menu. An item is named by the object or by its path of
// captions below the popup menu, "Sort|Ascending", compared without access-key marks
// and letter case.

#include <functional>
#include <string>
#include <vector>

namespace qor::forms {

class Menu;

class PopupMenuDriver {
 public:
  using Answer = std::function<Menu*(Menu& popup)>;

  // A popup as it was shown and answered.
  struct Record {
    std::string menu;    // the popup menu's name
    float x = 0, y = 0;  // where, in the owner's scale
    int flags = 0;
    std::string chosen;  // the chosen item's name ("" when dismissed)
  };

  static void Queue(Answer answer);
  // Queues the choice of an item (by object, or by caption path).
  static void QueueChoice(Menu& item);
  static void QueueChoice(const std::string& captionPath);
  // Queues a dismissal (the person clicks elsewhere).
  static void QueueDismiss();
  // The answer for every popup that finds no queued one (empty: none).
  static void OnPopup(Answer answer);

  // Every popup shown so far, in order.
  static const std::vector<Record>& Records();
  static size_t PendingCount();
  // Forgets queued answers, the handler and the records (between tests).
  static void Reset();

  // The item of popup at a caption path; nullptr when there is none.
  static Menu* FindByPath(Menu& popup, const std::string& captionPath);

  // Used by PopupMenu: the answer to the next popup (raises the modal driver's error
  // naming the menu when there is none), and the record of a popup shown.
  static Menu* Take(Menu& popup);
  static void Note(Record record);
};

}  // namespace qor::forms
