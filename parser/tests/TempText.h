/*
 * The constructor makes the folder and writes the file, and the destructor deletes both, so the
 * paths are good only while the object lives.
 */
#pragma once
// A text file with given bytes in a fresh temporary folder, removed with the folder.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace parser::test {

class TempText {
public:
    explicit TempText(std::string_view bytes, std::string_view name = "records.txt") {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("tokla-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        path_ = dir_ / name;
        // Binary mode keeps line ends as given; the unnamed stream closes with this statement,
        // before a test opens the file.
        std::ofstream(path_, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempText() {
        std::error_code ec;
        // The error_code overload reports failure without throwing from the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    TempText(const TempText&) = delete;
    TempText& operator=(const TempText&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

} // namespace parser::test
