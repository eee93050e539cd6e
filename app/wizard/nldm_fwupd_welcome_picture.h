// The welcome page's picture: drawn by the program itself (a reader sending
// to a controller chip), so the wizard ships no artwork.
#pragma once

#include "platform/ui/picture.h"

// Size in pixels: the picture control of the welcome page.
constexpr int kWelcomePictureWidth = 480;
constexpr int kWelcomePictureHeight = 260;

nlui::Picture MakeWelcomePicture();
