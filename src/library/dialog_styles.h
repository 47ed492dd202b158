#pragma once

class QLineEdit;
class QTabWidget;

namespace kn {

// A password field that shows one "*" per character, whatever the desktop style's own choice.
void useAsteriskPasswordStyle(QLineEdit& field);

// Tabs with less padding, so that four of them fit across the narrow options dialog.
void useCompactTabStyle(QTabWidget& pages);

} // namespace kn
