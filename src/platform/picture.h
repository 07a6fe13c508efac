#pragma once
// A decoded picture on the display, cut into one or more equal cells left
// to right, drawn about its handle.
#include <memory>

struct SDL_Texture;

namespace platform {

struct render_context;

class picture {
public:
    picture(std::shared_ptr<render_context> context, SDL_Texture* texture, int cell_width, int cell_height,
            int cells, bool centre_handle, bool opaque);
    ~picture();
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;

    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }
    int cells() const { return cells_; }
    float handle_x() const { return handle_x_; }
    float handle_y() const { return handle_y_; }
    // Every pixel has full alpha, so drawing it blended or not gives the
    // same pixels.
    bool opaque() const { return opaque_; }
    SDL_Texture* texture() const { return texture_; }

private:
    // Keeps the renderer alive while any picture made on it exists.
    std::shared_ptr<render_context> context_;
    SDL_Texture* texture_;
    int cell_width_;
    int cell_height_;
    int cells_;
    float handle_x_;
    float handle_y_;
    bool opaque_;
};

}  // namespace platform
