/*
 * Draws the wizard's two pictures into RGB buffers at run time and registers them under their
 * picture ids. Sky makes a buffer of three bytes per pixel filled with a vertical gradient. A
 * Canvas bound to that buffer paints clipped pixels, rounded rectangles and right-opening arcs
 * onto it. MakeWelcomePicture and MakePagePicture lay out the same scene at two scales with fixed
 * pixel coordinates.
 */
#include "app/wizard/nldm_fwupd_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/wizard/nldm_fwupd_wizard_ids.h"

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Paints into a picture it holds by reference, so the picture must outlive the canvas; pixels are
// stored row by row, three bytes each in r, g, b order.
class Canvas {
public:
    explicit Canvas(nlui::Picture& picture) : p_(picture) {}

    void Set(int x, int y, Rgb c) {
        // Pixels outside the picture are dropped, so shapes may run past its edges.
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
        const auto at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) + static_cast<std::size_t>(x)) * 3;
        p_.rgb[at] = c.r;
        p_.rgb[at + 1] = c.g;
        p_.rgb[at + 2] = c.b;
    }
    // A rectangle with corners rounded by radius.
    void RoundRect(int x0, int y0, int x1, int y1, int radius, Rgb c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // dx and dy measure how far the pixel lies outside the rectangle shrunk by radius
                // on each side; only corner pixels get both non-zero. For x0=50, y0=60 and radius
                // 14, the corner pixel (50,60) has dx=dy=14, and 392 > 196, so it stays unpainted.
                // x1 and y1 are exclusive, and radius 0 fills the whole rectangle.
                const int dx = std::max({x0 + radius - x, 0, x - (x1 - 1 - radius)});
                const int dy = std::max({y0 + radius - y, 0, y - (y1 - 1 - radius)});
                if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
            }
        }
    }
    // A ring around (cx, cy) between the radii, within the angle of the
    // x axis given in degrees.
    void Arc(int cx, int cy, double inner, double outer, double halfAngle, Rgb c) {
        // Only the half plane right of cx is scanned, so the arc opens to the right; atan2 of the
        // absolute dy makes it symmetric about the x axis, so a halfAngle of 38 covers 76 degrees.
        const int r = static_cast<int>(outer) + 1;
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx; x <= cx + r; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                const double angle = std::atan2(std::abs(y - cy), x - cx) * 180.0 / 3.14159265358979;
                if (d >= inner && d <= outer && angle <= halfAngle) Set(x, y, c);
            }
        }
    }

private:
    nlui::Picture& p_;
};

// A picture of the size, a pale sky from top to bottom.
nlui::Picture Sky(int width, int height) {
    nlui::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    Canvas canvas(picture);
    for (int y = 0; y < height; ++y) {
        // t runs from 0 towards 1, so each channel drops linearly; at y = height/2 the colour is
        // (220, 231, 245).
        const double t = static_cast<double>(y) / height;
        const Rgb c{static_cast<std::uint8_t>(238 - 36 * t), static_cast<std::uint8_t>(244 - 26 * t),
                    static_cast<std::uint8_t>(251 - 12 * t)};
        for (int x = 0; x < width; ++x) canvas.Set(x, y, c);
    }
    return picture;
}

constexpr Rgb kHousing{58, 68, 86};
constexpr Rgb kDisplay{120, 196, 150};
constexpr Rgb kKey{150, 160, 176};
constexpr Rgb kWave{42, 112, 196};
constexpr Rgb kChip{44, 52, 64};
constexpr Rgb kPin{170, 176, 186};
constexpr Rgb kChipLabel{236, 168, 58};

}  // namespace

nlui::Picture MakeWelcomePicture() {
    nlui::Picture picture = Sky(kWelcomePictureWidth, kWelcomePictureHeight);
    Canvas canvas(picture);

    // The reader: a housing with a display and two keys.
    canvas.RoundRect(50, 60, 180, 210, 14, kHousing);
    canvas.RoundRect(64, 74, 166, 130, 6, kDisplay);
    canvas.RoundRect(70, 150, 110, 170, 4, kKey);
    canvas.RoundRect(120, 150, 160, 170, 4, kKey);

    // What it sends: three waves.
    for (int i = 0; i < 3; ++i) {
        // The radii are 34, 64 and 94, each band 7 pixels thick, centred just right of the
        // housing's right edge at x 180.
        const double radius = 34.0 + 30.0 * i;
        canvas.Arc(186, 135, radius, radius + 7, 38, kWave);
    }

    // The controller that receives the firmware: a chip with its pins.
    canvas.RoundRect(330, 85, 430, 185, 8, kChip);
    // Five pins per side, 19 pixels apart from 95: the last spans 171 to 179, inside the chip's 85
    // to 185.
    for (int i = 0; i < 5; ++i) {
        const int at = 95 + i * 19;
        canvas.RoundRect(318, at, 330, at + 8, 2, kPin);
        canvas.RoundRect(430, at, 442, at + 8, 2, kPin);
        canvas.RoundRect(340 + i * 19, 73, 348 + i * 19, 85, 2, kPin);
        canvas.RoundRect(340 + i * 19, 185, 348 + i * 19, 197, 2, kPin);
    }
    canvas.RoundRect(352, 107, 408, 163, 6, kChipLabel);
    return picture;
}

nlui::Picture MakePagePicture() {
    nlui::Picture picture = Sky(kPagePictureWidth, kPagePictureHeight);
    Canvas canvas(picture);
    // The reader with its display, two waves, and the chip with its label
    // and pins.
    canvas.RoundRect(8, 3, 24, 23, 3, kHousing);
    canvas.RoundRect(10, 5, 22, 12, 1, kDisplay);
    canvas.Arc(25, 13, 5, 7, 38, kWave);
    canvas.Arc(25, 13, 10, 12, 38, kWave);
    canvas.Arc(25, 13, 15, 17, 38, kWave);
    canvas.RoundRect(62, 4, 80, 22, 2, kChip);
    for (int i = 0; i < 3; ++i) {
        const int at = 7 + i * 5;
        canvas.RoundRect(58, at, 62, at + 2, 0, kPin);
        canvas.RoundRect(80, at, 84, at + 2, 0, kPin);
    }
    canvas.RoundRect(66, 8, 76, 18, 1, kChipLabel);
    return picture;
}

void RegisterWizardPictures() {
    // A picture already registered under an id is kept, so repeated calls draw nothing.
    if (!nlui::FindPicture(IDB_FWUPD_WELCOME)) nlui::RegisterPicture(IDB_FWUPD_WELCOME, MakeWelcomePicture());
    if (!nlui::FindPicture(IDB_FWUPD_PAGE)) nlui::RegisterPicture(IDB_FWUPD_PAGE, MakePagePicture());
}
