// The open-file dialog.
//
// Contract (user-interface thread): DoModal shows the toolkit's dialog for one
// file, over the active window, with the filter's patterns to choose from and
// the given name preselected. It answers IDOK with GetPathName the chosen
// file's absolute path, or IDCANCEL with an empty path. Whether a name that
// does not exist is handed back is the toolkit's (the system's dialog on
// Windows does, under the flags the program gives; Qt's does not). A name
// typed there that the dialog cannot hand back is refused inside it.
//
// Less than the Windows original: the remaining constructor arguments (save
// mode, default extension, parent) change nothing, nor do the flags where the
// toolkit's dialog has no counterpart of them; one file only, never several.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x0002;
constexpr std::uint32_t OFN_HIDEREADONLY = 0x0004;

class CDialog;

class CFileDialog {
  public:
    // filter: pairs of description and pattern, each ended by '|', the list by "||".
    CFileDialog(bool openFileDialog, const char16_t* defaultExtension, const char16_t* fileName,
                std::uint32_t flags, const char16_t* filter, CDialog* parent = nullptr);

    int DoModal();
    std::u16string GetPathName() const { return m_path; }

    // One entry of the filter: the text the dialog lists, and the patterns
    // it matches, ';' between them.
    struct FileType {
        std::u16string description;
        std::u16string pattern;
    };

    // What the dialog is asked to show, for a test's answer.
    struct Request {
        std::u16string fileName;
        std::vector<FileType> fileTypes; // the filter's entries, in its order
        std::uint32_t flags = 0;         // OFN_..., as the caller gave them
    };

  private:
    Request m_request;
    std::u16string m_path;
};
