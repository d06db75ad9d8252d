#include "screens/hello_world.h"

std::unique_ptr<platform::Scene> HelloWorld::createScene() {
    auto scene = platform::Scene::create();
    scene->add_child(std::make_unique<HelloWorld>());
    return scene;
}
