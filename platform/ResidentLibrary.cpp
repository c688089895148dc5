#include "ResidentLibrary.h"

#include <dlfcn.h>

namespace platform
{
bool keepLibraryResident(const void* address)
{
    Dl_info info {};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return false;

    // RTLD_NOLOAD: only the library already mapped. RTLD_NODELETE: no
    // dlclose, ours or anyone's, unmaps it. The handle is kept on purpose.
    return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
} // namespace platform
