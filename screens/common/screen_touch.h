// Every screen takes touches the same way: one swallowing single-touch listener bound to the
// screen's three handlers, registered at scene-graph priority for the screen.
#pragma once

#include "platform/core/context.h"
#include "platform/core/touch.h"

template <class Screen>
platform::TouchListener* listen_to_touches(Screen* screen, bool (Screen::*began)(const platform::Touch&),
                                           void (Screen::*moved)(const platform::Touch&),
                                           void (Screen::*ended)(const platform::Touch&)) {
    auto listener = platform::TouchListener::create();
    listener->swallow = true;
    listener->on_began = [screen, began](const platform::Touch& touch) { return (screen->*began)(touch); };
    listener->on_moved = [screen, moved](const platform::Touch& touch) { (screen->*moved)(touch); };
    listener->on_ended = [screen, ended](const platform::Touch& touch) { (screen->*ended)(touch); };
    return platform::context().director().dispatcher().add_listener(std::move(listener), screen);
}
