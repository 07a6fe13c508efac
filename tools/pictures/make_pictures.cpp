// Makes the game's PNG pictures from their text sources.
//
//   make_pictures ART FONT OUT          write every picture under OUT
//   make_pictures --check ART FONT DIR  fail unless DIR holds exactly those bytes
//   make_pictures --sheet ART FONT PNG  write a contact sheet of every picture
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pictures/catalogue.h"
#include "pictures/png_writer.h"
#include "pictures/sheet.h"

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

namespace {

bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const bytes& data) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!out)
        throw std::runtime_error(path.string() + ": cannot be written");
}

// Leaves unchanged files alone so their timestamps don't make the build
// re-embed every asset.
int write_all(const std::vector<pictures::named_picture>& all, const fs::path& out) {
    int written = 0;
    for (const auto& p : all) {
        const fs::path path = out / p.name;
        const bytes png = pictures::encode_png(p.picture);
        if (fs::exists(path) && read_bytes(path) == png)
            continue;
        write_bytes(path, png);
        ++written;
    }
    std::printf("make_pictures: %zu pictures, %d rewritten\n", all.size(), written);
    return 0;
}

// A picture that differs from its source, or one that no source makes, is
// an edit that would be lost at the next regeneration.
int check_all(const std::vector<pictures::named_picture>& all, const fs::path& dir) {
    if (!fs::is_directory(dir))
        throw std::runtime_error(dir.string() + ": not a folder");
    int differing = 0;
    std::set<fs::path> made;
    for (const auto& p : all) {
        const fs::path path = dir / p.name;
        made.insert(path);
        if (!fs::exists(path) || read_bytes(path) != pictures::encode_png(p.picture)) {
            std::fprintf(stderr, "make_pictures: %s differs from its source\n", path.string().c_str());
            ++differing;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".png" && !made.count(entry.path())) {
            std::fprintf(stderr, "make_pictures: %s has no source\n", entry.path().string().c_str());
            ++differing;
        }
    if (differing == 0)
        std::printf("make_pictures: all %zu pictures match their sources\n", all.size());
    return differing == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: make_pictures ART FONT OUT\n"
                 "       make_pictures --check ART FONT DIR\n"
                 "       make_pictures --sheet ART FONT PNG\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool moded = !args.empty() && args[0].starts_with("--");
    if (args.size() != (moded ? 4u : 3u))
        return usage();
    const std::string mode = moded ? args[0] : "";
    if (moded && mode != "--check" && mode != "--sheet")
        return usage();
    const std::string& art = args[moded ? 1 : 0];
    const std::string& font_path = args[moded ? 2 : 1];
    const fs::path target = args[moded ? 3 : 2];
    try {
        const auto all = pictures::build_all(art, pictures::font::load(font_path));
        if (mode == "--check")
            return check_all(all, target);
        if (mode == "--sheet") {
            write_bytes(target, pictures::encode_png(pictures::contact_sheet(all)));
            return 0;
        }
        return write_all(all, target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictures: %s\n", e.what());
        return 1;
    }
}
