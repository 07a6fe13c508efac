#include "platform/picture.h"

#include <SDL.h>

namespace platform {

picture::picture(std::shared_ptr<render_context> context, SDL_Texture* texture, int cell_width, int cell_height,
                 int cells, bool centre_handle, bool opaque)
    : context_(std::move(context)),
      texture_(texture),
      cell_width_(cell_width),
      cell_height_(cell_height),
      cells_(cells),
      handle_x_(centre_handle ? cell_width / 2.0f : 0.0f),
      handle_y_(centre_handle ? cell_height / 2.0f : 0.0f),
      opaque_(opaque) {}

// The texture goes before context_ releases the renderer it belongs to.
picture::~picture() { SDL_DestroyTexture(texture_); }

}  // namespace platform
