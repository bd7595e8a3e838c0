#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/common/TestHooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace {

// "desc|pattern|desc|pattern||" as the toolkit's "desc (pattern)" lines.
QStringList NameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        result << (parts[i] == patterns ? patterns
                                        : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return result;
}

} // namespace

CFileDialog::CFileDialog(bool, const char16_t*, const char16_t* fileName, std::uint32_t,
                         const char16_t* filter, CDialog*) {
    // Hiding the read-only box and prompting before overwriting have no
    // counterpart when opening a file here.
    m_request.fileName = fileName ? fileName : u"";
    m_request.nameFilters =
        NameFilters(QString::fromUtf16(filter ? filter : u"")).join(u'\n').toStdU16String();
}

int CFileDialog::DoModal() {
    m_path.clear();
    if (int result; FileDialogAnswered(m_request, m_path, result))
        return result;

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QString::fromStdU16String(m_request.nameFilters).split(u'\n'));
    dialog.selectFile(QString::fromStdU16String(m_request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath().toStdU16String();
    return IDOK;
}
