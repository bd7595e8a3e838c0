#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/common/TestHooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <vector>

namespace {

// The entries as the toolkit's "description (patterns)" lines, or the
// patterns alone where they are their own description.
QStringList NameFilters(const std::vector<CFileDialog::FileType>& types) {
    QStringList lines;
    for (const CFileDialog::FileType& type : types) {
        const QString description = QString::fromStdU16String(type.description);
        QString patterns = QString::fromStdU16String(type.pattern);
        patterns.replace(u';', u' ');
        lines << (description == patterns ? patterns
                                          : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return lines;
}

} // namespace

int CFileDialog::DoModal() {
    m_path.clear();
    if (int result; FileDialogAnswered(m_request, m_path, result))
        return result;

    // Hiding the read-only box and prompting before overwriting have no
    // counterpart when opening a file here; without entries the toolkit's
    // own list stands.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const QStringList filters = NameFilters(m_request.fileTypes); !filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.selectFile(QString::fromStdU16String(m_request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath().toStdU16String();
    return IDOK;
}
