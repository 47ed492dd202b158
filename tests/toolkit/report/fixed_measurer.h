#pragma once

#include "toolkit/report/page_layout.h"

#include <cmath>

namespace kn::testing {

// Every character 7 px wide, every line one font height: simple enough to predict stretching.
class FixedMeasurer : public report::TextMeasurer {
public:
    double wrappedHeight(const report::Font& font, std::string_view text, double width) override {
        const double lines = std::max(1.0, std::ceil(text.size() * 7.0 / std::max(width, 1.0)));
        return lines * font.pixelHeight();
    }
};

} // namespace kn::testing
