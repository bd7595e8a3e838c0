#include "platform/win32/Win32Handles.h"

#include "platform/Resource.h"
#include "platform/common/TestHooks.h"

#include <string>
#include <utility>

namespace {

// The seam's type names as the system's resource types; any other name is a
// type of the program's own, such as "IDR_DATA".
const wchar_t* SystemType(std::string_view type, std::wstring& named) {
    if (type == RT_BITMAP)
        return MAKEINTRESOURCEW(2);
    if (type == RT_GROUP_ICON)
        return MAKEINTRESOURCEW(14);
    named.assign(type.begin(), type.end());
    return named.c_str();
}

} // namespace

bool FindResourceBytes(std::string_view type, int id, ResourceBytes& out) {
    out = {};
    if (ResourceOverridden(type, id, out))
        return out.data != nullptr;

    std::wstring named;
    const HINSTANCE module = ProgramModule();
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), SystemType(type, named));
    if (!found)
        return false;
    // A loaded resource of the program's own module lives as long as the process.
    const HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    out.data = static_cast<const unsigned char*>(bytes);
    out.size = ::SizeofResource(module, found);
    return true;
}

std::u16string LoadResourceString(int id) {
    // With no room given, the system answers where the text lies and its length.
    const wchar_t* text = nullptr;
    const int length =
        ::LoadStringW(ProgramModule(), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return {};
    return Utf16({text, static_cast<std::size_t>(length)});
}
