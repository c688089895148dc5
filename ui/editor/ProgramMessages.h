// Texts that more than one of the editor's program functions show.
#pragma once

namespace programmessages
{
// A program or bank file, or the bank file in the data folder, could not be
// written.
inline constexpr const char* writeError = "There was an error trying to write the requested file.";
inline constexpr const char* storeFailedTitle = "Store Program";
} // namespace programmessages
