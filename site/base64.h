#pragma once
// Base64 (RFC 4648, with padding), for bytes a page carries in an
// attribute: the index holds each sound's VGM file so its player needs to
// fetch nothing, which a page opened from file:// may not.

#include <cstdint>
#include <span>
#include <string>

std::string base64(std::span<const uint8_t> bytes);
