// Program and bank files on disk, and program names as the host and the
// editor see them.
#pragma once

#include "ProgramRecord.h"

#include <juce_core/juce_core.h>

// Reads a bank file into `out`: true when the file has exactly the size of a
// bank and its first record carries the magic. Never reads more than one
// bank's bytes, whatever the file holds by the time it is read; a shortfall
// reads as zeros. On false `out` is untouched.
bool readBankFile(const juce::File& file, ProgramBank& out);

// The same for a program file and one record.
bool readProgramFile(const juce::File& file, ProgramRecord& out);

// Makes the folder of a file that is about to be written, but not the file:
// an empty file, even for a moment, would look damaged to another instance
// reading it. False for no file, a folder in its place, or a folder that
// cannot be made.
bool makeFolderFor(const juce::File& target);

// Writes the bytes through a hidden temporary file beside the target, which
// replaces it once every byte is on disk. False when the target's folder
// cannot be made, or writing or replacing fails; the target then keeps its
// earlier content.
bool writeFileReplacing(const juce::File& target, const void* data, size_t size);

// Moves an existing file aside to "<name>.bak" (or a free variant of that
// name) in one rename that never replaces another backup, so that replacing a
// damaged bank never destroys what it held. True when there was nothing to
// keep (also when another instance moved it meanwhile) or it was kept.
bool keepFileAside(const juce::File& file);

// A name field as text: its bytes up to the first zero or the field's end,
// decoded as UTF-8 (bytes that are no UTF-8 show as U+FFFD).
juce::String textFieldToString(const char* field, size_t width);

template <size_t N>
juce::String textFieldToString(const char (&field)[N])
{
    return textFieldToString(field, N);
}

// Stores the UTF-8 form of a text, cut to width - 1 bytes at a character
// boundary, then a zero.
template <size_t N>
void storeTextField(char (&field)[N], const juce::String& text)
{
    writeTextField(field, N, std::string_view(text.toRawUTF8(), text.getNumBytesAsUTF8()));
}
