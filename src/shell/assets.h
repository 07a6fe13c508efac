#pragma once
// The built-in files: their catalogue, and the loading of every sound and
// picture into the asset tables of globals.h.
#include <array>
#include <string>
#include <vector>

#include "platform/system.h"

// The 77 catalogue names, in the order they are registered.
extern const std::array<const char*, 77> catalogue_names;

// Registers the built-in files under their names, in catalogue order.
void register_files(platform::system& system);

// The "incbin::" URLs of the 25 sounds, in load order.
std::vector<std::string> sound_urls();

void load_sounds();
void load_pictures();

// Empties every asset table and the music channel.
void release_assets();
