#include "Host/HostLib/Controls/Board.h"

#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Controls/StavelinHost.h"

namespace qor::host {

int RunBoard(const std::string& dataFolder, const std::string& outFolder, std::ostream& out, std::ostream& err) {
  return RunControl(StavelinHost::Kind(), dataFolder, outFolder, out, err);
}

}  // namespace qor::host
