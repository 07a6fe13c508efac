/*
 * Answers SDL's millisecond ticks, or the hand-set time in manual mode.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace platform {

std::uint32_t clock::millisecs() const { return manual_ ? now_ : SDL_GetTicks(); }

}  // namespace platform
