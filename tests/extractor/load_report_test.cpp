/*
 * Feeds loadErrorLine a LoadedFile with only its two error fields set and compares the whole line,
 * from the image's name to the newline.
 */
#include "extractor/load_report.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(LoadErrorLine, SaysWhyTheImageDidNotLoad)
{
    struct Case {
        LoadError error;
        int systemError;
        std::string expected;
    };
    // A system error of 0 adds no system text, as the two short reads show. The system texts are
    // the C library's own wording, so another library may word them differently.
    const Case cases[] = {
        {LoadError::None, 0, ""},
        {LoadError::Open, ENOENT, "disk.img: No such file or directory\n"},
        {LoadError::Size, ESPIPE, "disk.img: cannot take the image's length by seeking: Illegal seek\n"},
        {LoadError::Memory, ENOMEM,
         "disk.img: cannot allocate a buffer for the whole image: Cannot allocate memory\n"},
        {LoadError::ShortRead, 0, "disk.img: short read: fewer bytes arrived than the image's length promised\n"},
        {LoadError::ShortRead, EIO,
         "disk.img: short read: fewer bytes arrived than the image's length promised: Input/output error\n"},
    };
    for (const Case& c : cases) {
        LoadedFile file;
        file.error = c.error;
        file.systemError = c.systemError;
        EXPECT_EQ(loadErrorLine("disk.img", file), c.expected);
    }
}

}  // namespace
