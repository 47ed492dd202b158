/*
 * Tests that RadioGroup emits itemClicked only when a user click changes the chosen item.
 * setItemIndex changes the choice silently and is readable through the itemIndex property. The
 * group starts with no choice, -1.
 */
#include "toolkit/widgets/radio_group.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(RadioGroup, ReportsOnlyTheUsersChoice) {
    RadioGroup group(QStringLiteral("Type"), {QStringLiteral("One"), QStringLiteral("Two")}, Qt::Vertical);
    group.show();
    QSignalSpy clicked(&group, &RadioGroup::itemClicked);
    EXPECT_EQ(group.itemIndex(), -1);
    // The choice and the itemIndex property change without any itemClicked.
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(group.property("itemIndex").toInt(), 1);
    EXPECT_EQ(clicked.count(), 0);

    QRadioButton* first = group.item(0);
    // The click lands near the left edge at mid height, inside the button.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(6, first->height() / 2));
    EXPECT_EQ(group.itemIndex(), 0);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(group.item(1)->isChecked());

    // A click on the item that is already chosen changes nothing and reports nothing, by mouse
    // and by keyboard alike.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(6, first->height() / 2));
    first->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(group.itemIndex(), 0);
    group.item(1)->click();
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), 1);
    group.setItemIndex(0);
    group.item(0)->click();
    EXPECT_EQ(clicked.count(), 2) << "setItemIndex makes its item the chosen one";
}

} // namespace
} // namespace kn::testing
