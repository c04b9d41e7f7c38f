#pragma once
// The site's sound player, one script that the index includes: it plays
// each sound's VGM file, which the sound's row holds, on a model of the
// SN76489 in the reader's browser, and saves it as a WAV file there.

#include <string_view>

std::string_view soundPlayerScript();
