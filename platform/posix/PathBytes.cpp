/*
 * Converts between raw name bytes and UTF-16 by way of code points. PathFromBytes asks DecodeUtf8
 * for one sequence at a time and escapes a single byte wherever that fails; BytesFromPath reverses
 * both cases. The round trip relies on DecodeUtf8 being strict: every accepted sequence is the one
 * AppendUtf8 would write for its code point.
 */
#include "platform/posix/PathBytes.h"

#include <cstdint>

namespace {

constexpr char32_t kEscapedByte = 0xDC00; // plus a byte of 0x80 or more
constexpr char32_t kLastCodePoint = 0x10FFFF;

} // namespace

// The caller must keep at below bytes.size(), as the lead byte is read unchecked.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
    // the last one.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (at + length > bytes.size())
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes need. Refusing
    // surrogates keeps ED B2 80, which would be U+DC80, distinct from an escaped byte 0x80.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > kLastCodePoint)
        return {0, 0};
    return {code, length};
}

namespace {

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::u16string PathFromBytes(std::string_view bytes) {
    std::u16string path;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto [code, length] = DecodeUtf8(bytes, at);
        if (length == 0) {
            // Bytes below 0x80 always decode, so this gives 0xDC80 to 0xDCFF: 0xE9 becomes 0xDCE9.
            // Decoding resumes at the very next byte.
            path += static_cast<char16_t>(kEscapedByte + static_cast<std::uint8_t>(bytes[at]));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            path += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            path += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            path += static_cast<char16_t>(code);
        }
        at += length;
    }
    return path;
}

std::string BytesFromPath(std::u16string_view path) {
    std::string bytes;
    for (std::size_t at = 0; at < path.size(); ++at) {
        const char16_t unit = path[at];
        // Pairs must be tested first: a pair's low half can also lie in the escaped range, and
        // would otherwise come out as a raw byte.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < path.size() && path[at + 1] >= 0xDC00 &&
            path[at + 1] <= 0xDFFF) {
            AppendUtf8(bytes,
                       0x10000 + ((char32_t{unit} - 0xD800) << 10) + (path[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
            bytes += static_cast<char>(unit - kEscapedByte);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A lone surrogate that stands for no byte: the replacement character.
            AppendUtf8(bytes, 0xFFFD);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}
