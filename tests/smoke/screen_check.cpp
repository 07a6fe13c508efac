// Compares what an X window shows with a built-in picture drawn at a scale:
//   screen_check WINDOW_ID PICTURE.png CENTRE_X CENTRE_Y SCALE
// Only the picture's opaque pixels are compared; one that falls outside the
// window differs. Prints the count of pixels that differ and exits 0 when
// there are none, 1 when some differ, 2 when the window or the picture
// cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/failure.h"
#include "platform/pixmap.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: screen_check WINDOW_ID PICTURE.png CENTRE_X CENTRE_Y SCALE\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int cx = std::atoi(argv[3]);
    const int cy = std::atoi(argv[4]);
    const int scale = std::atoi(argv[5]);
    std::ifstream file(argv[2], std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    platform::pixmap picture(0, 0);
    try {
        picture = platform::decode_png(png);
    } catch (const platform::failure& e) {
        std::fprintf(stderr, "screen_check: %s\n", e.what());
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 2;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes)) return 2;
    XImage* shot = XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) return 2;
    const int left = cx - picture.width() * scale / 2;
    const int top = cy - picture.height() * scale / 2;
    int differ = 0;
    for (int y = 0; y < picture.height() * scale; ++y) {
        for (int px = 0; px < picture.width() * scale; ++px) {
            const std::uint32_t want = picture.read(px / scale, y / scale);
            const int sx = left + px;
            const int sy = top + y;
            if ((want >> 24) == 0) continue;
            const bool shown = sx >= 0 && sy >= 0 && sx < attributes.width && sy < attributes.height;
            if (!shown || (XGetPixel(shot, sx, sy) & 0xffffff) != (want & 0xffffff)) ++differ;
        }
    }
    std::printf("%d pixels differ\n", differ);
    XDestroyImage(shot);
    XCloseDisplay(x);
    return differ == 0 ? 0 : 1;
}
