#pragma once
// LivePage: the live page itself (docs/LivePage.md), one HTML document with its script and
// style inline, served from the program: nothing is fetched from anywhere else. It shows the
// control's windows as canvases laid out as the server lists them, draws the changed
// rectangles it is sent in the order they came, sends back the pointer, the keys and the
// screen area's size, and lists the host's Status texts, the request log and the downloads.
// For a browser test it counts the turns it has drawn in document.body.dataset.turns (and the
// last turn's input count in dataset.input), and names each canvas by its window in data-id.

#include <string>
#include <string_view>

namespace qor::live {

class LivePage {
 public:
  // The document, with title (escaped) as its title until the socket's hello names one.
  static std::string Document(std::string_view title);
  // The Content-Security-Policy it is served with: nothing from another origin, no frames.
  static std::string_view Policy();
};

}  // namespace qor::live
