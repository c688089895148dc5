#include "ProgramFileNames.h"

juce::String programFileExtension(bool program)
{
    return program ? ".ZelvinoProgram" : ".ZelvinoBank";
}

juce::String programFileChooserTitle(bool open, bool program)
{
    return juce::String(open ? "Import " : "Export ") + (program ? "Program" : "Bank") + " File...";
}

juce::File withProgramFileExtension(const juce::File& chosen, bool program)
{
    const auto extension = programFileExtension(program);
    if (chosen == juce::File() || chosen.getFileName().endsWithIgnoreCase(extension))
        return chosen;
    // Appended to the whole path: a name may begin with '~', which
    // getChildFile would take for a home folder.
    return juce::File(chosen.getFullPathName() + extension);
}

juce::File programFileStartFolder(const juce::File& lastFolder)
{
    if (lastFolder != juce::File() && lastFolder.isDirectory())
        return lastFolder;
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

juce::File suggestedProgramExportFile(const juce::File& folder, const juce::String& programName)
{
    // A leading '~' would make getChildFile look for a home folder.
    auto name = juce::File::createLegalFileName(programName).trimCharactersAtStart(".~ \t\r\n");
    if (name.trimEnd().isEmpty())
        name = "Program";
    return folder.getChildFile(name + programFileExtension(true));
}
