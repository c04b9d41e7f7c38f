#include "site/layout.h"

std::string roomPagePath(int room)
{
    return std::string(roomsFolder) + "RM." + std::to_string(room) + ".html";
}

std::string vgmPath(int sound)
{
    return std::string(soundsFolder) + "SND." + std::to_string(sound) + ".vgm";
}

std::string wavPath(int sound)
{
    return std::string(soundsFolder) + "SND." + std::to_string(sound) + ".wav";
}

std::string diskFilePath(std::string_view name)
{
    return std::string(filesFolder) + std::string(name);
}

std::string wordAnchor(uint8_t code)
{
    return "w" + std::to_string(code);
}

std::string variableAnchor(uint8_t number)
{
    return "v" + std::to_string(number);
}

std::string objectAnchor(uint8_t number)
{
    return "o" + std::to_string(number);
}

std::string actionAnchor(uint8_t code)
{
    return "a" + std::to_string(code);
}

std::string lineAnchor(size_t line)
{
    return "L" + std::to_string(line);
}
