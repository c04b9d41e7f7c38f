// make_dense_vgm file [minutes]: writes the dense VGM file that
// scripts/bench-vgmtosnd times vgmtosnd on (ten minutes unless told).

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/dense_vgm.h"
#include "common/file_io.h"
#include "common/report.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: make_dense_vgm file [minutes]\n", stderr);
        return 1;
    }
    int minutes = argc > 2 ? std::atoi(argv[2]) : 10;
    std::vector<uint8_t> vgm = denseVgm(minutes);
    int error = writeFile(argv[1], {vgm});
    if (error != 0) {
        reportSystemError(argv[1], error);
        return 1;
    }
    return 0;
}
