// Keeps a shared library in memory until the process ends, even after the
// plug-in module that brought it in has been unloaded: for a library whose
// own threads may still be running when the module goes.
#pragma once

namespace platform
{
// Whether the library that holds `address` now stays loaded for the life of
// the process.
bool keepLibraryResident(const void* address);
} // namespace platform
