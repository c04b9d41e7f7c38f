#pragma once
// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes away.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void write(const std::string& name, const std::string& text) const;
    std::vector<uint8_t> read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names of the regular files in the directory, sorted.
    std::vector<std::string> files() const;
    // Those files with their bytes, by name.
    std::map<std::string, std::vector<uint8_t>> contents() const;

private:
    std::filesystem::path path_;
};
