// Build-time tool: what the resource compiler needs of the program's shared
// tables, which both platform layers read: the window templates as RT_DIALOG
// resources and the string table as a STRINGTABLE.
//
//   resource_script FOLDER   writes FOLDER/dialog<id>.bin for each template
//                            and FOLDER/tables.rc, which names them and holds
//                            the strings
#include "tools/resource_script/DialogTemplateBytes.h"

#include "app/Resource.h"
#include "tables/DialogTemplate.h"
#include "tables/StringTable.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kTemplates[] = {IDD_ABOUTBOX, IDD_VELMORA_DIALOG};
constexpr int kStrings[] = {IDS_ABOUTBOX};
constexpr int kDialogResourceType = 5;

// A wide string literal of the resource script: quotes doubled, anything
// beyond ASCII by its code unit.
std::string ScriptLiteral(const char16_t* text) {
    std::string literal = "L\"";
    for (; *text; ++text) {
        if (*text == u'"') {
            literal += "\"\"";
        } else if (*text >= 0x20 && *text < 0x7F) {
            literal += static_cast<char>(*text);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%04x", static_cast<unsigned>(*text));
            literal += code;
        }
    }
    return literal + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_script FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::ofstream script(folder + "/tables.rc");
    for (const int id : kTemplates) {
        const DialogTemplate* found = FindDialogTemplate(id);
        if (!found) {
            std::fprintf(stderr, "resource_script: no template %d\n", id);
            return 1;
        }
        const std::string path = folder + "/dialog" + std::to_string(id) + ".bin";
        std::ofstream out(path, std::ios::binary);
        for (const std::uint16_t word : DialogTemplateBytes(*found)) {
            const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
            out.write(bytes, 2);
        }
        if (!out)
            return 1;
        script << id << " " << kDialogResourceType << " \"" << path << "\"\n";
    }
    script << "STRINGTABLE\nBEGIN\n";
    for (const int id : kStrings) {
        const char16_t* text = FindStringResource(id);
        if (!text) {
            std::fprintf(stderr, "resource_script: no string %d\n", id);
            return 1;
        }
        script << "  " << id << " " << ScriptLiteral(text) << "\n";
    }
    script << "END\n";
    return script ? 0 : 1;
}
