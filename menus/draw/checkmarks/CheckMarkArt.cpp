#include "menus/draw/checkmarks/CheckMarkArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace menus {

namespace {

struct Point {
    double x;
    double y;
};

struct Tick {
    std::array<Point, 3> points; // left end, bottom corner, right end (32-unit coordinates)
    double ink;                  // half the dark stroke's width
    double outline;              // width of the white outline around it
};

// The outline's outer edge stays inside the columns and rows named for each icon.
constexpr Tick kSmall{{{{14.0, 14.0}, {16.0, 16.0}, {19.0, 13.0}}}, 0.75, 1.0};
constexpr Tick kLarge{{{{9.5, 16.5}, {14.5, 21.5}, {23.5, 10.5}}}, 2.0, 1.0};

constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kOutline = 0xFFFFFF;

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How much of a pixel a disc of the radius around the stroke covers, from the distance of the
// pixel's centre (both in pixels): a one-pixel ramp keeps the edges smooth at every size.
double coverage(double radius, double distance) {
    return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

uint32_t mix(uint32_t over, uint32_t under, double amount) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const double a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a * amount + b * (1 - amount))) << shift;
    }
    return out;
}

} // namespace

win::shell::IconImage drawCheckMark(CheckMark mark, int side) {
    const Tick& tick = mark == CheckMark::Small ? kSmall : kLarge;
    const double scale = side / 32.0;
    win::shell::IconImage image{side, side,
                                std::vector<uint32_t>(static_cast<size_t>(side) * side)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Point centre{(x + 0.5) / scale, (y + 0.5) / scale};
            const double d = std::min(distanceToSegment(centre, tick.points[0], tick.points[1]),
                                      distanceToSegment(centre, tick.points[1], tick.points[2])) *
                             scale;
            const double ink = coverage(tick.ink * scale, d);
            const double all = coverage((tick.ink + tick.outline) * scale, d);
            if (all <= 0) {
                continue;
            }
            const auto alpha = static_cast<uint32_t>(std::lround(all * 255));
            image.argb[static_cast<size_t>(y) * side + x] =
                (alpha << 24) | mix(kInk, kOutline, ink / all);
        }
    }
    return image;
}

} // namespace menus
