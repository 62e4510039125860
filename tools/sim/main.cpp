// burgerday-sim: runs the game headless from launch, for tests, scripts and reviewers.
#include <iostream>
#include <string>
#include <vector>

#include "SimRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    SimRunner::Options options;
    std::string error;
    if (!SimRunner::parseArguments(arguments, options, error)) {
        if (!error.empty())
            std::cerr << "burgerday-sim: " << error << "\n";
        std::cerr << SimRunner::usage();
        return error.empty() ? SimRunner::EXIT_OK : SimRunner::EXIT_USAGE;
    }
    SimRunner runner(options);
    return runner.run(std::cout, std::cerr);
}
