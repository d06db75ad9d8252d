#include "platform/core/menu.h"

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/core/touch.h"

namespace platform {

namespace {

// A hidden button takes no touches, and a button is hidden when any node above it is.
bool shown(const Node* node) {
    for (; node != nullptr; node = node->parent()) {
        if (!node->visible()) return false;
    }
    return true;
}

// A button shrunk to nothing (scale 0, as a resumed pause panel leaves its buttons) is as
// hidden as an invisible one: its box still holds its own point, but nobody can see it there.
bool takes_touches(const Node* item) {
    const Rect box = item->world_box();
    return shown(item) && box.width() > 0.0f && box.height() > 0.0f;
}

}  // namespace

MenuItemImage::MenuItemImage(std::string normal_image, std::string pressed_image, Callback callback)
    : m_normal(std::move(normal_image)),
      m_pressed(std::move(pressed_image)),
      m_callback(std::move(callback)),
      m_size(context().assets().image_size(m_normal)) {}

std::unique_ptr<MenuItemImage> MenuItemImage::create(std::string normal_image, std::string pressed_image,
                                                     Callback callback) {
    return std::make_unique<MenuItemImage>(std::move(normal_image), std::move(pressed_image),
                                           std::move(callback));
}

void MenuItemImage::activate() {
    // A copy: the callback may well replace the scene, and with it, later, this item.
    Callback callback = m_callback;
    if (callback) callback(this);
}

Menu::Menu(std::unique_ptr<MenuItemImage> item) {
    if (!item) report_error("menu: created without an item; it takes no touches");
    // With a null item add_child returns null, so m_item stays null and on_enter registers
    // nothing.
    m_item = add_child(std::move(item));
}

std::unique_ptr<Menu> Menu::create_with_item(std::unique_ptr<MenuItemImage> item) {
    return std::make_unique<Menu>(std::move(item));
}

void Menu::on_enter() {
    Node::on_enter();
    if (m_listening || m_item == nullptr) return;
    m_listening = true;

    auto listener = TouchListener::create();
    listener->swallow = true;
    listener->on_began = [this](const Touch& touch) {
        if (!takes_touches(m_item) || !m_item->world_box().contains(touch.location)) return false;
        m_item->set_held(true);
        return true;
    };
    listener->on_moved = [this](const Touch& touch) {
        m_item->set_held(m_item->world_box().contains(touch.location));
    };
    listener->on_ended = [this](const Touch& touch) {
        const bool on_item = m_item->world_box().contains(touch.location);
        m_item->set_held(false);
        if (on_item) m_item->activate();
    };
    context().director().dispatcher().add_listener(std::move(listener), this);
}

void Menu::on_exit() {
    Node::on_exit();
    // Node::on_exit has already removed the listener, so the next on_enter must register a new
    // one.
    m_listening = false;
}

}  // namespace platform
