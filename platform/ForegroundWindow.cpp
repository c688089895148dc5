/*
 * Answers whether the foreground X window belongs to this process, using a private xcb connection.
 * The first call to isThisProcessOrNone makes the only connection attempt: it finds the root of
 * the chosen screen and interns both property names. Each call then reads the active window from
 * the root, reads that window's process id and compares it with getpid. Any step that yields
 * nothing answers true.
 */
#include "ForegroundWindow.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform
{
namespace
{
xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    // A request that gets no reply leaves the atom as XCB_ATOM_NONE.
    const auto cookie = xcb_intern_atom(c, 0, (uint16_t) std::strlen(name), name);
    auto* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : (xcb_atom_t) XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// The first 32-bit item of a property, when the window has the property with
// that type.
bool readCardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t& value)
{
    if (property == XCB_ATOM_NONE)
        return false;
    // Asks for one 32-bit unit from offset zero without deleting; a property of another type comes
    // back with its own type and is rejected below.
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1);
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_property_reply(c, cookie, &error);
    bool found = false;
    // Format 32 and at least four bytes ensure the memcpy reads one whole item.
    if (reply != nullptr && reply->type == type && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    {
        std::memcpy(&value, xcb_get_property_value(reply), sizeof(value));
        found = true;
    }
    std::free(reply);
    std::free(error); // e.g. BadWindow for a window that has just been destroyed
    return found;
}
} // namespace

struct ForegroundWindow::Connection
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t processId = XCB_ATOM_NONE;

    ~Connection()
    {
        if (connection != nullptr)
            xcb_disconnect(connection);
    }
};

ForegroundWindow::ForegroundWindow() = default;
ForegroundWindow::~ForegroundWindow() = default;

bool ForegroundWindow::isThisProcessOrNone()
{
    // Tried once only; after a failure every later call answers true.
    if (! connectionTried)
    {
        connectionTried = true;
        int screenNumber = 0;
        auto* c = xcb_connect(nullptr, &screenNumber);
        auto opened = std::make_unique<Connection>();
        opened->connection = c; // xcb_connect never returns null; a failed one is disconnected too
        if (c != nullptr && xcb_connection_has_error(c) == 0)
        {
            auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
            // Steps to the screen number the display name chose; a number past the list keeps no
            // connection.
            for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
                xcb_screen_next(&screens);
            if (screens.rem > 0)
            {
                opened->root = screens.data->root;
                // Interned even when no window manager has named them yet,
                // so that one started later is still seen.
                opened->activeWindow = internAtom(c, "_NET_ACTIVE_WINDOW");
                opened->processId = internAtom(c, "_NET_WM_PID");
                connection = std::move(opened);
            }
        }
    }

    // A connection that broke after opening stays broken, so every call then answers true.
    if (connection == nullptr || xcb_connection_has_error(connection->connection) != 0)
        return true;

    uint32_t active = 0;
    auto* c = connection->connection;
    // Zero means the root names no active window.
    if (! readCardinal(c, connection->root, connection->activeWindow, XCB_ATOM_WINDOW, active) || active == 0)
        return true;

    uint32_t pid = 0;
    if (! readCardinal(c, active, connection->processId, XCB_ATOM_CARDINAL, pid))
        return true;

    return pid == (uint32_t) getpid();
}
} // namespace platform
