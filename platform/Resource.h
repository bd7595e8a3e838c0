// The program's built-in resources, found by type name and integer identifier.
// Bitmap resources ("RT_BITMAP") are the packed layout: the BMP file without
// its 14-byte file header. Bytes stay valid for the whole process.
//
// Contract: FindResourceBytes answers true with the bytes where
// they lie, false for a type and identifier the program does not carry.
//
// Less than the Windows originals: FindResourceBytes stands for FindResource,
// LoadResource and LockResource at once, in the program's own module only;
// LoadResourceString answers the whole text, with no buffer to cut it to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct ResourceBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

inline constexpr std::string_view RT_BITMAP = "RT_BITMAP";
inline constexpr std::string_view RT_GROUP_ICON = "RT_GROUP_ICON";

bool FindResourceBytes(std::string_view type, int id, ResourceBytes& out);

// The text of a string resource, empty when there is none.
std::u16string LoadResourceString(int id);
