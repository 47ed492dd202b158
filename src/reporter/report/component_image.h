#pragma once

#include "reporter/report/template_stream.h"

#include <string>
#include <vector>

namespace kn {

// One component's image in a template: the "TPF0" signature, the class name, the component's name,
// its properties and an empty list of nested components.
struct ComponentImage {
    std::string className;
    std::string name;
    std::vector<TemplateProperty> properties;
};

void appendImage(std::string& out, const ComponentImage& image);

// Reads the image that starts at the reader's position; throws TemplateFormatError.
ComponentImage readImage(TemplateReader& reader);

} // namespace kn
