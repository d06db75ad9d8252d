// The two values that outlive a scene. HINTS is the hint stock (stored under "get_Hints" by
// whoever changes it); music is 1 while sound is on and is never stored.
#pragma once

extern int HINTS;
extern int music;
