#pragma once

#include "reporter/report/component_image.h"
#include "reporter/report/quick_rep.h"

#include <functional>
#include <string>
#include <vector>

namespace kn {

// How the report design meets its template: the components in the order of their images (the
// report, then each band followed by its elements, 82 in all), the class name of each, and for each
// class the property paths it stores in their order and how each reaches the design. The only place
// that knows the template's names.

// A component's name and class in image order.
struct TemplateComponent {
    std::string name;
    std::string className;
};
std::vector<TemplateComponent> templateComponents(const QuickRep1& report);

// The images of the report, in order: each holds every property whose value differs from its
// default, in its class's order of paths.
std::vector<ComponentImage> imagesOfReport(const QuickRep1& report);

// What the images change in the report, all checked first: a missing or extra image, a class or
// name other than the component's, a path the class lacks, or a value of the wrong type or out of
// range throws TemplateFormatError naming the image and the property. Nothing changes until the
// returned changes run, in order. Expressions are never taken from a template: the program derives
// them itself.
using TemplateChange = std::function<void()>;
std::vector<TemplateChange> changesFromImages(QuickRep1& report, const std::vector<ComponentImage>& images);

} // namespace kn
