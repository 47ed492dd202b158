#include "toolkit/widgets/radio_group.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kn {
namespace {

TEST(RadioGroup, ReportsOnlyTheUsersChoice) {
    RadioGroup group(QStringLiteral("Type"), {QStringLiteral("One"), QStringLiteral("Two")}, Qt::Vertical);
    group.show();
    QSignalSpy clicked(&group, &RadioGroup::itemClicked);
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(group.property("itemIndex").toInt(), 1);
    EXPECT_EQ(clicked.count(), 0);

    QRadioButton* first = group.item(0);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(6, first->height() / 2));
    EXPECT_EQ(group.itemIndex(), 0);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(group.item(1)->isChecked());
}

} // namespace
} // namespace kn
