// The wizard's pictures, drawn by the program itself so that it ships no
// artwork: the welcome page's (a reader sending to a controller chip) and
// the small one in the top right corner of the other pages (the same scene
// in little).
#pragma once

#include "platform/ui/picture.h"

// Sizes in pixels: the picture controls of the templates.
constexpr int kWelcomePictureWidth = 480;
constexpr int kWelcomePictureHeight = 260;
constexpr int kPagePictureWidth = 97;
constexpr int kPagePictureHeight = 26;

nlui::Picture MakeWelcomePicture();
nlui::Picture MakePagePicture();
// Registers both under their ids (once).
void RegisterWizardPictures();
