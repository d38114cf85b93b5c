#pragma once
// A content folder in the temp directory, written file by file by a test and removed after it;
// and the problems a load reports, formatted for a failed expectation.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/library.h"

namespace engine::testing {

// Every problem formatted as the game prints it, one a line: what a failed expectation shows.
inline std::string formatProblems(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const ContentProblem& p : problems) out += p.format() + "\n";
    return out;
}

class ContentDir {
  public:
    ContentDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelloria-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    // Writes `text` to `relative` below the folder; returns the file's full path.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace engine::testing
