/*
 * Writes and reads one component image in the same order: signature, class name, component name,
 * properties ended by an empty short string, then a zero byte for an empty list of nested
 * components. readImage checks the signature and the final byte and fails on anything nested.
 */
#include "reporter/report/component_image.h"

namespace kn {

namespace {

constexpr std::string_view kSignature = "TPF0";

} // namespace

void appendImage(std::string& out, const ComponentImage& image) {
    out += kSignature;
    appendShortString(out, image.className);
    appendShortString(out, image.name);
    for (const TemplateProperty& property : image.properties) {
        appendShortString(out, property.path);
        appendValue(out, property.value);
    }
    // An empty property name ends the property list.
    appendShortString(out, "");
    out += '\0'; // no nested components
}

ComponentImage readImage(TemplateReader& reader) {
    const std::size_t start = reader.offset();
    if (reader.take(kSignature.size(), "A signature") != kSignature) {
        reader.fail("No component image starts here (its signature is not \"TPF0\")", start);
    }
    ComponentImage image;
    image.className = reader.shortString("A class name");
    image.name = reader.shortString("A component name");
    image.properties = reader.propertyList();
    // The offset is taken before the byte is read, so the error points at that byte.
    const std::size_t nested = reader.offset();
    if (reader.byte() != 0) {
        reader.fail("The image holds nested components", nested);
    }
    return image;
}

} // namespace kn
