/*
 * Paints the object tree into an RGB picture in memory, and writes such a picture as a JPEG or
 * reads a JPEG's size. A capture starts from a black picture of the screen's size and walks down
 * from its roots, filling the world rectangle of each enabled graphic with its flat colour; no
 * glyphs or images are drawn. Rows are stored top first, while screen space has y up, so the fill
 * flips them. Both JPEG paths share one error scheme: a fatal library error jumps back into the
 * helper, which frees the library's state and returns false.
 */
#include "engine/screen/ScreenCapture.hpp"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

namespace {

std::uint8_t ScreenCaptureByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A negative screen size counts as 0, which gives an empty picture that WriteJpeg refuses. The
// factors are widened before multiplying so that a large size doesn't overflow int.
Picture ScreenCaptureBlank() {
    Picture p;
    p.width = std::max(0, Screen::Width());
    p.height = std::max(0, Screen::Height());
    p.rgb.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3, 0);
    return p;
}

// Blends `c` by its alpha over the pixels of `r` (screen space, y up) inside the picture.
void ScreenCaptureFill(Picture& p, const Rect& r, Color c) {
    // Rounding outwards fills a partly covered pixel whole: x 10.4 with width 2.2 ends at 12.6, so
    // columns 10 to 12 are painted. The clamps keep the loops inside the picture, and a rectangle
    // wholly outside leaves them empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int x1 = std::min(p.width, static_cast<int>(std::ceil(r.x + r.width)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int y1 = std::min(p.height, static_cast<int>(std::ceil(r.y + r.height)));
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    if (a <= 0) return;
    const float src[3] = {c.r, c.g, c.b};
    for (int y = y0; y < y1; ++y) {
        // The bottom screen row, y = 0, is the last stored row: with height 100 it is row 99.
        const std::size_t row = static_cast<std::size_t>(p.height - 1 - y) * static_cast<std::size_t>(p.width);
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* px = &p.rgb[(row + static_cast<std::size_t>(x)) * 3];
            // White at alpha 0.5 over black gives 127.5, stored as 128.
            for (int i = 0; i < 3; ++i) px[i] = ScreenCaptureByte(src[i] * a + (px[i] / 255.0f) * (1 - a));
        }
    }
}

// Parents are painted before their children and siblings in order, so later ones blend over
// earlier ones. An inactive object hides its whole subtree; one without a RectTransform paints
// nothing itself, but its children are still visited.
void ScreenCapturePaint(Picture& p, const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return;
    if (const RectTransform* rt = go->GetRectTransform())
        for (const auto& component : go->Components())
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->Enabled())
                ScreenCaptureFill(p, rt->WorldRect(), graphic->GetColor());
    for (const GameObject* child : go->Children()) ScreenCapturePaint(p, child);
}

// libjpeg reports a fatal error through error_exit; ours jumps back here instead of ending the process.
struct ScreenCaptureJpegError {
    // Must stay the first member: ScreenCaptureJpegExit casts the library's pointer to it back to
    // the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    // Null when the caller wants no text; otherwise a buffer of at least JMSG_LENGTH_MAX
    // characters.
    char* message;
};

void ScreenCaptureJpegExit(j_common_ptr info) {
    auto* err = reinterpret_cast<ScreenCaptureJpegError*>(info->err);
    if (err->message) (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// The library's state lives in the caller's frame, so nothing of this frame is read after a jump.
bool ScreenCaptureEncode(const Picture& picture, std::FILE* file, int quality, jpeg_compress_struct& cinfo,
                         ScreenCaptureJpegError& err) {
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = ScreenCaptureJpegExit;
    // Set before the create call, which can already fail. The caller zeroes cinfo, so destroying
    // it is valid even then.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&picture.rgb[static_cast<std::size_t>(cinfo.next_scanline) * stride]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool ScreenCaptureHeader(std::FILE* file, int& width, int& height, jpeg_decompress_struct& cinfo,
                         ScreenCaptureJpegError& err) {
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = ScreenCaptureJpegExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    const bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
    // On failure width and height keep the caller's values.
    if (ok) {
        width = static_cast<int>(cinfo.image_width);
        height = static_cast<int>(cinfo.image_height);
    }
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

}  // namespace

// Row 0 is the top one, and x and y must lie inside the picture. With width 4, pixel (1, 2) starts
// at byte (2 * 4 + 1) * 3 = 27.
Color Picture::PixelAt(int x, int y) const {
    const std::uint8_t* px = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
}

Picture ScreenCapture::CaptureScreen() {
    Picture p = ScreenCaptureBlank();
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const GameObject* root : scene->GetRootGameObjects()) ScreenCapturePaint(p, root);
    return p;
}

// The object keeps its place on a full-size picture; a null or inactive root leaves it black.
Picture ScreenCapture::CaptureObject(const GameObject* root) {
    Picture p = ScreenCaptureBlank();
    ScreenCapturePaint(p, root);
    return p;
}

bool ScreenCapture::WriteJpeg(const Picture& picture, const std::string& path, int quality, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3) {
        error = "ScreenCapture: an empty picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "ScreenCapture: cannot write " + path;
        return false;
    }
    char message[JMSG_LENGTH_MAX] = {};
    jpeg_compress_struct cinfo{};
    ScreenCaptureJpegError err{};
    err.message = message;
    const bool encoded = ScreenCaptureEncode(picture, file, std::clamp(quality, 1, 100), cinfo, err);
    // Flushing before the close brings out write errors, such as a full disk, while they can still
    // be reported.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    std::fclose(file);
    if (encoded && flushed) return true;
    error = encoded ? "ScreenCapture: cannot write " + path : std::string("ScreenCapture: ") + message;
    // The error_code overload keeps a failed removal of the partial file from throwing.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
}

bool ScreenCapture::ReadJpegSize(const std::string& path, int& width, int& height) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct cinfo{};
    ScreenCaptureJpegError err{};
    const bool ok = ScreenCaptureHeader(file, width, height, cinfo, err);
    std::fclose(file);
    return ok;
}

}  // namespace engine
