#include "platform/posix/Printable.h"

#include "platform/posix/PathBytes.h"

#include <cstdint>
#include <cstdio>

namespace {

// Whether a code point may reach a terminal as it is: no C0 or C1 control,
// no DEL.
bool Harmless(char32_t code) {
    return (code >= 0x20 && code < 0x7F) || code >= 0xA0;
}

} // namespace

std::string Printable(std::string_view bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\\') {
            out += "\\\\";
            ++at;
        } else if (const auto [code, length] = DecodeUtf8(bytes, at);
                   length > 0 && Harmless(code)) {
            out.append(bytes.substr(at, length));
            at += length;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X",
                          static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at])));
            out += escaped;
            ++at;
        }
    }
    return out;
}
