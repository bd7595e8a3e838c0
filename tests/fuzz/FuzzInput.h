// One fuzz input presented to both of the reader's sources: written as a file
// in a scratch folder, and, less its first 14 bytes, as the bytes every bitmap
// resource look-up answers with (a copy of exactly that size, so that reading
// past it is caught).
#pragma once

#include "fuzz/Oracle.h"
#include "support/Seams.h"

#include "platform/Resource.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class FuzzInput {
  public:
    static FuzzInput& Get() {
        static FuzzInput input;
        return input;
    }

    const std::u16string& Path() const { return m_widePath; }
    const std::vector<std::uint8_t>& Resource() const { return m_resource; }

    void Present(const std::uint8_t* data, std::size_t size) {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (!file)
            std::abort();
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        const std::size_t skip = size < oracle::kFileHeader ? size : oracle::kFileHeader;
        m_resource.assign(data + skip, data + size);
    }

  private:
    FuzzInput() {
        char dir[] = "/tmp/velmora-fuzz-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        m_path = std::string(dir) + "/input.bmp";
        m_widePath.assign(m_path.begin(), m_path.end());
    }

    std::string m_path;
    std::u16string m_widePath;
    std::vector<std::uint8_t> m_resource;
    // Every bitmap resource is the input, for as long as the process runs.
    ScopedResources m_resources{[](std::string_view type, int, ResourceBytes& out) {
        out = {Get().m_resource.data(), Get().m_resource.size()};
        return type == RT_BITMAP;
    }};
};
