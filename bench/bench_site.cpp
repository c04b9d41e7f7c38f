// disk2html's site of a full 720 KiB disk (every directory entry in use)
// and of the sample disk, built in memory with and without the WAV files
// that libgme plays, and written to files. Each reports the files and
// bytes of one site.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/full_disk.h"
#include "lister/definitions/definitions.h"
#include "sample/sample_disk.h"
#include "site/gme_player.h"
#include "site/out_folder.h"
#include "site/site.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

const NameTables& sampleNames()
{
    static const NameTables names = [] {
        NameTables tables;
        clearNameTables(tables);
        std::string errors;
        DefinitionsContext context{tables, errors, [](const std::string& path) {
                                       return loadFile((std::string(SAMPLE_DIR) + "/" + path).c_str());
                                   }};
        loadDefinitions("GAMEDEFS", context);
        return tables;
    }();
    return names;
}

const Bytes& sampleImage()
{
    static const Bytes image = sampleDiskImage(sampleGame());
    return image;
}

void buildInMemory(benchmark::State& state, const Bytes& source, VgmPlayer play)
{
    const Bytes gd3Info = sampleGd3Info();
    Bytes image;
    size_t files = 0;
    size_t bytes = 0;
    SiteSink count{[&](const std::string&, std::string_view file) {
        ++files;
        bytes += file.size();
        return 0;
    }};
    for (auto _ : state) {
        image = source;
        files = 0;
        bytes = 0;
        SiteResult result =
            buildSite({"disk.img", image, sampleNames(), "", std::span<const uint8_t>(gd3Info), play}, count);
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["siteBytes"] = static_cast<double>(bytes);
}

void fullDiskSite(benchmark::State& state)
{
    buildInMemory(state, fullDiskImage(), playVgm);
}
BENCHMARK(fullDiskSite)->Unit(benchmark::kMillisecond);

void fullDiskSiteWithoutWav(benchmark::State& state)
{
    buildInMemory(state, fullDiskImage(), {});
}
BENCHMARK(fullDiskSiteWithoutWav)->Unit(benchmark::kMillisecond);

void sampleSite(benchmark::State& state)
{
    buildInMemory(state, sampleImage(), playVgm);
}
BENCHMARK(sampleSite)->Unit(benchmark::kMillisecond);

// The whole site of the full disk written into a folder, as disk2html does.
void fullDiskSiteToFiles(benchmark::State& state)
{
    const Bytes gd3Info = sampleGd3Info();
    TempDir dir;
    OutFolder folder{dir / "site", {}};
    std::string failed;
    Bytes image;
    for (auto _ : state) {
        image = fullDiskImage();
        prepareOutFolder(folder, failed);
        SiteSink files{[&](const std::string& path, std::string_view bytes) {
            return writeSiteFile(folder, path, bytes);
        }};
        SiteResult result =
            buildSite({"disk.img", image, sampleNames(), "", std::span<const uint8_t>(gd3Info), playVgm}, files);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(fullDiskSiteToFiles)->Unit(benchmark::kMillisecond);

}  // namespace
