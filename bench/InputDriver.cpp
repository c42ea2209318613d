#include "InputDriver.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

InputDriver::InputDriver(xcb_connection_t* connection, xcb_window_t root) : m_connection(connection), m_root(root)
{
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!xtest || !xtest->present)
        throw std::runtime_error("the X server has no XTEST extension");
}

void InputDriver::send(uint8_t type, uint8_t detail, int x, int y)
{
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root, int16_t(x), int16_t(y), 0);
}

void InputDriver::moveTo(int x, int y)
{
    send(XCB_MOTION_NOTIFY, 0, x, y);
    xcb_flush(m_connection);
}

void InputDriver::click(int x, int y)
{
    send(XCB_MOTION_NOTIFY, 0, x, y);
    send(XCB_BUTTON_PRESS, 1);
    send(XCB_BUTTON_RELEASE, 1);
    xcb_flush(m_connection);
}

void InputDriver::type(uint32_t keysym)
{
    const uint8_t keycode = keycodeOf(keysym);
    send(XCB_KEY_PRESS, keycode);
    send(XCB_KEY_RELEASE, keycode);
    xcb_flush(m_connection);
}

uint8_t InputDriver::keycodeOf(uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, uint8_t(count)),
                                       nullptr),
        &std::free);
    if (!mapping)
        throw std::runtime_error("cannot read the keyboard mapping");
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    // The unshifted symbol of each key: typing it needs no modifier.
    for (int i = 0; i < count; ++i)
        if (keysyms[i * perKeycode] == keysym)
            return uint8_t(first + i);
    throw std::runtime_error("no key types the keysym " + std::to_string(keysym));
}
