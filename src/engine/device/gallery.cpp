/*
 * Works out the user's pictures folder from the environment and the desktop's user-dirs.dirs file.
 * userPicturesFolder settles the home and configuration folders first, then lets picturesEntry
 * scan the file, and falls back when that returns nothing. The folder is neither created nor
 * checked for existence.
 */
#include "engine/device/gallery.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a shell assignment of a double-quoted
// "$HOME/..." or absolute path.
std::optional<fs::path> picturesEntry(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view rest(line);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
        if (rest.substr(0, kKey.size()) != kKey) continue;
        rest.remove_prefix(kKey.size());
        if (rest.size() < 2 || rest.front() != '"') continue;
        std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) continue;
        std::string_view value = rest.substr(1, close - 1);
        constexpr std::string_view kHome = "$HOME";
        if (value.substr(0, kHome.size()) == kHome) {
            // The leading slashes go because joining an absolute path would replace home: with
            // home /home/u, "$HOME/Bilder" leaves "Bilder" and gives /home/u/Bilder.
            std::string_view tail = value.substr(kHome.size());
            while (!tail.empty() && tail.front() == '/') tail.remove_prefix(1);
            // "$HOME/" alone means the pictures folder is switched off: fall back.
            if (tail.empty()) return std::nullopt;
            return home / fs::path(std::string(tail));
        }
        // A relative value is skipped and the scan goes on; the first usable line decides.
        if (!value.empty() && value.front() == '/') return fs::path(std::string(value));
    }
    return std::nullopt;
}

}  // namespace

fs::path userPicturesFolder() {
    const char* homeEnv = std::getenv("HOME");
    // An empty variable counts as unset, here and for XDG_CONFIG_HOME.
    fs::path home = homeEnv && *homeEnv ? fs::path(homeEnv) : fs::path("/tmp");
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    fs::path config = configEnv && *configEnv ? fs::path(configEnv) : home / ".config";
    if (auto entry = picturesEntry(config / "user-dirs.dirs", home)) return *entry;
    return home / "Pictures";
}

}  // namespace engine
