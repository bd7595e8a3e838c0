#include "platform/FileDialog.h"
#include "platform/common/FileFilter.h"

// The request is the caller's, as given, whatever the toolkit's dialog can
// make of it; each implementation's DoModal builds its own dialog from it.
CFileDialog::CFileDialog(bool, const char16_t*, const char16_t* fileName, std::uint32_t flags,
                         const char16_t* filter, CDialog*) {
    m_request.fileName = fileName ? fileName : u"";
    m_request.fileTypes = ParseFileFilter(filter ? filter : u"");
    m_request.flags = flags;
}
