// A second process for the settings tests: reads or writes the standard user defaults, which it finds
// through the environment like any other process of the framework.
//   platform_defaults_helper set KEY VALUE   stores a string
//   platform_defaults_helper get KEY         prints the string, or "<absent>"

#include <cstdio>
#include <string>

#include "Platform/Foundation/UserDefaults.h"

int main(int argc, char **argv) {
    if (argc == 4 && std::string(argv[1]) == "set") {
        return ns::UserDefaults::standard().setString(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "get") {
        const auto value = ns::UserDefaults::standard().stringForKey(argv[2]);
        std::printf("%s", value ? value->c_str() : "<absent>");
        return 0;
    }
    std::fprintf(stderr, "usage: %s set KEY VALUE | get KEY\n", argv[0]);
    return 2;
}
