#pragma once

#include <cstdint>
#include <string>

namespace kn::report {

// Colours as 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

enum class Alignment : std::uint8_t { Left, Right, Centre };

struct Font {
    std::string family = "Arial";
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = kBlack;

    // The font's height in design pixels (96 per inch).
    double pixelHeight() const { return pointSize * 96.0 / 72.0; }
    friend bool operator==(const Font&, const Font&) = default;
};

// InsideFrame is a solid line drawn wholly inside the framed rectangle.
enum class FrameStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, InsideFrame };

struct Frame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    FrameStyle style = FrameStyle::Solid;
    Color color = kBlack;
    int width = 1; // design pixels

    bool any() const { return left || top || right || bottom; }
    static Frame all(FrameStyle style = FrameStyle::Solid, Color color = kBlack) {
        return {true, true, true, true, style, color, 1};
    }
    friend bool operator==(const Frame&, const Frame&) = default;
};

// A rectangle in design pixels.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace kn::report
