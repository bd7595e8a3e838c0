#include "platform/win32/DroppedFiles.h"

#include "platform/win32/Win32Handles.h"

#include <cstring>

namespace {

// Whether the names, units of Unit from the start of the list, end with an
// empty one before the block does.
template <typename Unit> bool ListEndsWithin(const unsigned char* list, std::size_t bytes) {
    bool nameStarts = true;
    for (std::size_t at = 0; at + sizeof(Unit) <= bytes; at += sizeof(Unit)) {
        Unit unit;
        std::memcpy(&unit, list + at, sizeof unit);
        if (unit == 0 && nameStarts)
            return true;
        nameStarts = unit == 0;
    }
    return false;
}

} // namespace

bool IsFileDrop(HDROP drop) {
    // The system answers 0 for a handle that is not a block of this process
    // (Wine's heap, for an address outside it, may answer all ones).
    const SIZE_T size = drop ? ::GlobalSize(drop) : 0;
    if (size < sizeof(DROPFILES) || size == static_cast<SIZE_T>(-1))
        return false;
    const auto* block = static_cast<const unsigned char*>(::GlobalLock(drop));
    if (!block)
        return false;
    DROPFILES header;
    std::memcpy(&header, block, sizeof header);
    bool laidOut = false;
    if (header.pFiles >= sizeof header && header.pFiles < size) {
        const unsigned char* list = block + header.pFiles;
        const std::size_t bytes = size - header.pFiles;
        laidOut =
            header.fWide ? ListEndsWithin<wchar_t>(list, bytes) : ListEndsWithin<char>(list, bytes);
    }
    ::GlobalUnlock(drop);
    return laidOut;
}

std::vector<std::u16string> DroppedNames(HDROP drop) {
    std::vector<std::u16string> names;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        ::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        names.push_back(Utf16(name));
    }
    return names;
}
