// Screen capture for the headless display. No pixels are drawn, so a capture paints what would be
// seen as flat shapes: every active, enabled graphic of the loaded scenes fills its screen rectangle
// with its colour, back to front in hierarchy order, over black. JPEG encoding is libjpeg's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

// Rows top to bottom, three bytes (red, green, blue) a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Color PixelAt(int x, int y) const;  // x from the left, y from the top; the caller keeps them inside
};

class ScreenCapture {
public:
    // The whole screen (Screen::Width by Screen::Height).
    static Picture CaptureScreen();
    // The graphics under `root` only, on a picture of the screen's size.
    static Picture CaptureObject(const GameObject* root);
    // Encodes `picture` as JPEG at `quality` (1 to 100) into `path`; false with `error` set when the
    // picture is empty or the file cannot be written (no file is left behind then).
    static bool WriteJpeg(const Picture& picture, const std::string& path, int quality, std::string& error);
    // The size of a JPEG file's frame, read from its header; false when the file is no JPEG.
    static bool ReadJpegSize(const std::string& path, int& width, int& height);
};

}  // namespace engine
