// burgerday-sim: runs the game headless from launch, for tests, scripts and reviewers.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "SimRunner.h"
#include "engine/FigureDebug.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Captions on stand-in figures, for content debugging; not one of the runner's options.
    auto debugFigures = std::find(arguments.begin(), arguments.end(), "--debug-figures");
    if (debugFigures != arguments.end()) {
        engine::FigureDebug::setEnabled(true);
        arguments.erase(debugFigures);
    }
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
