// vexa-drive: the game without a window, steered through standard input.

#include <cstdio>
#include <iostream>
#include <string>

#include "apps/shared/GameHost.h"
#include "engine/base/Log.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Hostile.h"

int main(int argc, char** argv) {
    vexa::GameOptions options;
    if (int status = vexa::parseGameOptions(
            argc, argv, "The game without a window, steered through standard input.", options);
        status >= 0)
        return status;
    options.silent = true;  // a driven game makes no sound
    vexa::GameHost host(options);
    vexa::Driver driver(host);
    vexa::addHostileCommands(driver, host);
    if (!host.start()) return 1;
    std::string line;
    while (!driver.quitRequested() && std::getline(std::cin, line)) {
        std::string answer = driver.run(line).dump();
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
