// The library's C entry points, called by the host on its user-interface thread. No exception
// crosses into the host: a failure is shown through the module's error display.
#include "ModuleLibrary.h"
#include "platform/ui/Guard.h"

#include <cstdint>

namespace {

// Start-up when the library is loaded.
__attribute__((constructor)) void loadLibrary()
{
    norva::ui::guard([] { norva::host::ModuleLibrary::instance().startUp(); });
}

} // namespace

// Only the second argument is used: the host's open session. The others keep the host's
// calling convention.
extern "C" __attribute__((visibility("default"))) void DBSync(std::int32_t, void* handle,
                                                              std::int32_t)
{
    norva::ui::guard(
        [&] { norva::host::ModuleLibrary::instance().dbSync(static_cast<PGconn*>(handle)); });
}

extern "C" __attribute__((visibility("default"))) void Ex_F_ApuracaoContabil(std::int32_t,
                                                                             std::uint8_t modal)
{
    norva::ui::guard([&] { norva::host::ModuleLibrary::instance().openClosingList(modal != 0); });
}

extern "C" __attribute__((visibility("default"))) std::int32_t LibExit()
{
    std::int32_t result = 0;
    norva::ui::guard([&] { result = norva::host::ModuleLibrary::instance().exit(); });
    return result;
}
