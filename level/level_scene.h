// The level scene: the one design every level plays, built from the level's LevelContent.
// A level class derives from it, passes its class name and its constant record, and keeps its
// own createScene:
//
//   class Level1 : public LevelScene {
//   public:
//       Level1();                                            // LevelScene("Level1", kLevel1)
//       static std::unique_ptr<platform::Scene> createScene();  // create_screen_scene<Level1>()
//   };
//
// The scene is in one of five states that no member holds: Playing and Completing (the level's
// own touch listener is registered and the clock runs; Completing while level_complit is
// pending), Paused, GameOver and Complete (all listeners removed, the clock stopped, a panel
// shown). Node members are views into the scene graph, which owns and releases the nodes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "level/level_content.h"
#include "platform/core/layer.h"
#include "platform/core/types.h"

namespace platform {
class Label;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
class TouchListener;
struct Touch;
}  // namespace platform

class LevelScene : public platform::Layer {
public:
    ~LevelScene() override;
    // Becoming active (and resuming): the layer's own step, then a fresh swallowing listener.
    void on_enter() override;
    // Builds the whole scene graph from the record; false only when the layer's set-up fails.
    bool setup() override;

    bool touch_began(const platform::Touch& touch);
    void touch_moved(const platform::Touch& touch);
    void touch_ended(const platform::Touch& touch);

protected:
    // `content` must outlive the scene: each level passes its constant record.
    LevelScene(std::string className, const LevelContent& content);

private:
    // --- object search and scoring ---
    void first_find(int s);
    void second_find(int k);
    void run_icon_pop(int k);
    void run_flight(int k);
    void isScore(const platform::Touch& touch);
    void minuslabelmethod(const platform::Touch& touch);
    void score_method();
    // --- sound and the roads out ---
    void sound_method();
    void leave_to_level_selection();
    void homethod(platform::MenuItemImage* item);
    void resetmethod(platform::MenuItemImage* item);
    void gonextlevel(platform::MenuItemImage* item);
    // --- clock and game over ---
    void timethod(float dt);
    void gameovermethod();
    void stop_warning();
    // --- hints ---
    void show_hint();
    void user_hint();
    // --- pause, level complete ---
    void pause_method(const platform::Touch& touch);
    void playmethod(platform::MenuItemImage* item);
    void level_complit(float dt);

    // --- placing nodes ---
    platform::Vec2 at(DesignPoint p) const;
    platform::Vec2 centre() const;
    void play_if_sound_on(const char* file);
    platform::Sprite* add_sprite(const char* image, platform::Vec2 position, int z = 0);
    using PanelCallback = void (LevelScene::*)(platform::MenuItemImage*);
    std::unique_ptr<platform::Menu> make_panel_button(const char* image, PanelCallback callback,
                                                      platform::Vec2 position,
                                                      platform::MenuItemImage** item);

    const LevelContent& content;

    // The members of the level design, in the design's order.
    platform::Size visibleSize{};
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    platform::Sprite* background = nullptr;
    platform::Sprite* scoreBar = nullptr;
    platform::Sprite* timeBar = nullptr;
    platform::Sprite* objectPanel = nullptr;
    platform::Sprite* extraObjects = nullptr;
    platform::Sprite* menuButton = nullptr;
    platform::Sprite* gameOverText = nullptr;
    platform::Sprite* completeText = nullptr;
    platform::Sprite* pauseText = nullptr;
    platform::Label* timeLabel = nullptr;
    platform::Sprite* soundButton = nullptr;
    int tickIdle = 0;
    unsigned tickEffectId = 0;
    std::array<platform::Sprite*, kObjectCount> objectIcon{};    // entry k-1 is icon k
    std::array<platform::Sprite*, kObjectCount> hiddenObject{};  // entry k-1 is object k
    platform::Sprite* resultPanel = nullptr;
    platform::MenuItemImage* overHomeItem = nullptr;
    platform::Menu* overHomeMenu = nullptr;
    platform::MenuItemImage* overRetryItem = nullptr;
    platform::Menu* overRetryMenu = nullptr;
    platform::MenuItemImage* doneHomeItem = nullptr;
    platform::Menu* doneHomeMenu = nullptr;
    platform::MenuItemImage* doneRetryItem = nullptr;
    platform::Menu* doneRetryMenu = nullptr;
    platform::MenuItemImage* doneNextItem = nullptr;
    platform::Menu* doneNextMenu = nullptr;
    platform::Label* minusLabel = nullptr;
    platform::Label* plusLabel = nullptr;
    platform::Label* scoreLabel = nullptr;
    platform::Label* hintLabel = nullptr;
    platform::Sprite* hintButton = nullptr;
    platform::ParticleSystem* foundParticle = nullptr;
    platform::ParticleSystem* snowParticle = nullptr;
    std::array<int, kObjectCount> objectFound{};
    platform::Sprite* pausePanel = nullptr;
    platform::Sprite* pauseButton = nullptr;
    platform::MenuItemImage* resumeItem = nullptr;
    platform::Menu* resumeMenu = nullptr;
    platform::MenuItemImage* pauseRetryItem = nullptr;
    platform::Menu* pauseRetryMenu = nullptr;
    platform::MenuItemImage* pauseHomeItem = nullptr;
    platform::Menu* pauseHomeMenu = nullptr;
    std::array<int, kObjectCount> pairFlag{};
    int elapsedSeconds = 0;
    int clockSeconds = 0;
    int clockMinutes = 0;
    int score = 0;
    int foundCount = 0;
    platform::TouchListener* touchListener = nullptr;  // owned by the event dispatcher
};
