// make_sample_disk directory
//
// Writes the sample game's disk image, sample.img, and the GD3.inf that
// names its sounds into `directory`.

#include <cstdio>
#include <string>

#include "common/file_io.h"
#include "common/report.h"
#include "sample/sample_disk.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: make_sample_disk directory\n", stderr);
        return 1;
    }
    std::string directory = argv[1];
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    std::vector<uint8_t> gd3Info = sampleGd3Info();
    for (const auto& [name, bytes] : {std::pair{"sample.img", &image}, std::pair{"GD3.inf", &gd3Info}}) {
        std::string path = directory + "/" + name;
        if (int error = writeFile(path.c_str(), {*bytes}); error != 0) {
            reportSystemError(path, error);
            return 1;
        }
    }
    return 0;
}
