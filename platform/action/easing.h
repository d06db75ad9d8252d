// Easing curves as pure functions of progress t in [0, 1]; each maps 0 to 0 and 1 to 1.
#pragma once

namespace platform::easing {

float back_out(float t);
float back_in_out(float t);
float bounce_in_out(float t);

}  // namespace platform::easing
