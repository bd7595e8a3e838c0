// Layer-internal: the name bytes a "file:" URI of this host stands for, as a
// drag's text/uri-list carries it (RFC 8089 and RFC 2483), decoded to bytes
// without any character set, so that a name in another encoding than UTF-8
// reaches the file system as the command line's names do.
#pragma once

#include <string>
#include <string_view>

// True, with the name in bytes, for a file of this host: "file:///path",
// "file://localhost/path" or "file:/path". False for anything else: another
// scheme or host, a query or fragment, a broken or NUL or slash escape.
bool LocalFileBytes(std::string_view uri, std::string& bytes);

// The entries of a text/uri-list one at a time: each call hands back the next
// URI after at, trimmed, skipping comments and empty lines; false at the end.
bool NextUri(std::string_view list, std::size_t& at, std::string_view& uri);
