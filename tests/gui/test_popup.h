// Choosing in a list as a user does: the list's pop-up opened, the entry made current with the
// keyboard and taken with Enter.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace zelt::test {

// Takes entry `index` of the list through its pop-up; the pop-up is closed afterwards.
inline void PickFromPopup(QComboBox* box, int index) {
    ASSERT_TRUE(box);
    ASSERT_GE(index, 0) << box->objectName().toStdString();
    box->setFocus(Qt::MouseFocusReason);
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(view->model()->index(index, box->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
}

// Takes the entry with that text.
inline void PickFromPopup(QComboBox* box, const QString& text) {
    ASSERT_TRUE(box);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    PickFromPopup(box, index);
}

}  // namespace zelt::test
