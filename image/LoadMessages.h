// The texts a load shows, each spelled once for the reader and the upload.
#pragma once

inline constexpr char16_t kOnly24Bit[] = u"Onlys supports 24 bit BMPs";
// Also where the reader cannot get a picture's memory: that is a failure to
// load, not a file that is no bitmap.
inline constexpr char16_t kLoadFailed[] = u"Texture loading failed";
