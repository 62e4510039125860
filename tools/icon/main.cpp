// burgerday-icon: writes the game's icon as a PNG for the desktop entry (build step).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "WindowIcon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "usage: burgerday-icon OUT.png SIZE   (SIZE 1..4096 pixels)\n");
        return 2;
    }
    return engine::writeWindowIconPng(argv[1], size) ? 0 : 1;
}
