#include <iostream>

#include "GameHost.h"
#include "Options.h"
#include "config/ContentChecker.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    if (!options.checkContent.empty()) return game::CheckContent(options.checkContent, std::cout);
    return app::RunGame(options);
}
