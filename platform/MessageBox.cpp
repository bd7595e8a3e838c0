/*
 * Sends a message either to the recorder, if one is set, or to a modal warning box; both paths
 * return IDOK.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageRecorder& Recorder() {
    static MessageRecorder recorder;
    return recorder;
}
} // namespace

void SetMessageRecorder(MessageRecorder recorder) {
    Recorder() = std::move(recorder);
}

int AfxMessageBox(std::u16string_view text) {
    if (Recorder()) {
        Recorder()(text);
        return IDOK;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Left to itself, Qt guesses the format and would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}
