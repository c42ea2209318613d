#pragma once
// Moves the pointer, clicks and types on the X display through the XTEST extension, as the
// devices of a user would: the programs see ordinary input events.

#include <xcb/xcb.h>

#include <cstdint>

class InputDriver
{
public:
    // Uses the connection of the caller. Throws std::runtime_error without the XTEST extension.
    InputDriver(xcb_connection_t* connection, xcb_window_t root);

    // Each sends its events at once; the caller's clock starts after the call.
    void moveTo(int x, int y);
    void click(int x, int y); // left button, pressed and released at that place
    // A key by its keysym (Latin-1 characters are their own keysyms), pressed and released.
    void type(uint32_t keysym);

    static constexpr uint32_t kBackSpace = 0xff08;
    static constexpr uint32_t kEnd = 0xff57;

private:
    void send(uint8_t type, uint8_t detail, int x = 0, int y = 0);
    uint8_t keycodeOf(uint32_t keysym);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};
