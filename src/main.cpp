/*
 * Runs the game on a host platform and turns a platform failure into a message and exit status 1.
 */
#include <iostream>

#include "platform/failure.h"
#include "platform/system.h"
#include "shell/programa.h"

int main() {
    try {
        platform::system host;
        return mainProgram(host);
    } catch (const platform::failure& e) {
        std::cerr << "tombolix: " << e.what() << '\n';
        return 1;
    }
}
