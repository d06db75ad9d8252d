/*
 * Start values; GameApp::launch() replaces HINTS with the stored count.
 */
#include "app/globals.h"

int HINTS = 5;
int music = 1;
