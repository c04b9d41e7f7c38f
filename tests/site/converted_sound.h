#pragma once
// A sound as the site converts it, made from a sound resource's events.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "site/sounds.h"
#include "tests/converter/vgm_bytes.h"

// A sound converted without GD3.inf, which draws nothing on standard error.
inline SiteSound converted(int number, const std::vector<uint8_t>& events)
{
    std::string errors;
    SiteSound sound = convertSound(number, soundFile(events), std::nullopt, errors);
    EXPECT_EQ(errors, "");
    return sound;
}
