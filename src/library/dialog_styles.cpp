/*
 * Both styles wrap the application's current style and change one answer each, leaving every other
 * hint and metric to it; giveStyle() parents each new style to the widget it styles, so each
 * instance serves one widget and is deleted with it.
 */
#include "library/dialog_styles.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

namespace kn {

namespace {

class AsteriskPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            // The hint's value is read as a character code, so the '*' literal is returned as its
            // code.
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) {
            return 12;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A widget does not own the style it is given: the widget is made its parent.
void giveStyle(QWidget& widget, QProxyStyle* style) {
    style->setParent(&widget);
    widget.setStyle(style);
}

} // namespace

void useAsteriskPasswordStyle(QLineEdit& field) {
    giveStyle(field, new AsteriskPasswordStyle);
}

void useCompactTabStyle(QTabWidget& pages) {
    // The tab bar, not the tab widget, reads the tab spacing metric, so the style goes on the bar.
    giveStyle(*pages.tabBar(), new CompactTabStyle);
}

} // namespace kn
