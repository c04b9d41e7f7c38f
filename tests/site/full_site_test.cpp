// The site of a full disk (full_disk.h), built in memory: no page reaches a
// megabyte, the longest lists go on over parts that link each other and
// together hold every line, and the search's table holds every message
// with the lines that print it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "site/site.h"
#include "tests/site/full_disk.h"
#include "tests/site/page_text.h"

namespace {

using Files = std::map<std::string, std::string>;

constexpr size_t megabyte = 1 << 20;

class FullSite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = new Files;
        const FullSiteDisk& disk = fullSiteDisk();
        std::vector<uint8_t> image = disk.image;
        SiteSink memory{[](const std::string& path, std::string_view bytes) {
            (*files)[path] = std::string(bytes);
            return 0;
        }};
        const SiteInputs inputs{"full.img", image, disk.names, "", std::nullopt, {}, false, false, "", std::nullopt};
        const SiteResult result = buildSite(inputs, memory);
        EXPECT_TRUE(result.diskComplete) << result.messages;
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static Files* files;
};

Files* FullSite::files = nullptr;

// The lines of a room page's listing, as a reader sees them.
std::vector<std::string> listingLines(const std::string& page)
{
    std::vector<std::string> lines;
    for (const auto& [line, fault] : markedLines(page)) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(FullSite, NoPageReachesAMegabyte)
{
    size_t pages = 0;
    size_t largest = 0;
    for (const auto& [path, bytes] : *files) {
        if (path.ends_with(".html")) {
            ++pages;
            largest = std::max(largest, bytes.size());
            EXPECT_LT(bytes.size(), megabyte) << path;
        }
    }
    EXPECT_GT(pages, 500u);
    // Without GD3.inf nothing heads the index.
    EXPECT_EQ(files->at("index.html").find("class=\"tag\""), std::string::npos);
    std::cout << pages << " pages, the largest " << largest << " bytes\n";
}

// The action the rooms call most: its calls, counted in the listings, are
// the lines its parts list, each part linking all the others.
TEST_F(FullSite, AListTooLongForOnePageGoesOnOverPartsThatHoldEveryLine)
{
    const NameTables& names = fullSiteDisk().names;
    std::map<std::string, size_t> callsOf;  // by action name, lines of the listings that call it
    for (const auto& [path, bytes] : *files) {
        if (!path.starts_with("rooms/")) {
            continue;
        }
        for (const std::string& line : listingLines(bytes)) {
            const std::string call = line.substr(std::min(line.size(), line.find_first_not_of('\t')));
            const size_t open = call.find('(');
            if (open != std::string::npos && call.starts_with("a") && call.ends_with(");")) {
                ++callsOf[call.substr(0, open)];
            }
        }
    }
    const auto most = std::max_element(callsOf.begin(), callsOf.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, callsOf.end());
    ASSERT_GT(most->second, 1000u) << "the disk's lists are long enough to split";
    int code = -1;
    for (size_t c = 0; c < numberedNames; ++c) {
        if (names.actions[c].name == most->first) {
            code = static_cast<int>(c);
        }
    }
    ASSERT_GE(code, 0) << most->first;

    std::vector<std::string> parts;
    const std::string first = "actions/a" + std::to_string(code);
    for (size_t part = 1; files->count(part == 1 ? first + ".html" : first + "-" + std::to_string(part) + ".html");
         ++part) {
        parts.push_back(part == 1 ? first + ".html" : first + "-" + std::to_string(part) + ".html");
    }
    ASSERT_GT(parts.size(), 1u);
    size_t listed = 0;
    for (const std::string& part : parts) {
        const std::string& page = files->at(part);
        for (size_t at = page.find("<li><a href=\"../rooms/"); at != std::string::npos;
             at = page.find("<li><a href=\"../rooms/", at + 1)) {
            ++listed;
        }
        const std::vector<std::string> links = linkTargets(page);
        for (const std::string& other : parts) {
            if (other != part) {
                const std::string name = other.substr(other.find('/') + 1);
                EXPECT_NE(std::find(links.begin(), links.end(), name), links.end()) << part << " links " << name;
            }
        }
    }
    EXPECT_EQ(listed, most->second);
}

// A message in the middle of a room deep in the disk: the search's table
// holds it with the line that prints it, and that line quotes it.
TEST_F(FullSite, TheSearchTableLeadsEveryMessageToTheLinesThatPrintIt)
{
    const std::string& table = files->at("search-index.js");
    ASSERT_TRUE(table.starts_with("// ")) << table.substr(0, 100);
    for (int room : {0, 45, 89}) {
        const std::string page = "rooms/RM." + std::to_string(room) + ".html";
        const std::vector<std::string> lines = listingLines(files->at(page));
        size_t found = 0;
        for (size_t line = 0; line < lines.size(); ++line) {
            // A printing call quotes its message: a0("...").
            const size_t open = lines[line].find("(\"");
            const size_t close = lines[line].find("\"", open + 2);
            const bool quoted = open != std::string::npos && close != std::string::npos;
            if (!quoted || lines[line].find('\\') != std::string::npos) {
                continue;
            }
            const std::string text = lines[line].substr(open + 2, close - open - 2);
            const std::string link = "\"" + page + "#L" + std::to_string(line + 1) + "\"";
            const size_t entry = table.find("[0,\"" + text + "\",[");
            ASSERT_NE(entry, std::string::npos) << text;
            EXPECT_NE(table.substr(entry, table.find('\n', entry) - entry).find(link), std::string::npos)
                << text << " " << link;
            ++found;
        }
        EXPECT_GT(found, 10u) << page;
    }
}

}  // namespace
