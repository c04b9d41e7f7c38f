// make_full_disks dir: writes the two full disks of diskdiff's benchmark
// into `dir`, old.img and new.img, for timing the real diskdiff against
// cmp (scripts/bench-diskdiff).

#include <cstdio>
#include <string>
#include <utility>

#include "bench/changed_disks.h"
#include "common/file_io.h"
#include "common/report.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: make_full_disks dir\n", stderr);
        return 1;
    }
    const ChangedDisks& disks = fullDisksDifferingInRooms();
    const std::string dir = argv[1];
    for (const auto& [name, image] : {std::pair{"old.img", &disks.oldImage}, std::pair{"new.img", &disks.newImage}}) {
        const std::string path = dir + "/" + name;
        if (int error = writeFile(path.c_str(), {*image})) {
            reportSystemError(path, error);
            return 1;
        }
    }
    return 0;
}
