// The program's string table, beside its window templates.
#include "tables/StringTable.h"

#include "app/Resource.h"

#include <array>

namespace {

struct StringResource {
    int id;
    const char16_t* text;
};

constexpr std::array kStrings{
    StringResource{IDS_ABOUTBOX, u"&About Velmora..."},
};

} // namespace

const char16_t* FindStringResource(int id) {
    for (const StringResource& found : kStrings)
        if (found.id == id)
            return found.text;
    return nullptr;
}
