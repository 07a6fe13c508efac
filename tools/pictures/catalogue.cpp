/*
 * Finds every .txt file under the art folder, sorted by path, and parses each into an image named
 * by its relative path with a .png extension. The first bad source stops the build with its error.
 */
#include "pictures/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "pictures/source.h"
#include "pictures/text_file.h"

namespace pictures {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sources_in(const fs::path& art) {
    if (!fs::is_directory(art))
        throw std::runtime_error(art.string() + ": not a folder");
    std::vector<fs::path> sources;
    // Only the exact extension ".txt" matches, at any depth. Sorting fixes the order whatever
    // order the directory walk gives.
    for (const auto& entry : fs::recursive_directory_iterator(art))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    return sources;
}

}  // namespace

std::vector<named_picture> build_all(const std::string& art_folder, const font& letters) {
    std::vector<named_picture> pictures;
    for (const fs::path& source : sources_in(art_folder)) {
        const std::string origin = source.string();
        // generic_string uses '/' separators on every platform.
        std::string name = fs::relative(source, art_folder).replace_extension(".png").generic_string();
        pictures.push_back({std::move(name), parse_source(read_text_file(origin), origin, letters)});
    }
    if (pictures.empty())
        throw std::runtime_error(art_folder + ": no picture sources (*.txt) found");
    return pictures;
}

}  // namespace pictures
