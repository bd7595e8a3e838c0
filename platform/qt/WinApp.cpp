#include "platform/WinApp.h"

#include <QCoreApplication>
#include <QString>

// The toolkit keeps the name for its settings; nothing is ever stored there.
void CWinApp::SetRegistryKey(const char16_t* key) {
    QCoreApplication::setOrganizationName(key ? QString::fromUtf16(key) : QString());
}
