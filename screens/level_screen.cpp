#include "screens/level_screen.h"

std::unique_ptr<platform::Scene> Level_screen::createScene() {
    auto scene = platform::Scene::create();
    scene->add_child(std::make_unique<Level_screen>());
    return scene;
}
