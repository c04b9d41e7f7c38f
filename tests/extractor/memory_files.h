#pragma once
// An in-memory FileSink for tests: it keeps every file in the order written,
// and can be told to fail at one name, as a full disk or a locked file would.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extractor/file_sink.h"

struct MemoryFiles {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> written;
    std::string failAt;  // this name fails with failError
    int failError = 0;
    int writeCalls = 0;  // parts handed over, summed over every file

    FileSink sink()
    {
        return FileSink{[this](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
            if (name == failAt) {
                return failError;
            }
            std::vector<uint8_t> bytes;
            for (std::span<const uint8_t> part : parts) {
                bytes.insert(bytes.end(), part.begin(), part.end());
                ++writeCalls;
            }
            written.emplace_back(name, std::move(bytes));
            return 0;
        }};
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& file : written) {
            result.push_back(file.first);
        }
        return result;
    }

    // The bytes of the file `name`, or none when it was not written.
    std::optional<std::vector<uint8_t>> file(const std::string& name) const
    {
        for (const auto& entry : written) {
            if (entry.first == name) {
                return entry.second;
            }
        }
        return std::nullopt;
    }
};
