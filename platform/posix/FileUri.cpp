/*
 * Turns the text of a URI list into file names in two independent steps. NextUri walks the list
 * line by line, with the caller's offset as its only state, and hands back views into the list's
 * own storage. LocalFileBytes then checks one such entry for scheme and host and undoes its
 * percent escapes byte by byte.
 */
#include "platform/posix/FileUri.h"

#include <cctype>

namespace {

constexpr std::string_view kScheme = "file:";
constexpr std::string_view kThisHost = "localhost";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative values, hence the casts to unsigned char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool LocalFileBytes(std::string_view uri, std::string& bytes) {
    bytes.clear();
    // Scheme, then the host of "//host/path", which must be this one.
    if (uri.size() < kScheme.size() || !EqualsIgnoringCase(uri.substr(0, kScheme.size()), kScheme))
        return false;
    std::string_view path = uri.substr(kScheme.size());
    if (path.substr(0, 2) == "//") {
        // The search starts behind the two slashes: "//localhost/a" leaves "/a", and "///a" has an
        // empty host.
        const std::size_t slash = path.find('/', 2);
        if (slash == std::string_view::npos)
            return false;
        const std::string_view host = path.substr(2, slash - 2);
        if (!host.empty() && !EqualsIgnoringCase(host, kThisHost))
            return false;
        path = path.substr(slash);
    }
    if (path.empty() || path[0] != '/')
        return false;

    // The path's escapes as bytes. A NUL or a slash that is escaped would name
    // another file than the one meant; a query or a fragment names none.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '%') {
            bytes += c;
            continue;
        }
        // An escape cut off by the end gives -1, and low is read only once high is valid. "%41"
        // gives 4 and 1, so byte 0x41.
        const int high = i + 2 < path.size() ? HexDigit(path[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(path[i + 2]) : -1;
        if (low < 0)
            return false;
        const char byte = static_cast<char>(high << 4 | low);
        if (byte == '\0' || byte == '/')
            return false;
        bytes += byte;
        i += 2;
    }
    // On a false return, bytes may still hold the part decoded before the refusal.
    return true;
}

bool NextUri(std::string_view list, std::size_t& at, std::string_view& uri) {
    while (at < list.size()) {
        // The last line may lack a newline: find then gives npos, and the list's size ends the
        // line. The offset moves one past that, which ends the next call's loop.
        const std::size_t end = std::min(list.find('\n', at), list.size());
        std::string_view line = list.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') {
            uri = line;
            return true;
        }
    }
    return false;
}
