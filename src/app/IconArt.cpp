#include "app/IconArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::icon {
namespace {

constexpr double kCanvas = 256;  // the outline's units: pixels of the largest icon
constexpr double kTileInset = 16, kTileRadius = 44;
constexpr double kWire = 13;  // width of the wire
constexpr unsigned char kTile[3] = {0x11, 0x11, 0x11};
constexpr unsigned char kClip[3] = {0xEE, 0xEE, 0xEE};

struct Point {
    double x, y;
};
Point operator-(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}
double dot(Point p, Point q) {
    return p.x * q.x + p.y * q.y;
}
double length(Point p) {
    return std::sqrt(dot(p, p));
}

// One stretch of wire: straight, or a half turn bulging towards `bulge` (a unit vector).
struct Piece {
    Point from, to;
    bool turn;
    Point bulge;
};

// The wire's centre line: four legs side by side joined by three half turns, drawn upright in clip
// units (y down), then tilted and centred on the tile. Small icons leave out the innermost turn,
// which would blur the rest, and draw the clip larger.
std::vector<Piece> clipOutline(bool small) {
    const double outerLeft = 0, innerLeft = 15, innerRight = 37, outerRight = 52;
    const double topTurn = 26, bottomTurn = 102, innerTurn = 90;
    const Point down{0, 1}, up{0, -1};
    std::vector<Piece> upright = {
        {{outerLeft, 40}, {outerLeft, bottomTurn}, false, {}},
        {{outerLeft, bottomTurn}, {outerRight, bottomTurn}, true, down},
        {{outerRight, bottomTurn}, {outerRight, topTurn}, false, {}},
        {{outerRight, topTurn}, {innerLeft, topTurn}, true, up},
        {{innerLeft, topTurn}, {innerLeft, innerTurn}, false, {}},
        {{innerLeft, innerTurn}, {innerRight, innerTurn}, true, down},
        {{innerRight, innerTurn}, {innerRight, 48}, false, {}},
    };
    if (small) {
        upright.resize(5);
        upright.back().to.y = 80;
    }
    const double top = topTurn - (outerRight - innerLeft) / 2,
                 bottom = bottomTurn + (outerRight - outerLeft) / 2;
    const Point middle{(outerLeft + outerRight) / 2, (top + bottom) / 2};
    const double angle = 40 * M_PI / 180, scale = small ? 1.6 : 1.45;
    const double c = std::cos(angle), s = std::sin(angle);
    auto rotate = [&](Point v) { return Point{c * v.x - s * v.y, s * v.x + c * v.y}; };
    auto place = [&](Point p) {
        const Point r = rotate(p - middle);
        return Point{kCanvas / 2 + scale * r.x, kCanvas / 2 + scale * r.y};
    };
    std::vector<Piece> placed;
    for (const Piece& piece : upright)
        placed.push_back({place(piece.from), place(piece.to), piece.turn, rotate(piece.bulge)});
    return placed;
}

double distanceTo(const Piece& piece, Point p) {
    if (piece.turn) {
        const Point centre{(piece.from.x + piece.to.x) / 2, (piece.from.y + piece.to.y) / 2};
        if (dot(p - centre, piece.bulge) >= 0)
            return std::abs(length(p - centre) - length(piece.from - centre));
        return std::min(length(p - piece.from), length(p - piece.to));
    }
    const Point along = piece.to - piece.from;
    const double t = std::clamp(dot(p - piece.from, along) / dot(along, along), 0.0, 1.0);
    return length(p - Point{piece.from.x + t * along.x, piece.from.y + t * along.y});
}

// Signed distance from the tile's rounded edge, negative inside.
double tileDistance(Point p) {
    const double half = kCanvas / 2 - kTileInset - kTileRadius;
    const double qx = std::abs(p.x - kCanvas / 2) - half, qy = std::abs(p.y - kCanvas / 2) - half;
    return length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - kTileRadius;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string hex(const unsigned char (&rgb)[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

std::string svgOf(const std::vector<Piece>& wire) {
    std::string path = "M" + number(wire.front().from.x) + " " + number(wire.front().from.y);
    for (const Piece& piece : wire) {
        if (piece.turn) {
            const std::string r = number(length(piece.to - piece.from) / 2);
            path += " A" + r + " " + r + " 0 0 0 ";
        } else {
            path += " L";
        }
        path += number(piece.to.x) + " " + number(piece.to.y);
    }
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">\n"
        "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n"
        "  <path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linecap=\"round\"/>\n"
        "</svg>\n",
        kCanvas, kCanvas, kCanvas, kCanvas, kTileInset, kTileInset, kCanvas - 2 * kTileInset,
        kCanvas - 2 * kTileInset, kTileRadius, hex(kTile).c_str(), path.c_str(), hex(kClip).c_str(), kWire);
    return text;
}

// Coverage from a distance in pixels: a one-pixel ramp across the edge.
double cover(double pixelsInside) {
    return std::clamp(pixelsInside + 0.5, 0.0, 1.0);
}

std::vector<unsigned char> raster(const std::vector<Piece>& wire, int size) {
    const double unitsPerPixel = kCanvas / size;
    // Small icons keep the wire at least a pixel and a half wide, so it does not fade to grey.
    const double halfWire = std::max(kWire, 1.5 * unitsPerPixel) / 2;
    std::vector<unsigned char> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{(x + 0.5) * unitsPerPixel, (y + 0.5) * unitsPerPixel};
            double nearest = 1e9;
            for (const Piece& piece : wire) nearest = std::min(nearest, distanceTo(piece, p));
            const double tile = cover(-tileDistance(p) / unitsPerPixel);
            const double clip = cover((halfWire - nearest) / unitsPerPixel) * tile;
            unsigned char* out = &rgba[(size_t(y) * size + x) * 4];
            for (int i = 0; i < 3; ++i)
                out[i] = (unsigned char)std::lround(kTile[i] + clip * (kClip[i] - kTile[i]));
            out[3] = (unsigned char)std::lround(255 * tile);
        }
    }
    return rgba;
}

}  // namespace

std::string svg() {
    return svgOf(clipOutline(false));
}

std::vector<unsigned char> pixels(int size) {
    return raster(clipOutline(size < 32), size);
}

}  // namespace app::icon
