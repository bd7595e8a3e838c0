// The open-file dialog.
//
// Contract (user-interface thread): DoModal shows the toolkit's dialog for one
// existing file, over the active window, with the filter's patterns to choose
// from and the given name preselected. It answers IDOK with GetPathName the
// chosen file's absolute path, or IDCANCEL with an empty path.
//
// Less than the Windows original: the remaining constructor arguments (save
// mode, default extension, flags, parent) have no counterpart here and change
// nothing; one file only, never several.
#pragma once

#include <cstdint>
#include <string>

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

    // What the dialog is asked to show, for a test's answer.
    struct Request {
        std::u16string fileName;
        std::u16string nameFilters; // as the toolkit shows them, one a line
    };

  private:
    Request m_request;
    std::u16string m_path;
};
