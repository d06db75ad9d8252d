#include "app/game_app.h"

// The one GameApp registers itself with the platform, which keeps it for the process's life;
// it is never deleted.
void frostmere_native_start() { new GameApp; }
