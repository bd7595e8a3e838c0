// The program's one kind of message, as the toolkit shows it.
#include "support/Messages.h"
#include "support/Seams.h"

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBox, RealBoxIsModalWithOkOnlyAndTheProgramName) {
    const ScopedMessageRecorder realBoxes(nullptr);
    QString title, text;
    QStringList buttons;
    bool modal = false;
    // Answered as soon as it shows, however long that takes.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        modal = box->isModal();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    EXPECT_EQ(AfxMessageBox(kUploadFailed), IDOK);
    EXPECT_EQ(title, QApplication::applicationName());
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(text.toStdU16String(), kUploadFailed);
    EXPECT_TRUE(modal);
    EXPECT_EQ(buttons.size(), 1);
}

// A recorder set over another hands the messages back to it when it goes, as
// every seam's guard does: the setter answers the one it replaced.
TEST(MessageBox, InnerRecorderGivesBackToTheOuterOne) {
    MessageLog outer;
    std::vector<std::u16string> inner;
    {
        const ScopedMessageRecorder nested(
            [&](std::u16string_view text) { inner.emplace_back(text); });
        AfxMessageBox(kOnly24);
    }
    AfxMessageBox(kUploadFailed);
    EXPECT_EQ(inner, std::vector{kOnly24});
    EXPECT_EQ(outer.texts, std::vector{kUploadFailed});
}

} // namespace
