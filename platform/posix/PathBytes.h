// A file name's bytes and the UTF-16 path the program passes around, turned
// into each other without loss: valid UTF-8 as its characters, and any other
// byte as a lone surrogate (U+DC80 plus the byte) that turns back into that
// byte, so that a name in another encoding still opens its file.
#pragma once

#include <string>
#include <string_view>
#include <utility>

// The code point of the valid UTF-8 sequence at bytes[at], and its length; a
// length of 0 where no valid sequence starts (overlong forms and surrogates
// included).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view bytes, std::size_t at);

std::u16string PathFromBytes(std::string_view bytes);
std::string BytesFromPath(std::u16string_view path);
