#pragma once
// What the session library's dialogs share: pixel sizes, their one font, the boxes that
// select their whole text on focus, the pictures they show, and the way a dialog's close
// box only hides it until its own method unloads it for good.

#include "Platform/Forms/Form.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Picture.h"

namespace qor::sessdlg {

// n pixels in twips.
constexpr double Px(int pixels) { return pixels * 15.0; }

// Gives every control of the dialog the dialogs' one font.
void UseDialogFont(forms::Form& dialog);

// Selects the whole text of the box (its GotFocus handler).
void SelectAll(forms::TextBox& box);

// The pictures of the dialogs, 32 x 32 pixels on the button face: a key (login), a server
// with its network plug (server settings), two file cards (profiles) and a box with an
// arrow into it (download).
gfx::Picture KeyPicture();
gfx::Picture ServerPicture();
gfx::Picture ProfilesPicture();
gfx::Picture DownloadPicture();

// The Unload handler of a dialog whose close box counts as Cancel: unless its own method
// has marked it for real unloading (forGood), the close is cancelled and it only hides,
// so the method can still read its boxes.
void HideUnlessForGood(forms::Form& dialog, bool forGood, int& cancel);

}  // namespace qor::sessdlg
