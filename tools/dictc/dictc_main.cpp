/*
 * Passes the arguments and standard streams to runDictc and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/dictc/dictc_command.h"

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vocabrix::dictc::runDictc(args, std::cout, std::cerr);
}
