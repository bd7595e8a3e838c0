// Build-time tool: the program's window templates, from the one table both
// platform layers read, as RT_DIALOG resources for the resource compiler.
//
//   dialog_resources FOLDER   writes FOLDER/dialog<id>.bin for each template
//                             and FOLDER/dialogs.rc, which names them
#include "platform/win32/DialogTemplateBytes.h"

#include "app/Resource.h"
#include "platform/DialogTemplate.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {
constexpr int kTemplates[] = {IDD_ABOUTBOX, IDD_VELMORA_DIALOG};
constexpr int kDialogResourceType = 5;
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_resources FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::ofstream script(folder + "/dialogs.rc");
    for (const int id : kTemplates) {
        const DialogTemplate* found = FindDialogTemplate(id);
        if (!found) {
            std::fprintf(stderr, "dialog_resources: no template %d\n", id);
            return 1;
        }
        const std::string name = "dialog" + std::to_string(id) + ".bin";
        std::ofstream out(folder + "/" + name, std::ios::binary);
        for (const std::uint16_t word : DialogTemplateBytes(*found)) {
            const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
            out.write(bytes, 2);
        }
        script << id << " " << kDialogResourceType << " \"" << folder << "/" << name << "\"\n";
        if (!out)
            return 1;
    }
    return script ? 0 : 1;
}
