// Reads a picture and puts it into a texture; says so when the upload fails.
#pragma once

#include <string>

class CTexture;

bool LoadResourceIntoTexture(int resourceId, CTexture& texture);
bool LoadFileIntoTexture(std::u16string path, CTexture& texture);
