// The program's string table, as one table that every implementation of the
// seam answers LoadResourceString from.
//
// Contract: FindStringResource answers the text the program carries under
// that identifier, or null. The texts live for the whole process.
#pragma once

const char16_t* FindStringResource(int id);
