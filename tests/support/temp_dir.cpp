/*
 * Makes a randomly named directory, lets a test put files in it and look at them by name, and
 * deletes the whole tree at the end. The constructor either owns a directory it made itself or
 * throws, so the other methods can rely on the path. Listing and reading combine into a snapshot
 * of the directory's files.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

// Tries with names that are already taken (by a test running beside this
// one, say) before giving up.
constexpr int nameAttempts = 100;

}  // namespace

TempDir::TempDir()
{
    // create_directory makes the directory only when the name is free, so
    // two tests never share one, however the random names fall.
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937 names(seed());
    std::uniform_int_distribution<uint32_t> number;
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        std::filesystem::path candidate = base / ("kit-test-" + std::to_string(number(names)));
        // False means the directory exists already, and another name is tried; other failures
        // throw at once.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory in " + base.string());
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::write(const std::string& name, const std::string& text) const
{
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempDir::read(const std::string& name) const
{
    // A file that cannot be opened reads as empty, so use exists() to tell it from an empty one.
    std::ifstream in(path_ / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& name) const
{
    return std::filesystem::exists(path_ / name);
}

std::vector<std::string> TempDir::files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        // The symlink test adds links that lead to a directory or nowhere.
        if (entry.is_regular_file() || entry.is_symlink()) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::vector<uint8_t>> TempDir::contents() const
{
    std::map<std::string, std::vector<uint8_t>> found;
    for (const std::string& name : files()) {
        found[name] = read(name);
    }
    return found;
}
