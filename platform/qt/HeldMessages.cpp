#include "platform/common/MessageRoute.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>

#include <utility>

void ShowHeldMessagesLater(std::vector<std::u16string> texts) {
    // Queued: the window they belong over shows when the loop starts.
    QTimer::singleShot(0, qApp, [texts = std::move(texts)] {
        for (const std::u16string& text : texts)
            AfxMessageBox(text);
    });
}
