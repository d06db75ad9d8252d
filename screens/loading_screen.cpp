#include "screens/loading_screen.h"

std::unique_ptr<platform::Scene> LoadingScreen::createScene() {
    auto scene = platform::Scene::create();
    scene->add_child(std::make_unique<LoadingScreen>());
    return scene;
}
