#pragma once
// The board's request record lives beside the control's own widgets, so that the close-out's
// rooms fill it too.
#include "Web/Stavelin/Common/SVParams.h"
