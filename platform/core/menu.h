// Image buttons and the one-item menu that carries each of them. The menu holds the place and
// the z; the item sits at the menu's origin and carries the scale and the fade. A menu
// registers its own touch listener when it enters the running scene, and activates its item
// when a touch that began on the item ends on it. An item that is invisible, or whose box has
// no area, takes no touch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/node.h"

namespace platform {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;

    MenuItemImage(std::string normal_image, std::string pressed_image, Callback callback);
    static std::unique_ptr<MenuItemImage> create(std::string normal_image, std::string pressed_image,
                                                 Callback callback);

    NodeKind kind() const override { return NodeKind::Button; }
    Size content_size() const override { return m_size; }

    const std::string& normal_image() const { return m_normal; }
    const std::string& pressed_image() const { return m_pressed; }
    // The image to draw now: the pressed one while a touch holds the button.
    const std::string& current_image() const { return m_held ? m_pressed : m_normal; }
    bool held() const { return m_held; }
    void set_held(bool held) { m_held = held; }
    void activate();

private:
    std::string m_normal;
    std::string m_pressed;
    Callback m_callback;
    Size m_size{};
    bool m_held = false;
};

class Menu : public Node {
public:
    explicit Menu(std::unique_ptr<MenuItemImage> item);
    static std::unique_ptr<Menu> create_with_item(std::unique_ptr<MenuItemImage> item);

    NodeKind kind() const override { return NodeKind::Menu; }
    MenuItemImage* item() const { return m_item; }
    void on_enter() override;
    void on_exit() override;

private:
    MenuItemImage* m_item = nullptr;  // owned as the menu's child
    bool m_listening = false;         // registered its listener since it last entered
};

}  // namespace platform
