// ironvale-bot: plays the game headless at many times real speed and charts its pacing.

#include <iostream>
#include <string>
#include <vector>

#include "BotMain.h"

int main(int argc, char** argv) {
    return bot::botMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
