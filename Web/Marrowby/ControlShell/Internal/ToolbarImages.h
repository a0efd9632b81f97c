#pragma once
// The calendar toolbar's 16 by 16 pictures, drawn from small patterns at twice their size on
// the mask colour RGB(192, 192, 192): picture n is the toolbar's image number n (1 to 15).

#include "Platform/Gfx/Picture.h"

namespace qor::marrowby::internal {

gfx::Picture ToolbarImage(int Number);

}  // namespace qor::marrowby::internal
