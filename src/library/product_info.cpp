/*
 * Supplies the product's fixed web address and a version caption built from the running
 * executable's version stamp.
 */
#include "library/product_info.h"

#include "shared/file_version_text.h"

namespace kn {

QString productWebAddress() {
    return QStringLiteral("https://kestrin.example.com");
}

QString versionCaption() {
    // Three flags are combined into one mask that selects which version parts FileVersionText
    // returns.
    constexpr unsigned kMajorMinorRelease = 1 | 2 | 4;
    return QStringLiteral("Version: ") + QString::fromStdString(FileVersionText(kMajorMinorRelease));
}

} // namespace kn
